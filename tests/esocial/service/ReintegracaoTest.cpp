// The reinstatement of a worker: every kind of reinstatement, signed, valid
// against its official schema and verified by xmlsec1, with the lawsuit or
// amnesty law written only for its own kind.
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

// The group that carries what is particular to a reinstatement; the tests add the name of one
// field to it.
const QString kInfo = QStringLiteral("/e:eSocial/e:evtReintegr/e:infoReintegr");

}  // namespace

// Runs the six kinds through the same steps: fill, sign, compare the fields by path, then check
// the bytes against the schema and the signature.
TEST(EventoS2298, EachKindOfReinstatementIsSignedValidAndWritesOnlyItsOwnReference)
{
    // An empty list stands for an element that must be absent. The lookup gives one entry for each
    // element found, so an element written empty would give a list of one and fail.
    struct Caso {
        tpTpReint tipo;
        const char* codigo;
        QStringList nrProcJud;
        QStringList nrLeiAnistia;
    };
    const QStringList processo{QStringLiteral("00012345620184010001")};
    // The codes go from 5 to 9, so the position in this list could not serve as the code. The
    // lawsuit is expected for kind 1 and the amnesty law for kind 2; the other four expect
    // neither.
    const std::vector<Caso> casos = {
        {trReintegracaoDecisaoJudicial, "1", processo, {}},
        {trReintegracaoAnistiaLegal, "2", {}, {QStringLiteral("LEI88781994")}},
        {trReversaoServidorPublico, "3", {}, {}},
        {trReconducaoServidorPublico, "4", {}, {}},
        {trReinclusoMilitar, "5", {}, {}},
        {trOutros, "9", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // A component of its own for each kind, so that the signing handles one event and a
        // failure concerns the traced code.
        servicetest::Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        TEvtReintegr& e = comp.q.NaoPeriodicos().S2298.Add().EvtReintegr();
        preencher(e, c.tipo);
        // Fatal on purpose: after an exception there may be no XML, and the comparisons below
        // would only add noise.
        ASSERT_NO_THROW(comp.q.AssinarEventos());
        const QByteArray xml = e.XML();
        EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:evtReintegr")),
                  (QStringList{"ideEvento", "ideEmpregador", "ideVinculo", "infoReintegr"}));
        // The bond is written without a category; codCateg is not among its children.
        EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:evtReintegr/e:ideVinculo")),
                  (QStringList{"cpfTrab", "nisTrab", "matricula"}));
        EXPECT_EQ(xpath(xml, kInfo + QStringLiteral("/e:tpReint")), QStringList{QLatin1String(c.codigo)});
        EXPECT_EQ(xpath(xml, kInfo + QStringLiteral("/e:nrProcJud")), c.nrProcJud);
        EXPECT_EQ(xpath(xml, kInfo + QStringLiteral("/e:nrLeiAnistia")), c.nrLeiAnistia);
        // The two dates differ, so exchanging the return with the start of its effects would be
        // noticed.
        EXPECT_EQ(xpath(xml, kInfo + QStringLiteral("/e:dtEfetRetorno")), QStringList{"2018-09-03"});
        EXPECT_EQ(xpath(xml, kInfo + QStringLiteral("/e:dtEfeito")), QStringList{"2018-08-01"});
        EXPECT_EQ(xpath(xml, kInfo + QStringLiteral("/e:indPagtoJuizo")), QStringList{"N"});
        // An empty answer from the validator means that the document is valid.
        EXPECT_EQ(servicetest::validarComXmllint(
                      xml, testsupport::officialSchemasFolder() + QStringLiteral("/evtReintegr-v02_04_02.xsd")),
                  "");
        // Checks the digest and the signature over the very bytes that the schema check accepted.
        const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
        EXPECT_TRUE(v.ok) << v.saida.toStdString();
    }
}

// Two departures from the usual filling are tried in one event: a rectification that names the
// receipt it corrects, and a court decision with no process number.
TEST(EventoS2298, ARectificationCarriesItsReceiptAndACourtDecisionWithoutProcessWritesNone)
{
    servicetest::Componente comp;
    comp.q.Configuracoes().Geral().Salvar = false;
    TEvtReintegr& e = comp.q.NaoPeriodicos().S2298.Add().EvtReintegr();
    preencher(e, trReintegracaoDecisaoJudicial);
    // Set before the signing, which is when the XML is produced. The indicator is then written as
    // 2, together with the receipt number.
    e.IdeEvento.indRetif = ireRetificacao;
    e.IdeEvento.NrRecibo = QStringLiteral("1.2.0000000000000000001");
    // This kind normally writes the process number, as the test above shows; once cleared, the
    // element must disappear and not remain empty.
    e.InfoReintegr.nrProcJud.clear();
    ASSERT_NO_THROW(comp.q.AssinarEventos());
    const QByteArray xml = e.XML();
    EXPECT_EQ(xpath(xml, QStringLiteral("/e:eSocial/e:evtReintegr/e:ideEvento/e:indRetif")), QStringList{"2"});
    EXPECT_EQ(xpath(xml, QStringLiteral("/e:eSocial/e:evtReintegr/e:ideEvento/e:nrRecibo")),
              QStringList{"1.2.0000000000000000001"});
    EXPECT_EQ(xpath(xml, kInfo + QStringLiteral("/e:nrProcJud")), QStringList());
    // The schema doesn't demand the process number, so the event is still valid without it.
    EXPECT_EQ(servicetest::validarComXmllint(
                  xml, testsupport::officialSchemasFolder() + QStringLiteral("/evtReintegr-v02_04_02.xsd")),
              "");
}
