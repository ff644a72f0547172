// The worker and bond writers against the official schemas: an admission's
// body (kind 2) and a registration change's dadosTrabalhador (kind 1) over a
// table of workers, signed and verified; the kind-dependent fields; and the
// lists that outgrow the layout.
#include "ComponenteTeste.h"
#include "TrabalhadorTeste.h"
#include "XmlTeste.h"
#include "platform/Clock.h"
#include "support/QtPrint.h"

#include <QDateTime>
#include <functional>

#include <gtest/gtest.h>

using namespace esocial;
using eventstest::filhos;
using eventstest::xpath;

namespace {

// The helpers bind the prefix e to the namespace of whichever root they parse, so the same prefix
// works for both events although their paths differ.
const QString kTrab = QStringLiteral("/e:eSocial/e:evtAdmissao/e:trabalhador");
const QString kVinc = QStringLiteral("/e:eSocial/e:evtAdmissao/e:vinculo");
const QString kDados = QStringLiteral("/e:eSocial/e:evtAltCadastral/e:alteracao/e:dadosTrabalhador");

QString schema(const char* nome) { return testsupport::officialSchemasFolder() + u'/' + QLatin1String(nome); }

// Freezes the time at 10:20:30 on 15 January 2026, so whatever the events take from the clock is
// the same in every run.
class TrabalhadorVinculoTest : public ::testing::Test {
protected:
    void SetUp() override { plat::Clock::setFixed(QDateTime(QDate(2026, 1, 15), QTime(10, 20, 30))); }
    // Runs even when an ASSERT ends the test early, so the fixed time can't leak into later tests
    // of the same process.
    void TearDown() override { plat::Clock::reset(); }
};

// Appends n children to whatever is already in the list, named from "Filho 0" to "Filho n-1". They
// get no CPF.
void dependentes(TTrabalhador& t, int n)
{
    for (int i = 0; i < n; ++i) {
        TDependenteCollectionItem& d = t.Dependente.Add();
        d.tpDep = tdFilhoOuEnteado;
        d.nmDep = QStringLiteral("Filho %1").arg(i);
        d.dtNascto = eventstest::dia(2010, 1, 1);
        d.depIRRF = d.depSF = d.incTrab = tpNao;
    }
}

}  // namespace

