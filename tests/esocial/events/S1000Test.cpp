// S-1000 in its three operations, signed with the test certificate: valid
// against the official schema, verified by xmlsec1, and the presence rules of
// its optional groups.
#include "ComponenteTeste.h"
#include "EmpregadorTeste.h"
#include "XmlTeste.h"
#include "esocial/events/base/EQzeSocialException.h"
#include "esocial/events/tabelas/S1000.h"
#include "platform/Clock.h"
#include "support/QtPrint.h"

#include <QDateTime>
#include <QRegularExpression>
#include <functional>

#include <gtest/gtest.h>

using namespace esocial;
using eventstest::filhos;
using eventstest::xpath;

namespace {

const QString kRaiz = QStringLiteral("/e:eSocial/e:evtInfoEmpregador");
// Built from kRaiz, so it must stay below it: constants in one file are initialised in order of
// definition.
const QString kInfo = kRaiz + QStringLiteral("/e:infoEmpregador");

using eventstest::preencherS1000;

// Every test gets a new fixture, hence a new componente. Tests that need signed output add events
// to it through novo; those that only look at the written text use a separate component without a
// certificate, where generation stops at signing.
class S1000Test : public ::testing::Test {
protected:
    // The fixed moment ends up in the event Id as 20260115102030, which the first test checks
    // digit by digit.
    void SetUp() override { plat::Clock::setFixed(QDateTime(QDate(2026, 1, 15), QTime(10, 20, 30))); }
    // Runs even when an ASSERT leaves a test early, so the fixed clock does not reach other tests.
    void TearDown() override { plat::Clock::reset(); }

    // Each call adds another event to the S1000 list of the shared componente and returns a
    // reference into it. Settings such as VersaoDF or TipoEmpregador are changed by the tests
    // before calling this.
    TevtInfoEmpregador& novo(TModoLancamento modo)
    {
        TevtInfoEmpregador& e = componente.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
        preencherS1000(e, modo);
        return e;
    }
    // The writer's text of an event generated without signing (no certificate).
    QByteArray textoSemAssinar(const std::function<void(TevtInfoEmpregador&)>& ajustar,
                               TModoLancamento modo = mlInclusao, TVersaoeSocial versao = ve02_04_02)
    {
        // Local to the call, so each text comes from a component with no earlier events or alerts.
        // The event dies with it, which is why the text is returned and not the event.
        eventstest::TComponenteTeste semCertificado(false);
        semCertificado.Configuracoes().Geral().VersaoDF = versao;
        TevtInfoEmpregador& e = semCertificado.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
        preencherS1000(e, modo);
        // Applied after the standard filling, so a case states only what differs from it.
        ajustar(e);
        EXPECT_THROW(e.GerarXML(), std::exception);  // it stops at signing
        return e.Gerador().ArquivoFormatoXML.toUtf8();
    }

    // Default construction gives a component that can sign, unlike the ones built with false.
    eventstest::TComponenteTeste componente;
};

}  // namespace

