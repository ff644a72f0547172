// Unhealthy or dangerous work and special retirement: the six periods with
// their environments, the change periods under "infoamb", the end periods
// without risk factors, signed, valid against the official schema and
// verified by xmlsec1.
#include "EventosDiversosTeste.h"
#include "NaoPeriodicosTeste.h"
#include "ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/events/XmlTeste.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <functional>

using namespace esocial;
using eventstest::filhos;
using eventstest::xpath;

namespace {

using servicetest::preencherAmbiente;

// Checks the XML of the event on unhealthy work and special retirement. The table compares the
// tags written for all six periods, for none and for one of each group; the second test compares
// dates and codes. Each event gets its header and CPF first, then the periods of its case, and is
// signed before its XML is read. The two groups are expected even when they hold no period, while
// a period appears only where a case fills it.
const QString kEvt = QStringLiteral("/e:eSocial/e:evtInsApo");

TDateTime dia(int d) { return TDateTime::fromDate(QDate(2018, 9, d)); }

// One event of the table: how it is filled beyond header and CPF, and the tags then expected under
// paths relative to kEvt.
struct Caso {
    const char* nome;
    std::function<void(TEvtInsApo&)> preencher;
    std::vector<std::pair<QString, QStringList>> filhosEsperados;  // XPath under the event -> child tags
};

}  // namespace