// Each row fills an admission and a registration change with the same function, then compares both
// documents with one list of expected names.
TEST_F(TrabalhadorVinculoTest, WorkersValidateAsAdmissionAndAsRegistrationChange)
{
    using Preencher = std::function<void(TTrabalhador&, TVinculo&)>;
    struct Caso {
        const char* nome;
        Preencher preencher;
        bool valido;                 // the official schemas accept it
        // Written as kind 2 produces it; the kind 1 list is derived from it further down. In a row
        // with valido false neither list is compared.
        QStringList filhosTrabalhador;
        QStringList filhosRegime;
    } casos[] = {
        {"CLT with every group", eventstest::trabalhadorCompleto, true,
         {"cpfTrab", "nisTrab", "nmTrab", "sexo", "racaCor", "estCiv", "grauInstr", "indPriEmpr", "nmSoc", "nascimento",
          "documentos", "endereco", "trabEstrangeiro", "infoDeficiencia", "dependente", "dependente", "aposentadoria",
          "contato"},
         {"infoCeletista"}},
        {"statutory", eventstest::estatutario, true,
         {"cpfTrab", "nisTrab", "nmTrab", "sexo", "racaCor", "grauInstr", "indPriEmpr", "nascimento", "documentos",
          "endereco", "contato"},
         {"infoEstatutario"}},
        {"address abroad", eventstest::noExterior, true,
         {"cpfTrab", "nisTrab", "nmTrab", "sexo", "racaCor", "grauInstr", "indPriEmpr", "nascimento", "documentos",
          "endereco", "contato"},
         {"infoCeletista"}},
        {"no documents", [](TTrabalhador& t, TVinculo& v) {
             // Nothing is set under Documentos or Contato, yet both elements are in the expected
             // list: the writer emits these two groups even when empty.
             eventstest::trabalhadorBasico(t);
             eventstest::vinculoBasico(v);
         },
         true,
         {"cpfTrab", "nisTrab", "nmTrab", "sexo", "racaCor", "grauInstr", "indPriEmpr", "nascimento", "documentos",
          "endereco", "contato"},
         {"infoCeletista"}},
        {"100 dependants: all written, refused by the schema", [](TTrabalhador& t, TVinculo& v) {
             eventstest::trabalhadorBasico(t);
             eventstest::vinculoBasico(v);
             dependentes(t, 100);
         },
         false, {}, {"infoCeletista"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        eventstest::TComponenteTeste comp;

        eventstest::TEventoAdmissaoTeste adm(comp);
        eventstest::cabecalho(adm);
        c.preencher(adm.trabalhador, adm.vinculo);
        eventstest::TEventoAltCadastralTeste alt(comp);
        eventstest::cabecalho(alt);
        // The fillers take a worker and a bond, but this event has no bond, so the second argument
        // is filled and dropped.
        TVinculo semUso;
        c.preencher(alt.trabalhador, semUso);

        if (!c.valido) {
            // The body is generated before the schema refuses it, which is why the generator's
            // text and alerts can still be examined after the exception.
            EXPECT_THROW(adm.GerarXML(), std::exception);
            EXPECT_THROW(alt.GerarXML(), std::exception);
            for (const dfe::TGerador* g : {&adm.Gerador(), &alt.Gerador()}) {
                // Counting opening tags proves the list was not cut at the layout's limit. The
                // single alert below shows that the excess is reported once for the list, not once
                // per entry.
                EXPECT_EQ(g->ArquivoFormatoXML.count(QStringLiteral("<dependente>")), 100);
                EXPECT_EQ(g->ListaDeAlertas.filter(QStringLiteral("Lista de Dependentes")).size(), 1);
            }
            continue;
        }
        // ASSERT rather than EXPECT: everything below needs a finished document. A failure here
        // also ends the remaining rows.
        ASSERT_NO_THROW(adm.GerarXML());
        ASSERT_NO_THROW(alt.GerarXML());
        // The casts give both list elements one pointer type. The comparison with &adm inside the
        // loop then picks the schema.
        for (const TeSocialEvento* e : {static_cast<TeSocialEvento*>(&adm), static_cast<TeSocialEvento*>(&alt)}) {
            QString msg;
            EXPECT_TRUE(comp.SSL().Validar(e->XMLAssinado(),
                                           schema(e == &adm ? "evtAdmissao-v02_04_02.xsd"
                                                            : "evtAltCadastral-v02_04_02.xsd"),
                                           msg))
                << msg.toStdString();
            // A second opinion on the signature from the external xmlsec1 tool; the schema check
            // above says nothing about whether the signature verifies.
            const eventstest::Verificacao v = eventstest::verificarComXmlSec1(e->XMLAssinado());
            EXPECT_TRUE(v.ok) << v.saida.toStdString();
        }
        // filhos returns direct children in document order, so one comparison covers missing,
        // extra and misplaced elements.
        EXPECT_EQ(filhos(adm.XML(), kTrab), c.filhosTrabalhador);
        EXPECT_EQ(filhos(adm.XML(), kVinc + QStringLiteral("/e:infoRegimeTrab")), c.filhosRegime);
        // Kind 1 carries neither the CPF (it sits in ideTrabalhador) nor the first-job flag.
        QStringList dados = c.filhosTrabalhador;
        // For the statutory worker the eleven expected names become nine, starting at nisTrab. The
        // work is done on a copy because the row is const.
        dados.removeAll(QStringLiteral("cpfTrab"));
        dados.removeAll(QStringLiteral("indPriEmpr"));
        EXPECT_EQ(filhos(alt.XML(), kDados), dados);
    }
}

// One fully filled admission is generated once and then queried many times, first for the order of
// the children and then for single values.
TEST_F(TrabalhadorVinculoTest, EveryGroupOfTheBondInLayoutOrderWithItsCodes)
{
    eventstest::TComponenteTeste comp;
    eventstest::TEventoAdmissaoTeste adm(comp);
    eventstest::cabecalho(adm);
    eventstest::trabalhadorCompleto(adm.trabalhador, adm.vinculo);
    ASSERT_NO_THROW(adm.GerarXML());
    const QByteArray xml = adm.XML();

    const QString ct = kVinc + QStringLiteral("/e:infoRegimeTrab/e:infoCeletista");
    const QString ic = kVinc + QStringLiteral("/e:infoContrato");
    // tpRegJor is expected under infoCeletista although trabalhadorCompleto doesn't set it, so it
    // is written from the member's initial value.
    struct Caso {
        QString caminho;
        QStringList esperado;
    } casos[] = {
        {kVinc, {"matricula", "tpRegTrab", "tpRegPrev", "nrRecInfPrelim", "cadIni", "infoRegimeTrab", "infoContrato",
                 "sucessaoVinc", "transfDom", "afastamento", "desligamento"}},
        {ct, {"dtAdm", "tpAdmissao", "indAdmissao", "tpRegJor", "natAtividade", "dtBase", "cnpjSindCategProf", "FGTS",
              "trabTemporario", "aprend"}},
        {ct + QStringLiteral("/e:trabTemporario"),
         {"hipLeg", "justContr", "tpInclContr", "ideTomadorServ", "ideTrabSubstituido"}},
        {ct + QStringLiteral("/e:trabTemporario/e:ideTomadorServ"), {"tpInsc", "nrInsc", "ideEstabVinc"}},
        {ic, {"codCargo", "codFuncao", "codCateg", "codCarreira", "dtIngrCarr", "remuneracao", "duracao",
              "localTrabalho", "horContratual", "filiacaoSindical", "alvaraJudicial", "observacoes"}},
        {ic + QStringLiteral("/e:remuneracao"), {"vrSalFx", "undSalFixo", "dscSalVar"}},
        {ic + QStringLiteral("/e:duracao"), {"tpContr", "dtTerm", "clauAssec"}},
        {ic + QStringLiteral("/e:localTrabalho"), {"localTrabGeral", "localTrabDom"}},
        {ic + QStringLiteral("/e:horContratual"), {"qtdHrsSem", "tpJornada", "dscTpJorn", "tmpParc", "horario"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        EXPECT_EQ(filhos(xml, c.caminho), c.esperado);
    }
    // Values: codes of the enumerations, money with two places, dates, month of the base date.
    struct Valor {
        // Typical paths from filler to text: dtBase 5 stays "5" without padding,
        // mtvAcidenteDoencaNaoTrabalho becomes "03", and sfNaoaplicavel becomes "7".
        QString caminho;
        QString esperado;
    } valores[] = {
        {ic + QStringLiteral("/e:remuneracao/e:vrSalFx"), "2500.50"},
        {ic + QStringLiteral("/e:remuneracao/e:undSalFixo"), "7"},
        {ic + QStringLiteral("/e:horContratual/e:qtdHrsSem"), "44.00"},
        {ic + QStringLiteral("/e:horContratual/e:tpJornada"), "9"},
        {ct + QStringLiteral("/e:dtBase"), "5"},
        {ct + QStringLiteral("/e:FGTS/e:dtOpcFGTS"), "2026-01-05"},
        {kVinc + QStringLiteral("/e:afastamento/e:codMotAfast"), "03"},
        {kTrab + QStringLiteral("/e:documentos/e:CNH/e:categoriaCnh"), "AB"},
        {kTrab + QStringLiteral("/e:trabEstrangeiro/e:classTrabEstrang"), "04"},
        {kTrab + QStringLiteral("/e:endereco/e:brasil/e:codMunic"), "3550308"},
    };
    // Comparing with a list of one also fails when the path matches nothing or matches twice.
    for (const Valor& v : valores)
        EXPECT_EQ(xpath(xml, v.caminho), QStringList{v.esperado}) << v.caminho.toStdString();
}

TEST_F(TrabalhadorVinculoTest, RegistrationChangeUnderLayout2401LeavesOutTheBirth)
{
    eventstest::TComponenteTeste comp(false);
    // Has to be set before generation, since the version decides which fields are written.
    comp.Configuracoes().Geral().VersaoDF = ve02_04_01;
    eventstest::TEventoAltCadastralTeste alt(comp);
    eventstest::cabecalho(alt);
    TVinculo semUso;
    eventstest::trabalhadorBasico(alt.trabalhador);
    EXPECT_THROW(alt.GerarXML(), std::exception);  // stops at signing
    // The exception comes after the body is complete, so the unsigned text is taken from the
    // generator instead of from XML().
    const QByteArray xml = alt.Gerador().ArquivoFormatoXML.toUtf8();
    // The same worker gives nine names in the first test; here there are eight, and nascimento is
    // the one that is gone.
    EXPECT_EQ(filhos(xml, kDados), (QStringList{"nisTrab", "nmTrab", "sexo", "racaCor", "grauInstr", "documentos",
                                                 "endereco", "contato"}));
}