// Generates all three operations, plus an alteration with a new validity, on one component. Each
// result is checked for its Id, namespace, element order and signature, and then validated again
// outside GerarXML.
TEST_F(S1000Test, EachOperationSignsValidatesAndVerifies)
{
    struct Caso {
        const char* nome;
        TModoLancamento modo;
        bool novaValidade;
        // Expected children of the operation element, in document order.
        QStringList filhosDaOperacao;
    } casos[] = {
        {"inclusão", mlInclusao, false, {"idePeriodo", "infoCadastro"}},
        {"alteração", mlAlteracao, false, {"idePeriodo", "infoCadastro"}},
        {"alteração com nova validade", mlAlteracao, true, {"idePeriodo", "infoCadastro", "novaValidade"}},
        {"exclusão", mlExclusao, false, {"idePeriodo"}},
    };
    // The expected namespace is read from the schema file itself, so the test holds no copy of it.
    const QString ns = eventstest::targetNamespace(testsupport::officialSchemasFolder() +
                                                   QStringLiteral("/evtInfoEmpregador-v02_04_02.xsd"));
    // Stops here if the schema could not be read; otherwise an empty namespace could match an
    // empty result below.
    ASSERT_FALSE(ns.isEmpty());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TevtInfoEmpregador& e = novo(c.modo);
        // Merely calling novaValidade() creates the group, so the plain alteration must not reach
        // this line.
        if (c.novaValidade)
            e.infoEmpregador.novaValidade().IniValid = QStringLiteral("2026-03");
        // The preset must be replaced during generation: "1" would fail the pattern checked below.
        e.Id = QStringLiteral("1");  // as the export presets it

        // An exception ends the test, since nothing after it would make sense; a false result is
        // recorded and the checks go on.
        ASSERT_NO_THROW(EXPECT_TRUE(e.GerarXML()));
        const QByteArray xml = e.XML();
        EXPECT_FALSE(xml.startsWith("<?xml")) << "the event XML carries no declaration";
        // The Id has 36 characters: "ID", one digit 1 or 2 for the registration type, and 33 more
        // digits.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^ID[12]\\d{33}$")).match(e.Id).hasMatch()) << e.Id.toStdString();
        // The date and time start at 17, after "ID" (2), the type (1) and the registration padded
        // to 14 digits: 2 + 1 + 14 = 17. They take 14 digits, which leaves 5 at the end.
        EXPECT_TRUE(e.Id.mid(17, 14) == QStringLiteral("20260115102030")) << e.Id.toStdString();
        EXPECT_EQ(xpath(xml, kRaiz + QStringLiteral("/@Id")), QStringList{e.Id});
        EXPECT_EQ(eventstest::namespaceDaRaiz(xml), ns);
        EXPECT_EQ(componente.SSL().NameSpaceURI, ns);

        const QString op = c.modo == mlInclusao ? QStringLiteral("inclusao")
                           : c.modo == mlAlteracao ? QStringLiteral("alteracao")
                                                   : QStringLiteral("exclusao");
        // The whole list of children is compared, so a second operation element would fail as
        // well.
        EXPECT_EQ(filhos(xml, kInfo), QStringList{op});
        EXPECT_EQ(filhos(xml, kInfo + QStringLiteral("/e:") + op), c.filhosDaOperacao);
        EXPECT_EQ(filhos(xml, kRaiz), (QStringList{"ideEvento", "ideEmpregador", "infoEmpregador"}));
        EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial")), (QStringList{"evtInfoEmpregador", "Signature"}));
        // A list holding one empty string means exactly one Reference whose URI is empty, that is,
        // the signature covers the whole document. With no Reference the list would have no
        // entries.
        EXPECT_EQ(xpath(xml, QStringLiteral("//ds:Reference/@URI")), QStringList{QString()});
        // Only the first eight digits of the CNPJ are written, and the single match shows that
        // nrInsc appears nowhere else in the document.
        EXPECT_EQ(xpath(xml, QStringLiteral("//e:nrInsc")), QStringList{"11222333"});

        // Independent checks: the schema once more on the signed text, and xmlsec1.
        QString msg;
        EXPECT_TRUE(componente.SSL().Validar(e.XMLAssinado(),
                                             testsupport::officialSchemasFolder() +
                                                 QStringLiteral("/evtInfoEmpregador-v02_04_02.xsd"),
                                             msg))
            << msg.toStdString();
        // Checks the signature with an outside tool, so an error shared by the signing and
        // checking code of the library would still show.
        const eventstest::Verificacao v = eventstest::verificarComXmlSec1(e.XMLAssinado());
        EXPECT_TRUE(v.ok) << v.saida.toStdString();
    }
}

