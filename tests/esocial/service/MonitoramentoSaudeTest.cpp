// Monitoring of the worker's health: the certificate with and without
// examinations, every kind of certificate with its code, signed, valid against
// its official schema and verified by xmlsec1; the bond without category.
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

using servicetest::preencherMinimo;
using servicetest::preencherCompleto;

// The certificate's path, which the tests extend with further steps. XPath counts from 1, so
// "/e:exame[2]" is the second examination, and a step without an index matches the examinations
// together.
const QString kAso = QStringLiteral("/e:eSocial/e:evtMonit/e:aso");

// Signs whatever the component's container holds and then reads the XML from the event, so e must
// already have been added to this same component. The checks in here don't stop the test: the XML
// is returned even when one of them fails, and the caller's own checks still run and report.
QByteArray assinarEValidar(servicetest::Componente& comp, TevtMonit& e)
{
    EXPECT_NO_THROW(comp.q.AssinarEventos());
    const QByteArray xml = e.XML();
    // The validator answers with its error text, so an empty string means valid, and a failure
    // prints the schema's complaint itself.
    EXPECT_EQ(servicetest::validarComXmllint(
                  xml, testsupport::officialSchemasFolder() + QStringLiteral("/evtMonit-v02_04_02.xsd")),
              "");
    // A valid structure says nothing of the digest or the signature value, so a second tool checks
    // these on the same bytes.
    const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
    EXPECT_TRUE(v.ok) << v.saida.toStdString();
    return xml;
}

}  // namespace

TEST(EventoS2220, AFullCertificateIsSignedValidAndWritesEveryExaminationInOrder)
{
    // One component owns the event, its settings and the signing; e below is a reference into it
    // and lives no longer than it does.
    servicetest::Componente comp;
    comp.q.Configuracoes().Geral().Salvar = false;
    TevtMonit& e = comp.q.NaoPeriodicos().S2220.Add().evtMonit();
    preencherCompleto(e);
    const QByteArray xml = assinarEValidar(comp, e);
    EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:evtMonit/e:ideVinculo")),
              (QStringList{"cpfTrab", "nisTrab", "matricula"}));
    EXPECT_EQ(filhos(xml, kAso), (QStringList{"dtAso", "tpAso", "resAso", "exame", "exame", "ideServSaude"}));
    // The full child list of the second examination, in the written order. An order other than the
    // schema's sequence would also make the validation above fail.
    EXPECT_EQ(filhos(xml, kAso + QStringLiteral("/e:exame[2]")),
              (QStringList{"dtExm", "procRealizado", "obsProc", "interprExm", "ordExame", "dtIniMonit", "dtFimMonit",
                           "indResult", "respMonit"}));
    // Procedure 0 is a real procedure code and is written.
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:exame/e:procRealizado")), (QStringList{"0", "1234"}));
    // One value comes back for each matching element, in document order, so two equal entries show
    // that both examinations carry the field.
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:exame/e:interprExm")), (QStringList{"3", "3"}));
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:exame/e:ordExame")), (QStringList{"2", "2"}));
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:exame/e:indResult")), (QStringList{"4", "4"}));
    // The examination's physician has MG and the certificate's has RJ, checked further down, so
    // writing one in the place of the other would show.
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:exame[1]/e:respMonit/e:ufConsClasse")), QStringList{"MG"});
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:resAso")), QStringList{"2"});
    EXPECT_EQ(filhos(xml, kAso + QStringLiteral("/e:ideServSaude")),
              (QStringList{"codCNES", "frmCtt", "email", "medico"}));
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:ideServSaude/e:medico/e:crm/e:ufCRM")), QStringList{"RJ"});
}

TEST(EventoS2220, EachKindOfCertificateWithoutExaminationsIsValidWithItsCodeAndTheBondWithCpfOnly)
{
    // The codes are not a plain count: after 4 comes 8. A code taken from the position in this
    // list would give 5 for the sixth kind and fail.
    const std::vector<std::pair<tpTpAso, const char*>> casos = {
        {taAdmissional, "0"},     {taPeriodico, "1"},          {taRetornoAoTrabalho, "2"},
        {taMudancaDeFuncao, "3"}, {taMonitoracaoPontual, "4"}, {taDemissional, "8"},
    };
    for (const auto& [tipo, codigo] : casos) {
        SCOPED_TRACE(codigo);
        // A new component for each kind keeps a single event in the container, so the signing and
        // its checks concern this kind alone.
        servicetest::Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        TevtMonit& e = comp.q.NaoPeriodicos().S2220.Add().evtMonit();
        preencherMinimo(e);
        // Set after the minimum filling, so that the kind of the case is the one that stays.
        e.Aso.tpAso = tipo;
        const QByteArray xml = assinarEValidar(comp, e);
        EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:tpAso")), QStringList{QLatin1String(codigo)});
        // With the CPF alone, the worker's number and the registration are left out, not written
        // as empty elements.
        EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:evtMonit/e:ideVinculo")), QStringList{"cpfTrab"});
        // Without examinations the health service, physician and CRM are still written.
        EXPECT_EQ(filhos(xml, kAso), (QStringList{"dtAso", "tpAso", "resAso", "ideServSaude"}));
        EXPECT_EQ(filhos(xml, kAso + QStringLiteral("/e:ideServSaude/e:medico/e:crm")),
                  (QStringList{"nrCRM", "ufCRM"}));
    }
}
