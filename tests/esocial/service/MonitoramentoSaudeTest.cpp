// Monitoring of the worker's health: the certificate with and without
// examinations, every kind of certificate with its code, signed, valid against
// its official schema and verified by xmlsec1; the bond without category.
#include "NaoPeriodicosTeste.h"
#include "ServicoTeste.h"
#include "esocial/events/XmlTeste.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

using namespace esocial;
using eventstest::filhos;
using eventstest::xpath;

namespace {

const QString kAso = QStringLiteral("/e:eSocial/e:evtMonit/e:aso");

// Required fields only: no examination, no optional bond field.
void preencherMinimo(TevtMonit& e)
{
    servicetest::preencherCabecalho(e.IdeEvento, e.IdeEmpregador);
    e.IdeVinculo.cpfTrab = QStringLiteral("12345678909");
    e.Aso.DtAso = TDateTime::fromDate(QDate(2018, 9, 3));
    e.Aso.IdeServSaude.FrmCtt = QStringLiteral("Telefone 11 5555-0000");
    e.Aso.IdeServSaude.Medico.NmMed = QStringLiteral("Ana Souza");
    e.Aso.IdeServSaude.Medico.CRM.NrCRM = QStringLiteral("123456");
    e.Aso.IdeServSaude.Medico.CRM.UfCRM = ufRJ;
}

void preencherCompleto(TevtMonit& e)
{
    preencherMinimo(e);
    servicetest::preencherVinculo(e.IdeVinculo);
    e.Aso.tpAso = taPeriodico;
    e.Aso.ResAso = raInapto;
    for (int i = 0; i < 2; ++i) {
        TExameColecaoItem& x = e.Aso.Exame.Add();
        x.DtExm = TDateTime::fromDate(QDate(2018, 8, 20 + i));
        x.ProcRealizado = i == 0 ? 0 : 1234;
        x.obsProc = QStringLiteral("Audiometria");
        x.interprExm = ieSCMais;
        x.ordExame = oeSequencial;
        x.dtIniMonit = TDateTime::fromDate(QDate(2018, 1, 2));
        x.dtFimMonit = TDateTime::fromDate(QDate(2018, 12, 31));
        x.indResult = irAgravamento;
        x.respMonit.NisResp = QStringLiteral("12345678919");
        x.respMonit.NrConsClasse = QStringLiteral("98765");
        x.respMonit.UfConsClasse = ufMG;
    }
    e.Aso.IdeServSaude.CodCNES = QStringLiteral("1234567");
    e.Aso.IdeServSaude.Email = QStringLiteral("saude@empresa.com.br");
}

QByteArray assinarEValidar(servicetest::Componente& comp, TevtMonit& e)
{
    EXPECT_NO_THROW(comp.q.AssinarEventos());
    const QByteArray xml = e.XML();
    EXPECT_EQ(servicetest::validarComXmllint(
                  xml, testsupport::officialSchemasFolder() + QStringLiteral("/evtMonit-v02_04_02.xsd")),
              "");
    const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
    EXPECT_TRUE(v.ok) << v.saida.toStdString();
    return xml;
}

}  // namespace

TEST(EventoS2220, AFullCertificateIsSignedValidAndWritesEveryExaminationInOrder)
{
    servicetest::Componente comp;
    comp.q.Configuracoes().Geral().Salvar = false;
    TevtMonit& e = comp.q.NaoPeriodicos().S2220.Add().evtMonit();
    preencherCompleto(e);
    const QByteArray xml = assinarEValidar(comp, e);
    EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:evtMonit/e:ideVinculo")),
              (QStringList{"cpfTrab", "nisTrab", "matricula"}));
    EXPECT_EQ(filhos(xml, kAso), (QStringList{"dtAso", "tpAso", "resAso", "exame", "exame", "ideServSaude"}));
    EXPECT_EQ(filhos(xml, kAso + QStringLiteral("/e:exame[2]")),
              (QStringList{"dtExm", "procRealizado", "obsProc", "interprExm", "ordExame", "dtIniMonit", "dtFimMonit",
                           "indResult", "respMonit"}));
    // Procedure 0 is a real procedure code and is written.
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:exame/e:procRealizado")), (QStringList{"0", "1234"}));
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:exame/e:interprExm")), (QStringList{"3", "3"}));
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:exame/e:ordExame")), (QStringList{"2", "2"}));
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:exame/e:indResult")), (QStringList{"4", "4"}));
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:exame[1]/e:respMonit/e:ufConsClasse")), QStringList{"MG"});
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:resAso")), QStringList{"2"});
    EXPECT_EQ(filhos(xml, kAso + QStringLiteral("/e:ideServSaude")),
              (QStringList{"codCNES", "frmCtt", "email", "medico"}));
    EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:ideServSaude/e:medico/e:crm/e:ufCRM")), QStringList{"RJ"});
}

TEST(EventoS2220, EachKindOfCertificateWithoutExaminationsIsValidWithItsCodeAndTheBondWithCpfOnly)
{
    const std::vector<std::pair<tpTpAso, const char*>> casos = {
        {taAdmissional, "0"},     {taPeriodico, "1"},          {taRetornoAoTrabalho, "2"},
        {taMudancaDeFuncao, "3"}, {taMonitoracaoPontual, "4"}, {taDemissional, "8"},
    };
    for (const auto& [tipo, codigo] : casos) {
        SCOPED_TRACE(codigo);
        servicetest::Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        TevtMonit& e = comp.q.NaoPeriodicos().S2220.Add().evtMonit();
        preencherMinimo(e);
        e.Aso.tpAso = tipo;
        const QByteArray xml = assinarEValidar(comp, e);
        EXPECT_EQ(xpath(xml, kAso + QStringLiteral("/e:tpAso")), QStringList{QLatin1String(codigo)});
        EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:evtMonit/e:ideVinculo")), QStringList{"cpfTrab"});
        // Without examinations the health service, physician and CRM are still written.
        EXPECT_EQ(filhos(xml, kAso), (QStringList{"dtAso", "tpAso", "resAso", "ideServSaude"}));
        EXPECT_EQ(filhos(xml, kAso + QStringLiteral("/e:ideServSaude/e:medico/e:crm")),
                  (QStringList{"nrCRM", "ufCRM"}));
    }
}