// Each case compares the full ordered list of child names under one node, so missing, extra and
// misplaced elements all fail. Most groups behind a getter appear once read; groups that are plain
// members depend on a key field.
TEST_F(S1000Test, PresenceOfTheOptionalGroups)
{
    const QString inc = kInfo + QStringLiteral("/e:inclusao");
    const QString cad = inc + QStringLiteral("/e:infoCadastro");
    const QString alt = kInfo + QStringLiteral("/e:alteracao");
    struct Caso {
        const char* nome;
        TModoLancamento modo;
        std::function<void(TevtInfoEmpregador&)> ajustar;
        QString caminho;       // children of this node ...
        QStringList esperado;  // ... are these elements
    } casos[] = {
        {"a filled infoCadastro is not written by an exclusion", mlExclusao, [](TevtInfoEmpregador&) {},
         kInfo + QStringLiteral("/e:exclusao"), {"idePeriodo"}},
        {"an alteration without reading novaValidade writes none", mlAlteracao, [](TevtInfoEmpregador&) {}, alt,
         {"idePeriodo", "infoCadastro"}},
        {"reading novaValidade once makes it appear", mlAlteracao,
         [](TevtInfoEmpregador& e) { (void)e.infoEmpregador.novaValidade(); }, alt,
         {"idePeriodo", "infoCadastro", "novaValidade"}},
        {"an inclusion never writes novaValidade", mlInclusao,
         [](TevtInfoEmpregador& e) { e.infoEmpregador.novaValidade().IniValid = QStringLiteral("2026-02"); }, inc,
         {"idePeriodo", "infoCadastro"}},
        {"unread optional groups and an empty nrSiafi write nothing, even with infoEnte filled", mlInclusao,
         [](TevtInfoEmpregador& e) {
             // InfoOp is a plain member, so filling part of it does not count as reading an
             // optional group. Without nrSiafi no infoOP is written, and nmEnte is lost with it.
             e.infoEmpregador.infoCadastro().InfoOp.infoEnte.nmEnte = QStringLiteral("MUNICIPIO");
         },
         cad,
         {"nmRazao", "classTrib", "natJurid", "indCoop", "indConstr", "indDesFolha", "indOptRegEletron", "indEntEd",
          "indEtt", "contato", "softwareHouse", "infoComplementares"}},
        {"every group of infoCadastro in layout order", mlInclusao,
         [](TevtInfoEmpregador& e) {
             TInfoCadastro& c = e.infoEmpregador.infoCadastro();
             // Left empty, as in the case above, nrRegEtt is not written; filled, it comes right
             // after indEtt.
             c.nrRegEtt = QStringLiteral("123");
             (void)c.DadosIsencao();
             c.InfoOp.nrSiafi = QStringLiteral("123456");
             (void)c.InfoOrgInternacional();
         },
         cad,
         {"nmRazao", "classTrib", "natJurid", "indCoop", "indConstr", "indDesFolha", "indOptRegEletron", "indEntEd",
          "indEtt", "nrRegEtt", "dadosIsencao", "contato", "infoOP", "infoOrgInternacional", "softwareHouse",
          "infoComplementares"}},
        {"infoOP keyed on nrSiafi, infoEFR on ideEFR, infoEnte on nmEnte", mlInclusao,
         [](TevtInfoEmpregador& e) {
             TInfoOP& op = e.infoEmpregador.infoCadastro().InfoOp;
             op.nrSiafi = QStringLiteral("123456");
             op.infoEFR.cnpjEFR = QStringLiteral("11222333000181");  // ideEFR never set: no infoEFR
             op.infoEnte.nmEnte = QStringLiteral("MUNICIPIO");
         },
         cad + QStringLiteral("/e:infoOP"), {"nrSiafi", "infoEnte"}},
        {"ideEFR S without a CNPJ writes infoEFR with ideEFR alone", mlInclusao,
         [](TevtInfoEmpregador& e) {
             TInfoOP& op = e.infoEmpregador.infoCadastro().InfoOp;
             op.nrSiafi = QStringLiteral("123456");
             // Being set is enough for the group to appear; the missing CNPJ only drops its own
             // element.
             op.infoEFR.ideEFR = tpSim;
         },
         cad + QStringLiteral("/e:infoOP/e:infoEFR"), {"ideEFR"}},
        {"ideEFR N with a CNPJ writes both", mlInclusao,
         [](TevtInfoEmpregador& e) {
             TInfoOP& op = e.infoEmpregador.infoCadastro().InfoOp;
             op.nrSiafi = QStringLiteral("123456");
             // N is a value that was set, unlike the ideEFR never touched two cases above, so the
             // group is written for N as well as for S.
             op.infoEFR.ideEFR = tpNao;
             op.infoEFR.cnpjEFR = QStringLiteral("11222333000181");
         },
         cad + QStringLiteral("/e:infoOP/e:infoEFR"), {"ideEFR", "cnpjEFR"}},
        {"dadosIsencao without DtDou and DtProtRenov writes neither", mlInclusao,
         [](TevtInfoEmpregador& e) {
             // The standard filling never reads DadosIsencao, so the group starts out fresh here.
             // DtProtRenov and DtDou stay unset and are the only two of its six elements left out.
             TDadosIsencao& d = e.infoEmpregador.infoCadastro().DadosIsencao();
             d.IdeMinLei = QStringLiteral("MIN");
             d.NrCertif = QStringLiteral("123");
             d.DtEmisCertif = TDateTime::fromDate(QDate(2025, 1, 2));
             d.DtVencCertif = TDateTime::fromDate(QDate(2027, 1, 2));
         },
         cad + QStringLiteral("/e:dadosIsencao"), {"ideMinLei", "nrCertif", "dtEmisCertif", "dtVencCertif"}},
        {"dadosIsencao with every date set", mlInclusao,
         [](TevtInfoEmpregador& e) {
             TDadosIsencao& d = e.infoEmpregador.infoCadastro().DadosIsencao();
             // Only the two optional dates are set here. The other four elements are expected all
             // the same, so they are written even when the case gives them no value; dtProtRenov
             // comes before dtDou.
             d.DtProtRenov = TDateTime::fromDate(QDate(2025, 3, 4));
             d.DtDou = TDateTime::fromDate(QDate(2025, 5, 6));
         },
         cad + QStringLiteral("/e:dadosIsencao"),
         {"ideMinLei", "nrCertif", "dtEmisCertif", "dtVencCertif", "dtProtRenov", "dtDou"}},
        {"situacaoPJ and situacaoPF only after being read, PJ first", mlInclusao,
         [](TevtInfoEmpregador& e) {
             // Only SituacaoPF is read here; situacaoPJ appears because the standard filling has
             // already read it. The natural person test has to undo that.
             e.infoEmpregador.infoCadastro().InfoComplementares.SituacaoPF().IndSitPF = isPFEncerrEspolio;
         },
         cad + QStringLiteral("/e:infoComplementares"), {"situacaoPJ", "situacaoPF"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Builds a new component and event for every case, so a group read in one case cannot show
        // up in the next.
        const QByteArray xml = textoSemAssinar(c.ajustar, c.modo);
        EXPECT_EQ(filhos(xml, c.caminho), c.esperado);
    }
    // Values: dates as year-month-day, codes of the enumerations.
    const QByteArray xml = textoSemAssinar([](TevtInfoEmpregador& e) {
        TDadosIsencao& d = e.infoEmpregador.infoCadastro().DadosIsencao();
        d.DtDou = TDateTime::fromDate(QDate(2025, 5, 6));
        e.infoEmpregador.infoCadastro().InfoComplementares.SituacaoPF().IndSitPF = isPFEncerrEspolio;
    });
    EXPECT_EQ(xpath(xml, cad + QStringLiteral("/e:dadosIsencao/e:dtDou")), QStringList{"2025-05-06"});
    // The 0 is situacaoPJ as left by the standard filling, and the 1 is isPFEncerrEspolio, in that
    // order because PJ is written first.
    EXPECT_EQ(xpath(xml, cad + QStringLiteral("/e:infoComplementares/*/*")), (QStringList{"0", "1"}));
    EXPECT_EQ(xpath(xml, cad + QStringLiteral("/e:classTrib")), QStringList{"99"});
}

TEST_F(S1000Test, MoreThan99SoftwareHousesAreAllWrittenWithOneAlert)
{
    eventstest::TComponenteTeste semCertificado(false);
    TevtInfoEmpregador& e = semCertificado.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
    preencherS1000(e, mlInclusao);
    // Adds 99 entries, for i from 1 to 99, to the one from the standard filling: 100 in all, one
    // more than the limit of 99.
    for (int i = 1; i < 100; ++i)
        e.infoEmpregador.infoCadastro().SoftwareHouse.Add().NmRazao = QStringLiteral("SH %1").arg(i);
    EXPECT_THROW(e.GerarXML(), std::exception);
    // Counts opening tags in the raw text. All 100 must be there: passing the limit raises an
    // alert but cuts nothing off.
    EXPECT_EQ(e.Gerador().ArquivoFormatoXML.count(QStringLiteral("<softwareHouse>")), 100);
    EXPECT_EQ(e.Gerador().ListaDeAlertas.filter(QStringLiteral("Lista de Software House")).size(), 1);
    EXPECT_TRUE(e.Gerador().ListaDeAlertas.filter(QStringLiteral("Lista de Software House"))
                    .first()
                    .contains(QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 99")));
}

// Selecting 2.4.01 changes the namespace and the schema file that is looked for. As that schema is
// not there, generation must fail at validation, with the signed text still available afterwards.
TEST_F(S1000Test, Layout2401IsWrittenInItsOwnNamespaceAndLooksForItsOwnSchema)
{
    componente.Configuracoes().Geral().VersaoDF = ve02_04_01;
    TevtInfoEmpregador& e = novo(mlInclusao);
    // A try block instead of EXPECT_THROW, because the message itself is checked. FAIL returns
    // from the test if nothing is thrown.
    try {
        e.GerarXML();
        FAIL() << "no 2.4.01 schema exists";
    } catch (const std::exception& ex) {
        const QString msg = QString::fromUtf8(ex.what());
        // The message opens with the generated Id of the event, then a line break and a space, so
        // a user can tell which event of a batch failed.
        EXPECT_TRUE(msg.startsWith(QStringLiteral("ID: ") + e.Id + QStringLiteral("\r\n "))) << msg.toStdString();
        EXPECT_TRUE(msg.contains(QStringLiteral("evtInfoEmpregador-v02_04_01.xsd"))) << msg.toStdString();
    }
    // Signed, but not validated: the text is the 2.4.02 one in the 2.4.01 namespace.
    EXPECT_EQ(e.VersaoDF(), ve02_04_01);
    // Signing comes before validation and its result is kept when validation throws, so it can
    // still be read here.
    const QByteArray v01 = e.XMLAssinado();
    EXPECT_EQ(eventstest::namespaceDaRaiz(v01),
              QStringLiteral("http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/v02_04_01"));
    EXPECT_EQ(filhos(v01, kInfo + QStringLiteral("/e:inclusao/e:infoCadastro")),
              (QStringList{"nmRazao", "classTrib", "natJurid", "indCoop", "indConstr", "indDesFolha",
                           "indOptRegEletron", "indEntEd", "indEtt", "contato", "softwareHouse",
                           "infoComplementares"}));
    EXPECT_TRUE(eventstest::verificarComXmlSec1(v01).ok);
}

// With a natural person as employer, natJurid, indCoop, indConstr and indEntEd disappear from
// infoCadastro, compared with the list expected for a company.
TEST_F(S1000Test, NaturalPersonEmployerWritesNoneOfTheLegalPersonFields)
{
    // This setting is separate from the event's TpInsc below; the test sets both so that they
    // agree.
    componente.Configuracoes().Geral().TipoEmpregador = tePessoaFisica;
    TevtInfoEmpregador& e = novo(mlInclusao);
    e.ideEmpregador.TpInsc = tiCPF;
    e.ideEmpregador.NrInsc = QStringLiteral("12345678909");
    e.infoEmpregador.infoCadastro().ClassTrib = ct21;
    // Replaces the group with a new one to drop the situacaoPJ that the standard filling created;
    // a group once read cannot be unread through its getter.
    e.infoEmpregador.infoCadastro().InfoComplementares = TInfoComplementares();
    e.infoEmpregador.infoCadastro().InfoComplementares.SituacaoPF().IndSitPF = isPFSitNormal;

    ASSERT_NO_THROW(e.GerarXML());
    const QByteArray xml = e.XML();
    EXPECT_EQ(filhos(xml, kInfo + QStringLiteral("/e:inclusao/e:infoCadastro")),
              (QStringList{"nmRazao", "classTrib", "indDesFolha", "indOptRegEletron", "indEtt", "contato",
                           "softwareHouse", "infoComplementares"}));
    // A CPF is written with all its 11 digits, whereas a CNPJ is cut to eight.
    EXPECT_EQ(xpath(xml, QStringLiteral("//e:ideEmpregador/e:nrInsc")), QStringList{"12345678909"});
    // Type 2 for a CPF, then 12345678909 filled with zeros on the right to 14 digits:
    // 12345678909000.
    EXPECT_TRUE(e.Id.startsWith(QStringLiteral("ID212345678909000"))) << e.Id.toStdString();
}

// The signer must tell the real Id attribute from field content, so the text carries ID= once with
// quotes and once without.
TEST_F(S1000Test, FieldTextThatLooksLikeAnIdAttributeDoesNotDisturbSigning)
{
    TevtInfoEmpregador& e = novo(mlInclusao);
    e.infoEmpregador.infoCadastro().NmRazao = QStringLiteral("EMPRESA ID=\"X\" LTDA");
    e.infoEmpregador.infoCadastro().Contato.NmCtt = QStringLiteral("ID=7 SILVA");
    ASSERT_NO_THROW(e.GerarXML());
    // The reference must stay empty as in any other event and not pick up X or 7 from the text.
    EXPECT_EQ(xpath(e.XML(), QStringLiteral("//ds:Reference/@URI")), QStringList{QString()});
    EXPECT_TRUE(eventstest::verificarComXmlSec1(e.XMLAssinado()).ok);
}

TEST_F(S1000Test, GeneratingMakesOnlyTheGroupThatItsWriterReads)
{
    // An alteration whose builder read none of the groups made on first read.
    eventstest::TComponenteTeste semCertificado(false);
    // The standard filling is avoided because it reads infoCadastro and situacaoPJ itself, which
    // would hide what the writer creates.
    TevtInfoEmpregador& e = semCertificado.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
    e.ModoLancamento = mlAlteracao;
    e.ideEmpregador.NrInsc = QStringLiteral("11222333000181");
    EXPECT_THROW(e.GerarXML(), std::exception);  // stops at signing, after writing
    // From here on the event is inspected through a const reference and through methods that tell
    // whether a group exists without creating it, so the checks do not alter what they measure.
    const TInfoEmpregador& info = e.infoEmpregador;
    // Must be an ASSERT, since the pointer from infoCadastroExistente is dereferenced two lines
    // below.
    ASSERT_TRUE(info.infoCadastroInst());  // its writer reads it through the getter
    EXPECT_FALSE(info.novaValidadeInst());
    const TInfoCadastro& c = *info.infoCadastroExistente();
    // If the writer used the creating getters to test for these groups, they would exist now and a
    // later generation of the same event could write them.
    EXPECT_FALSE(c.dadosIsencaoInst() || c.infoOrgInternacionalInst());
    EXPECT_FALSE(c.InfoComplementares.situacaoPJInst() || c.InfoComplementares.situacaoPFInst());
}
