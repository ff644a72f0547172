// Working conditions and exposure to risk: start, change and end of exposure
// with their environments, risk factors and protective equipment, signed,
// valid against the official schema and verified by xmlsec1.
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
using servicetest::preencherBase;

// Checks the XML of the exposure event in two ways: a table of cases compares which tags each
// shape of event writes, and a single event compares the written codes and dates. Each case fills
// an event through its function and signs it; the signed text then serves all the checks: child
// tags, official schema and signature. This root path is put before every relative path of the
// table.
const QString kInfo = QStringLiteral("/e:eSocial/e:evtExpRisco/e:infoExpRisco");

// A day of September 2018, so d must lie between 1 and 30; dia(3) is expected in the XML as
// 2018-09-03.
TDateTime dia(int d) { return TDateTime::fromDate(QDate(2018, 9, d)); }

struct Caso {
    const char* nome;
    std::function<void(TEvtExpRisco&)> preencher;
    // The lists are compared with order and repeats, so a tag written twice has to be listed
    // twice.
    std::vector<std::pair<QString, QStringList>> filhosEsperados;  // XPath under infoExpRisco -> child tags
};

}  // namespace

TEST(EventoS2240, EachShapeOfExposureIsSignedValidAndWritesItsGroups)
{
    const std::vector<Caso> casos = {
        {"start, change and end, with EPC and EPI",
         [](TEvtExpRisco& e) {
             servicetest::preencherVinculo(e.IdeVinculo);
             e.infoExpRisco.iniExpRisco.dtCondicao = dia(3);
             // The letters choose the equipment of the factors: CI gives two factors, the first
             // with an epc group and the second with an epi group.
             preencherAmbiente(e.infoExpRisco.iniExpRisco.InfoAmb, QStringLiteral("AMB1"), QStringLiteral("CI"));
             // A second call adds an environment after AMB1, read below as infoAmb[2].
             preencherAmbiente(e.infoExpRisco.iniExpRisco.InfoAmb, QStringLiteral("AMB2"), QStringLiteral("N"));
             e.infoExpRisco.altExpRisco.dtCondicao = dia(10);
             preencherAmbiente(e.infoExpRisco.altExpRisco.InfoAmb, QStringLiteral("AMB3"), QStringLiteral("I"));
             e.infoExpRisco.fimExpRisco.dtFimCondicao = dia(20);
             // The factors of an end environment are never written.
             preencherAmbiente(e.infoExpRisco.fimExpRisco.infoAmb, QStringLiteral("AMB1"), QStringLiteral("CI"));
             // preencherBase has already added one person, so this one becomes respReg[2]. Only
             // this one has an end date, and the case without dates expects no dtFim for the
             // other.
             TRespRegItem& r = e.infoExpRisco.respReg.Add();
             r.dtIni = dia(1);
             r.dtFim = dia(30);
             r.nisResp = QStringLiteral("12345678919");
             r.nrOc = QStringLiteral("CRM-123");
             r.ufOC = ufPR;
         },
         {{"", {"iniExpRisco", "altExpRisco", "fimExpRisco", "respReg", "respReg"}},
          {"/e:iniExpRisco", {"dtIniCondicao", "infoAmb", "infoAmb"}},
          {"/e:iniExpRisco/e:infoAmb[1]", {"codAmb", "infoAtiv", "fatRisco", "fatRisco"}},
          {"/e:iniExpRisco/e:infoAmb[1]/e:fatRisco[1]", {"codFatRis", "intConc", "tecMedicao", "epcEpi"}},
          {"/e:iniExpRisco/e:infoAmb[1]/e:fatRisco[1]/e:epcEpi", {"utilizEPC", "utilizEPI", "epc"}},
          {"/e:iniExpRisco/e:infoAmb[1]/e:fatRisco[1]/e:epcEpi/e:epc", {"dscEpc", "eficEpc"}},
          {"/e:iniExpRisco/e:infoAmb[1]/e:fatRisco[2]/e:epcEpi", {"utilizEPC", "utilizEPI", "epi"}},
          {"/e:iniExpRisco/e:infoAmb[1]/e:fatRisco[2]/e:epcEpi/e:epi",
           {"caEPI", "eficEpi", "medProtecao", "condFuncto", "przValid", "periodicTroca", "higienizacao"}},
          // Equipment lists never read: the use indicators only.
          {"/e:iniExpRisco/e:infoAmb[2]/e:fatRisco/e:epcEpi", {"utilizEPC", "utilizEPI"}},
          {"/e:altExpRisco", {"dtAltCondicao", "infoAmb"}},
          {"/e:altExpRisco/e:infoAmb/e:fatRisco/e:epcEpi", {"utilizEPC", "utilizEPI", "epi"}},
          {"/e:fimExpRisco", {"dtFimCondicao", "infoAmb"}},
          {"/e:fimExpRisco/e:infoAmb", {"codAmb"}},
          {"/e:respReg[2]", {"dtIni", "dtFim", "nisResp", "nrOc", "ufOC"}}}},
        {"no dates: only the people responsible",
         [](TEvtExpRisco&) {},
         {{"", {"respReg"}}, {"/e:respReg", {"dtIni", "nisResp", "nrOc", "ufOC"}}}},
        {"start and end: start first, the end by environment code",
         [](TEvtExpRisco& e) {
             e.infoExpRisco.iniExpRisco.dtCondicao = dia(3);
             preencherAmbiente(e.infoExpRisco.iniExpRisco.InfoAmb, QStringLiteral("AMB1"), QStringLiteral("N"));
             e.infoExpRisco.fimExpRisco.dtFimCondicao = dia(20);
             // Filled in the same way as the start, factors included, yet the end is expected to
             // write only codAmb.
             preencherAmbiente(e.infoExpRisco.fimExpRisco.infoAmb, QStringLiteral("AMB1"), QStringLiteral("N"));
         },
         {{"", {"iniExpRisco", "fimExpRisco", "respReg"}}, {"/e:fimExpRisco/e:infoAmb", {"codAmb"}}}},
        {"change only", [](TEvtExpRisco& e) {
             // With start and end left unset, neither of their groups may appear.
             e.infoExpRisco.altExpRisco.dtCondicao = dia(10);
             preencherAmbiente(e.infoExpRisco.altExpRisco.InfoAmb, QStringLiteral("AMB3"), QStringLiteral("C"));
         },
         {{"", {"altExpRisco", "respReg"}}, {"/e:altExpRisco/e:infoAmb/e:fatRisco/e:epcEpi", {"utilizEPC", "utilizEPI", "epc"}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new component for each case, so that signing handles one event and nothing of the
        // earlier cases remains.
        servicetest::Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        TEvtExpRisco& e = comp.q.NaoPeriodicos().S2240.Add().EvtExpRisco();
        preencherBase(e);
        c.preencher(e);
        // The assertion leaves the whole test, since every check below needs the signed text; the
        // later cases are then not run.
        ASSERT_NO_THROW(comp.q.AssinarEventos());
        const QByteArray xml = e.XML();
        for (const auto& [caminho, esperado] : c.filhosEsperados)
            EXPECT_EQ(filhos(xml, kInfo + caminho), esperado) << caminho.toStdString();
        // The result is the list of schema errors as text, so a failure shows them directly. The
        // schema also covers values, which the tag lists don't look at.
        EXPECT_EQ(servicetest::validarComXmllint(
                      xml, testsupport::officialSchemasFolder() + QStringLiteral("/evtExpRisco-v02_04_02.xsd")),
                  "");
        const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
        EXPECT_TRUE(v.ok) << v.saida.toStdString();
    }
}

TEST(EventoS2240, CodesOfTheProtectiveEquipmentAndTheBondWithoutCategory)
{
    servicetest::Componente comp;
    comp.q.Configuracoes().Geral().Salvar = false;
    TEvtExpRisco& e = comp.q.NaoPeriodicos().S2240.Add().EvtExpRisco();
    preencherBase(e);
    servicetest::preencherVinculo(e.IdeVinculo);
    e.infoExpRisco.iniExpRisco.dtCondicao = dia(3);
    preencherAmbiente(e.infoExpRisco.iniExpRisco.InfoAmb, QStringLiteral("AMB1"), QStringLiteral("CI"));
    // Items counts from 0 and XPath from 1: Items(1) is fatRisco[2], the factor with the epi
    // group.
    e.infoExpRisco.iniExpRisco.InfoAmb.Items(0).FatRisco.Items(1).epcEpi.utilizEPC = uEPCNaoAplica;
    // The indicator says not used while the epi list stays filled. The group is still expected
    // below, so it depends on the list and not on the indicator.
    e.infoExpRisco.iniExpRisco.InfoAmb.Items(0).FatRisco.Items(1).epcEpi.utilizEPI = uEPINaoUtilizado;
    ASSERT_NO_THROW(comp.q.AssinarEventos());
    const QByteArray xml = e.XML();
    // The full list of children is compared, so a category element would fail here.
    EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:evtExpRisco/e:ideVinculo")),
              (QStringList{"cpfTrab", "nisTrab", "matricula"}));
    const QString fat = kInfo + QStringLiteral("/e:iniExpRisco/e:infoAmb/e:fatRisco");
    // Without an index the path reaches both factors, in document order: 2 belongs to the first
    // factor, 0 comes from uEPCNaoAplica.
    EXPECT_EQ(xpath(xml, fat + QStringLiteral("/e:epcEpi/e:utilizEPC")), (QStringList{"2", "0"}));
    EXPECT_EQ(xpath(xml, fat + QStringLiteral("/e:epcEpi/e:utilizEPI")), (QStringList{"2", "1"}));
    EXPECT_EQ(xpath(xml, fat + QStringLiteral("/e:epcEpi/e:epc/e:eficEpc")), QStringList{"N"});
    EXPECT_EQ(xpath(xml, fat + QStringLiteral("/e:epcEpi/e:epi/e:eficEpi")), QStringList{"S"});
    EXPECT_EQ(xpath(xml, fat + QStringLiteral("/e:epcEpi/e:epi/e:higienizacao")), QStringList{"N"});
    EXPECT_EQ(xpath(xml, kInfo + QStringLiteral("/e:iniExpRisco/e:dtIniCondicao")), QStringList{"2018-09-03"});
}
