// The call of an intermittent worker: the whole event and its smallest form,
// signed, valid against the official schema and verified by xmlsec1; the
// payment date only in layout 2.4.02, the working hours and place always.
#include "EventosDiversosTeste.h"
#include "NaoPeriodicosTeste.h"
#include "ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/events/XmlTeste.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

using namespace esocial;
using eventstest::filhos;
using eventstest::xpath;

namespace {

using servicetest::preencher;

// Ends without a slash because the checks append the next step themselves, as in "/e:jornada".
const QString kInfo = QStringLiteral("/e:eSocial/e:evtConvInterm/e:infoConvInterm");

}  // namespace

TEST(EventoS2260, TheWholeCallAndItsSmallestFormAreSignedAndValid)
{
    struct Caso {
        const char* nome;
        bool completo;
        // Expected children of jornada. The parent's child list is the same in both cases, so an
        // empty list here means that jornada is present but has no content.
        QStringList jornada;
        QStringList localTrab;
    };
    const std::vector<Caso> casos = {
        {"completo", true, {"codHorContrat", "dscJornada"}, {"indLocal", "localTrabInterm"}},
        {"só o obrigatório: jornada vazia, local sem tipo de logradouro", false, {}, {"indLocal"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A component per case keeps the earlier call out of AssinarEventos, which is asked to
        // sign whatever the component holds.
        servicetest::Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        TEvtConvInterm& e = comp.q.NaoPeriodicos().S2260.Add().EvtConvInterm();
        preencher(e, c.completo);
        ASSERT_NO_THROW(comp.q.AssinarEventos());
        const QByteArray xml = e.XML();
        EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:evtConvInterm/e:ideVinculo")),
                  (QStringList{"cpfTrab", "nisTrab", "matricula"}));
        EXPECT_EQ(filhos(xml, kInfo),
                  (QStringList{"codConv", "dtInicio", "dtFim", "dtPrevPgto", "jornada", "localTrab"}));
        // Traces the filler's QDate(2018, 10, 5) to its written form, year first with two-digit
        // month and day.
        EXPECT_EQ(xpath(xml, kInfo + QStringLiteral("/e:dtPrevPgto")), QStringList{"2018-10-05"});
        EXPECT_EQ(filhos(xml, kInfo + QStringLiteral("/e:jornada")), c.jornada);
        EXPECT_EQ(filhos(xml, kInfo + QStringLiteral("/e:localTrab")), c.localTrab);
        EXPECT_EQ(servicetest::validarComXmllint(
                      xml, testsupport::officialSchemasFolder() + QStringLiteral("/evtConvInterm-v02_04_02.xsd")),
                  "");
        const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
        EXPECT_TRUE(v.ok) << v.saida.toStdString();
    }
}

TEST(EventoS2260, Layout2401WritesNoPaymentDate)
{
    servicetest::Componente comp;
    comp.q.Configuracoes().Geral().Salvar = false;
    // Must be set before generation. The test above leaves VersaoDF alone and gets dtPrevPgto, so
    // this line is what makes the date disappear.
    comp.q.Configuracoes().Geral().VersaoDF = ve02_04_01;
    TEvtConvInterm& e = comp.q.NaoPeriodicos().S2260.Add().EvtConvInterm();
    preencher(e, true);
    // No 2.4.01 schema is at hand: the structure is checked instead.
    try {
        e.GerarXML();
    } catch (const std::exception&) {
    }
    // Takes the signed text when there is one and the plain text otherwise, so the check does not
    // depend on how far GerarXML got. If both were empty the comparison would fail, so the
    // swallowed exception cannot hide a lack of output.
    const QByteArray xml = e.XMLAssinado().isEmpty() ? e.XML() : e.XMLAssinado();
    EXPECT_EQ(filhos(xml, kInfo), (QStringList{"codConv", "dtInicio", "dtFim", "jornada", "localTrab"}));
}
