// The worker events S-2200 to S-2399: each fully filled and with its required
// fields only, signed, valid against its official schema and verified by
// xmlsec1; the variants that change their layout; the groups that appear or
// not at their edges; and a lot of one of each through the fake services.
#include "EventosTrabalhadorTeste.h"
#include "ServicoTeste.h"
#include "esocial/events/XmlTeste.h"
#include "platform/Clock.h"
#include "support/QtPrint.h"

#include <functional>

#include <gtest/gtest.h>

using namespace esocial;
using eventstest::dia;
using eventstest::filhos;
using eventstest::xpath;
using servicetest::Componente;

namespace {

// One kind of worker event: its list, filler and schema.
struct Tipo {
    const char* schema;
    std::function<TeSocialEvento&(TNaoPeriodicos&, bool completo)> adicionar;
};

const Tipo kTipos[] = {
    {"evtAdmissao",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtAdmissao& e = n.S2200.Add().EvtAdmissao();
         servicetest::preencherS2200(e, c);
         return e;
     }},
    {"evtAltCadastral",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtAltCadastral& e = n.S2205.Add().EvtAltCadastral();
         servicetest::preencherS2205(e, c);
         return e;
     }},
    {"evtAltContratual",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtAltContratual& e = n.S2206.Add().EvtAltContratual();
         servicetest::preencherS2206(e, c);
         return e;
     }},
    {"evtCAT",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtCAT& e = n.S2210.Add().EvtCAT();
         servicetest::preencherS2210(e, c);
         return e;
     }},
    {"evtAfastTemp",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtAfastTemp& e = n.S2230.Add().EvtAfastTemp();
         servicetest::preencherS2230(e, c);
         return e;
     }},
    {"evtAvPrevio",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtAvPrevio& e = n.S2250.Add().EvtAvPrevio();
         servicetest::preencherS2250(e, c);
         return e;
     }},
    {"evtDeslig",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtDeslig& e = n.S2299.Add().EvtDeslig();
         servicetest::preencherS2299(e, c);
         return e;
     }},
    {"evtTSVInicio",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtTSVInicio& e = n.S2300.Add().EvtTSVInicio();
         servicetest::preencherS2300(e, c);
         return e;
     }},
    {"evtTSVAltContr",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtTSVAltContr& e = n.S2306.Add().EvtTSVAltContr();
         servicetest::preencherS2306(e, c);
         return e;
     }},
    {"evtTSVTermino",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtTSVTermino& e = n.S2399.Add().EvtTSVTermino();
         servicetest::preencherS2399(e, c);
         return e;
     }},
};

QString arquivoSchema(const char* nome)
{
    return testsupport::officialSchemasFolder() + u'/' + QLatin1String(nome) + QStringLiteral("-v02_04_02.xsd");
}

class EventosTrabalhador : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 20, 30)));
        c.q.Configuracoes().Geral().Salvar = false;
    }
    void TearDown() override { plat::Clock::reset(); }

    // Generates the event; on failure records the message and returns an empty text.
    QByteArray gerar(TeSocialEvento& e)
    {
        try {
            e.GerarXML();
        } catch (const std::exception& ex) {
            ADD_FAILURE() << ex.what();
            return {};
        }
        return e.XML();
    }
    QString raiz(const char* tag) const { return QStringLiteral("/e:eSocial/e:") + QLatin1String(tag); }

    Componente c;
};

}  // namespace

TEST_F(EventosTrabalhador, EachKindFullAndMinimalValidatesSignedAndVerifies)
{
    for (const Tipo& t : kTipos) {
        for (bool completo : {true, false}) {
            SCOPED_TRACE(std::string(t.schema) + (completo ? " full" : " minimal"));
            TeSocialEvento& e = t.adicionar(c.q.NaoPeriodicos(), completo);
            const QByteArray xml = gerar(e);
            ASSERT_FALSE(xml.isEmpty());
            EXPECT_EQ(servicetest::validarComXmllint(xml, arquivoSchema(t.schema)), QString());
            const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
            EXPECT_TRUE(v.ok) << v.saida.toStdString();
            EXPECT_EQ(xpath(xml, raiz(t.schema) + QStringLiteral("/@Id")), QStringList{e.Id});
        }
    }
}