TEST(EventoS2241, EachPeriodIsSignedValidAndWritesItsEnvironmentsUnderItsOwnTag)
{
    // What one call of preencherAmbiente gives in a start or change period: the code and two risk
    // factors. End periods are filled through the same name but are expected to hold codAmb alone.
    const QStringList comFatores{"codAmb", "fatRisco", "fatRisco"};
    const std::vector<Caso> casos = {
        {"all six periods",
         [](TEvtInsApo& e) {
             // Brings nisTrab and matricula into the bond; the case without dates shows what is
             // written with the CPF alone.
             servicetest::preencherVinculo(e.IdeVinculo);
             e.InsalPeric.iniInsalPeric.DtiniCondicao() = dia(1);
             preencherAmbiente(e.InsalPeric.iniInsalPeric, QStringLiteral("A1"));
             // Each call appends one environment, so this period has two and A2 is read as
             // infoAmb[2].
             preencherAmbiente(e.InsalPeric.iniInsalPeric, QStringLiteral("A2"));
             e.InsalPeric.altInsalPeric.DtaltCondicao() = dia(2);
             // The change periods write infoamb in lower case. XPath tells case apart, so infoAmb
             // would find nothing there.
             preencherAmbiente(e.InsalPeric.altInsalPeric, QStringLiteral("A3"));
             e.InsalPeric.fimInsalPeric.DtfimCondicao() = dia(3);
             preencherAmbiente(e.InsalPeric.fimInsalPeric, QStringLiteral("A4"));
             e.AposentEsp.iniAposentEsp.DtiniCondicao() = dia(4);
             preencherAmbiente(e.AposentEsp.iniAposentEsp, QStringLiteral("B1"));
             e.AposentEsp.altAposentEsp.DtaltCondicao() = dia(5);
             preencherAmbiente(e.AposentEsp.altAposentEsp, QStringLiteral("B2"));
             e.AposentEsp.fimAposentEsp.DtfimCondicao() = dia(6);
             preencherAmbiente(e.AposentEsp.fimAposentEsp, QStringLiteral("B3"));
         },
         {{"", {"ideEvento", "ideEmpregador", "ideVinculo", "insalPeric", "aposentEsp"}},
          {"/e:ideVinculo", {"cpfTrab", "nisTrab", "matricula"}},
          {"/e:insalPeric", {"iniInsalPeric", "altInsalPeric", "fimInsalPeric"}},
          {"/e:insalPeric/e:iniInsalPeric", {"dtIniCondicao", "infoAmb", "infoAmb"}},
          {"/e:insalPeric/e:iniInsalPeric/e:infoAmb[2]", comFatores},
          {"/e:insalPeric/e:iniInsalPeric/e:infoAmb[1]/e:fatRisco[1]", {"codFatRis"}},
          {"/e:insalPeric/e:altInsalPeric", {"dtAltCondicao", "infoamb"}},
          {"/e:insalPeric/e:altInsalPeric/e:infoamb", comFatores},
          {"/e:insalPeric/e:fimInsalPeric", {"dtFimCondicao", "infoAmb"}},
          {"/e:insalPeric/e:fimInsalPeric/e:infoAmb", {"codAmb"}},
          {"/e:aposentEsp", {"iniAposentEsp", "altAposentEsp", "fimAposentEsp"}},
          {"/e:aposentEsp/e:iniAposentEsp", {"dtIniCondicao", "infoAmb"}},
          {"/e:aposentEsp/e:iniAposentEsp/e:infoAmb", comFatores},
          {"/e:aposentEsp/e:altAposentEsp", {"dtAltCondicao", "infoamb"}},
          {"/e:aposentEsp/e:altAposentEsp/e:infoamb", comFatores},
          {"/e:aposentEsp/e:fimAposentEsp", {"dtFimCondicao", "infoAmb"}},
          {"/e:aposentEsp/e:fimAposentEsp/e:infoAmb", {"codAmb"}}}},
        {"no dates: both groups empty, the bond with its CPF only",
         [](TEvtInsApo&) {},
         {{"", {"ideEvento", "ideEmpregador", "ideVinculo", "insalPeric", "aposentEsp"}},
          {"/e:ideVinculo", {"cpfTrab"}},
          {"/e:insalPeric", {}},
          {"/e:aposentEsp", {}}}},
        {"only the change of unhealthy work and the end of special retirement",
         [](TEvtInsApo& e) {
             // Periods left alone must leave no tag: insalPeric has just the change, aposentEsp
             // just the end.
             e.InsalPeric.altInsalPeric.DtaltCondicao() = dia(2);
             preencherAmbiente(e.InsalPeric.altInsalPeric, QStringLiteral("A3"));
             e.AposentEsp.fimAposentEsp.DtfimCondicao() = dia(6);
             preencherAmbiente(e.AposentEsp.fimAposentEsp, QStringLiteral("B3"));
         },
         {{"/e:insalPeric", {"altInsalPeric"}},
          {"/e:insalPeric/e:altInsalPeric/e:infoamb", comFatores},
          {"/e:aposentEsp", {"fimAposentEsp"}},
          {"/e:aposentEsp/e:fimAposentEsp/e:infoAmb", {"codAmb"}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servicetest::Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        TEvtInsApo& e = comp.q.NaoPeriodicos().S2241.Add().EvtInsApo();
        servicetest::preencherCabecalho(e.IdeEvento, e.IdeEmpregador);
        // Set before the function of the case runs, so that a case that leaves the bond alone
        // still has its CPF.
        e.IdeVinculo.cpfTrab = QStringLiteral("12345678909");
        c.preencher(e);
        ASSERT_NO_THROW(comp.q.AssinarEventos());
        const QByteArray xml = e.XML();
        // A mismatch doesn't stop the loop, so one run reports each path that differs.
        for (const auto& [caminho, esperado] : c.filhosEsperados)
            EXPECT_EQ(filhos(xml, kEvt + caminho), esperado) << caminho.toStdString();
        EXPECT_EQ(servicetest::validarComXmllint(
                      xml, testsupport::officialSchemasFolder() + QStringLiteral("/evtInsApo-v02_04_02.xsd")),
                  "");
        // Verified on the same text that was read above, which ties the tag lists to the signed
        // document.
        const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
        EXPECT_TRUE(v.ok) << v.saida.toStdString();
    }
}

// The tag lists would not notice two periods with their dates exchanged. Here one period of each
// group is filled with a different day, and the values are read back.
TEST(EventoS2241, EachPeriodWritesItsOwnDateAndTheCodesOfItsFactors)
{
    servicetest::Componente comp;
    comp.q.Configuracoes().Geral().Salvar = false;
    TEvtInsApo& e = comp.q.NaoPeriodicos().S2241.Add().EvtInsApo();
    servicetest::preencherCabecalho(e.IdeEvento, e.IdeEmpregador);
    e.IdeVinculo.cpfTrab = QStringLiteral("12345678909");
    e.InsalPeric.iniInsalPeric.DtiniCondicao() = dia(1);
    preencherAmbiente(e.InsalPeric.iniInsalPeric, QStringLiteral("A1"));
    // A change period beside a start period, so that both spellings, infoAmb and infoamb, are
    // read.
    e.AposentEsp.altAposentEsp.DtaltCondicao() = dia(5);
    preencherAmbiente(e.AposentEsp.altAposentEsp, QStringLiteral("B2"));
    ASSERT_NO_THROW(comp.q.AssinarEventos());
    const QByteArray xml = e.XML();
    EXPECT_EQ(xpath(xml, kEvt + QStringLiteral("/e:insalPeric/e:iniInsalPeric/e:dtIniCondicao")),
              QStringList{"2018-09-01"});
    EXPECT_EQ(xpath(xml, kEvt + QStringLiteral("/e:aposentEsp/e:altAposentEsp/e:dtAltCondicao")),
              QStringList{"2018-09-05"});
    // Exactly one value: B2 of the other group must not turn up here.
    EXPECT_EQ(xpath(xml, kEvt + QStringLiteral("/e:insalPeric/e:iniInsalPeric/e:infoAmb/e:codAmb")),
              QStringList{"A1"});
    // Two values, one for each factor, in document order.
    EXPECT_EQ(xpath(xml, kEvt + QStringLiteral("/e:aposentEsp/e:altAposentEsp/e:infoamb/e:fatRisco/e:codFatRis")),
              (QStringList{"01.01.001", "02.01.002"}));
}
