// The beneficiary of a public servants' regime and the benefit's start,
// change and end: each group's variant signed, valid against the official
// schema and verified by xmlsec1; groups never read are not written.
#include "EventosDiversosTeste.h"
#include "NaoPeriodicosTeste.h"
#include "ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/events/XmlTeste.h"
#include "support/QtPrint.h"

#include <functional>

#include <gtest/gtest.h>

using namespace esocial;
using namespace esocial::s2400;
using eventstest::filhos;
using eventstest::xpath;

namespace {

using servicetest::preencher;
using servicetest::beneficio;
using servicetest::exterior;

// Every query in this file starts here; the prefix e stands for the namespace of the document's
// root.
const QString kRaiz = QStringLiteral("/e:eSocial/e:evtCdBenPrRP");

}  // namespace

TEST(EventoS2400, EachBenefitGroupAndEachAddressIsSignedAndValid)
{
    struct Caso {
        const char* nome;
        // Runs after preencher, so it can add benefit groups or replace the address on an
        // otherwise complete event.
        std::function<void(TEvtCdBenPrRP&)> ajuste;
        QStringList infoBeneficio;
        QStringList endereco;
        QStringList pensoes;  // idQuota of every infoPenMorte
    };
    const std::vector<Caso> casos = {
        {"grupos de benefício nunca lidos", [](TEvtCdBenPrRP&) {}, {"tpPlanRP"}, {"brasil"}, {}},
        {"início com pensão por morte, no exterior",
         [](TEvtCdBenPrRP& e) {
             // Calling iniBeneficio() is what makes the group exist: the first row never calls it
             // and expects only tpPlanRP. The true asks for the death pension, whose quota then
             // shows up as Q1.
             beneficio(e.infoBeneficio.iniBeneficio(), true);
             exterior(e);
         },
         {"tpPlanRP", "iniBeneficio"}, {"exterior"}, {"Q1"}},
        {"alteração com pensão por morte e data de início",
         [](TEvtCdBenPrRP& e) { beneficio(e.infoBeneficio.altBeneficio(), true); }, {"tpPlanRP", "altBeneficio"},
         {"brasil"}, {"Q1"}},
        {"término",
         [](TEvtCdBenPrRP& e) {
             // The end of a benefit has a type of its own, so it is filled by hand instead of
             // through beneficio.
             TFimBeneficio& f = e.infoBeneficio.fimBeneficio();
             f.tpBenef = 2;
             f.nrBenefic = QStringLiteral("B-77");
             f.dtFimBenef = TDateTime::fromDate(QDate(2018, 12, 31));
             f.mtvFim = 1;
         },
         {"tpPlanRP", "fimBeneficio"}, {"brasil"}, {}},
        {"início sem pensão",
         [](TEvtCdBenPrRP& e) { beneficio(e.infoBeneficio.iniBeneficio(), false); }, {"tpPlanRP", "iniBeneficio"},
         {"brasil"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new component per row, so AssinarEventos meets only this row's event.
        servicetest::Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        // A reference into the component's own collection. Signing works on that same object, and
        // the result can be read through e afterwards.
        TEvtCdBenPrRP& e = comp.q.NaoPeriodicos().S2400.Add().evtCdBenPrRP();
        preencher(e);
        c.ajuste(e);
        ASSERT_NO_THROW(comp.q.AssinarEventos());
        const QByteArray xml = e.XML();
        EXPECT_EQ(filhos(xml, kRaiz + QStringLiteral("/e:infoBeneficio")), c.infoBeneficio);
        EXPECT_EQ(filhos(xml, kRaiz + QStringLiteral("/e:ideBenef/e:dadosBenef/e:endereco")), c.endereco);
        // The star matches whichever benefit group is present, start or change. An empty expected
        // list asserts that no pension was written.
        EXPECT_EQ(xpath(xml, kRaiz + QStringLiteral("/e:infoBeneficio/*/e:infoPenMorte/e:idQuota")), c.pensoes);
        // The validator returns its complaint as text and an empty string on success, so a failing
        // row prints the reason.
        EXPECT_EQ(servicetest::validarComXmllint(
                      xml, testsupport::officialSchemasFolder() + QStringLiteral("/evtCdBenPrRP-v02_04_02.xsd")),
                  "");
        const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
        EXPECT_TRUE(v.ok) << v.saida.toStdString();
    }
}

// Built without a pension, so the exact list of children also proves that infoPenMorte stays out.
// The expected date and amount come from the shared beneficio helper.
TEST(EventoS2400, TheChangeCarriesItsStartDateAndValue)
{
    servicetest::Componente comp;
    comp.q.Configuracoes().Geral().Salvar = false;
    TEvtCdBenPrRP& e = comp.q.NaoPeriodicos().S2400.Add().evtCdBenPrRP();
    preencher(e);
    beneficio(e.infoBeneficio.altBeneficio(), false);
    ASSERT_NO_THROW(comp.q.AssinarEventos());
    const QByteArray xml = e.XML();
    EXPECT_EQ(filhos(xml, kRaiz + QStringLiteral("/e:infoBeneficio/e:altBeneficio")),
              (QStringList{"tpBenef", "nrBenefic", "dtIniBenef", "vrBenef"}));
    EXPECT_EQ(xpath(xml, kRaiz + QStringLiteral("/e:infoBeneficio/e:altBeneficio/e:dtIniBenef")),
              QStringList{"2018-08-01"});
    EXPECT_EQ(xpath(xml, kRaiz + QStringLiteral("/e:infoBeneficio/e:altBeneficio/e:vrBenef")), QStringList{"1234.50"});
    EXPECT_EQ(xpath(xml, kRaiz + QStringLiteral("/e:infoBeneficio/e:tpPlanRP")), QStringList{"2"});
}
