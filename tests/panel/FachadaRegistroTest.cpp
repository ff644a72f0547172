// The registry's facade with small controllers of the tests' own: the
// switch, the snapshot compared after a save, the combined employee path,
// the rule questions and their messages, and the errors shown instead of raised.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "foundation/routines/EsocialRoutines.h"
#include "panel/registry/PCPainelControle.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "platform/db/Query.h"

using namespace panel;
using paineltest::PainelDb;

namespace {

// A pay-item controller: the snapshot is the pay items from the key record's
// code on; an alteration passes the rule questions and writes the generic row.
class TControllerRubrica : public TPCBaseController {
public:
    using TPCBaseController::TPCBaseController;
    TEsocialTabelas Tabela() const override { return TEsocialTabelas::S1010; }

    // One query serves both the snapshot and the comparison, so columns and row order always
    // match. Starting at code 400 it returns 400, 510, 520, 552 and the codes above, which is why
    // a new item 999 or a deleted 552 counts as a change. Columns left out of the select are not
    // noticed.
    std::unique_ptr<db::Query> consulta(const TPCDados& dados)
    {
        auto q = FDao->CriarQuery(QStringLiteral("Select Codig_Even, Descr_Even, Iinss_Even, Perce_Even From TabFpEven "
                                                 "Where Codig_Even >= :Codigo Order By Codig_Even"));
        // The parameter has to be bound before the query is opened. The caller receives the query
        // already open and owns it.
        q->param(QStringLiteral("Codigo")).setInteger(dados.Esocial.S1010.Codig_Even);
        q->open();
        return q;
    }
    // Slot 0 is the slot fVerificarSeHouveAlteracao compares with, so both must use the same
    // number. The query is a temporary that is gone at the end of this statement.
    void GuardarDadosIniciais(TPCDados& dados) override { pGuardarInstantaneo(0, *consulta(dados)); }
    bool fVerificarSeHouveAlteracao(TPCDados& dados) override
    {
        auto q = consulta(dados);
        // An empty result is answered with "not changed" before any comparison. Otherwise
        // fComparar is true when the rows differ from the snapshot in slot 0.
        return !q->eof() && fComparar(0, *q);
    }
    bool RegistrarOperacao(TPCDados& dados, TPcOperacao operacao) override
    {
        // The question also shows the message that explains a refusal, so the caller only passes
        // the false on. It must come before the write.
        if (!fPodeContinuarOperacao(dados, Tabela(), operacao))
            return false;
        // The operation matters only to the rule question above; the row is written by the same
        // call whichever operation was asked for.
        return FDao->RegistrarAlteracaoPadrao(dados);
    }
};

// A controller that answers a fixed comparison and does nothing else.
template <TEsocialTabelas Tab>
class TControllerFixo : public TPCBaseController {
public:
    using TPCBaseController::TPCBaseController;
    TEsocialTabelas Tabela() const override { return Tab; }
    bool fVerificarSeHouveAlteracao(TPCDados&) override { return mudou(); }
    // The static sits in a member of a class template, so each table has its own flag, shared by
    // all controllers of that table. Tests need this because the facade gets its controllers from
    // the factory and they cannot be reached directly. A flag keeps its value until it is set
    // again.
    static bool& mudou()
    {
        static bool valor = false;
        return valor;
    }
};

// One call of the operation dialog, as the facade made it.
struct TChamadaTela {
    TEsocialTabelas tabela;
    TPcOperacao operacao;
};

class FachadaRegistro : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory's registrations are shared by the whole program, so they are made for each
        // test here and taken back in TearDown. Tables not registered here, such as S1020 and
        // S1070, serve as the unknown ones.
        TPCTabelasControllerFactory::Registrar(TEsocialTabelas::S1010,
                                               [](TConexao* c) { return std::make_unique<TControllerRubrica>(c); });
        TPCTabelasControllerFactory::Registrar(TEsocialTabelas::S2205, [](TConexao* c) {
            return std::make_unique<TControllerFixo<TEsocialTabelas::S2205>>(c);
        });
        TPCTabelasControllerFactory::Registrar(TEsocialTabelas::S2206, [](TConexao* c) {
            return std::make_unique<TControllerFixo<TEsocialTabelas::S2206>>(c);
        });
        TPCTabelasControllerFactory::Registrar(TEsocialTabelas::S2306, [](TConexao* c) {
            return std::make_unique<TControllerFixo<TEsocialTabelas::S2306>>(c);
        });
        // This controller does not override RegistrarOperacao, so a registration for S1200 ends in
        // the base class, which is what the error test relies on.
        TPCTabelasControllerFactory::Registrar(TEsocialTabelas::S1200, [](TConexao* c) {
            return std::make_unique<TControllerFixo<TEsocialTabelas::S1200>>(c);
        });
        // The operation dialog: records the call and writes through a controller of its own.
        TPCPainelControle::pRegistrarExibirTela([this](TEsocialTabelas t, TPCDados& d, TPcOperacao op, TConexao* c) {
            chamadas.push_back({t, op});
            // The employee events are only recorded and answered with true; no row is written for
            // them.
            if (t != TEsocialTabelas::S1010)
                return true;
            d.Esocial.Tabela = t;
            // A new controller without a snapshot is enough here, because the rule question and
            // the write do not look at the one taken earlier.
            return TControllerRubrica(c).RegistrarOperacao(d, op);
        });
        // Both the rows of the snapshot and the pay item whose changes are tested start from this
        // code.
        dados.Esocial.S1010.Codig_Even = 400;
        // The key values of the row to be written. Seque is left alone here; the test that writes
        // rows sets it itself.
        auto& c = dados.Esocial.ChavesPrimariasSequencia;
        c.Empre = 1;
        c.Codig = 400;
        c.Compe = QStringLiteral("201811");
        c.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    }
    void TearDown() override
    {
        // The dialog function holds a pointer to this fixture, so it has to be removed before the
        // fixture is destroyed.
        TPCPainelControle::pRegistrarExibirTela({});
        // Goes over the full list of tables, so a controller registered by a single test would be
        // removed as well.
        for (TEsocialTabelas t : fTodasTabelas())
            TPCTabelasControllerFactory::Registrar(t, {});
    }
    int linhas() { return base.count(QStringLiteral("Select Count(*) From TabFp1010")); }

    PainelDb base;
    TPCDados dados;
    std::vector<TChamadaTela> chamadas;
};

}  // namespace

TEST_F(FachadaRegistro, SwitchedOffTheFacadeIsInert)
{
    // The switch is stored before each facade is built, here and in the two checks at the end.
    pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("0"));
    TPCPainelControle fachada(TPcSistema::sisEsocial, {TEsocialTabelas::S1010, TEsocialTabelas::S1020});
    EXPECT_FALSE(fachada.Habilitado());
    // Two tables were asked for and none gets a controller. With the switch on, S1020 would have
    // caused the factory's message, as S1070 does in the error test.
    EXPECT_EQ(fachada.Controladores(), 0);
    fachada.GuardarDadosIniciais(dados);
    // The record really changes after the snapshot call, so the false below comes from the switch
    // and not from equal data.
    base.exec(QStringLiteral("Update TabFpEven Set Descr_Even = 'OUTRA' Where Codig_Even = 400"));
    fachada.pPreencherLista(TEsocialTabelas::S1010, dados);
    EXPECT_FALSE(fachada.fVerificarSeHouveAlteracao(TEsocialTabelas::S1010, dados));
    EXPECT_FALSE(fachada.ContemRegistroNoBanco(TEsocialTabelas::S1010, dados));
    // Both forms are tried: the one that goes over the facade's tables and the one that names a
    // table.
    EXPECT_FALSE(fachada.fRegistrarDados(dados, TPcOperacao::opAlterar));
    EXPECT_FALSE(fachada.fRegistrarDados(TEsocialTabelas::S1010, dados, TPcOperacao::opInserir));
    EXPECT_FALSE(fachada.pExibirTela(TEsocialTabelas::S1010, dados, TPcOperacao::opInserir));
    // The head office is still answered while the facade is off.
    EXPECT_EQ(fachada.RetornaMatriz(2), 1);
    EXPECT_TRUE(chamadas.empty());
    EXPECT_EQ(linhas(), 0);
    // Not even the missing S-1020 controller is noticed.
    EXPECT_TRUE(base.mensagens().entries().isEmpty());

    // Any other stored value but "1" is off; "1" is on.
    pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("S"), QStringLiteral("0"));
    EXPECT_FALSE(TPCPainelControle(TPcSistema::sisEsocial, TEsocialTabelas::S1010).Habilitado());
    pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_TRUE(TPCPainelControle(TPcSistema::sisEsocial, TEsocialTabelas::S1010).Habilitado());
}

TEST_F(FachadaRegistro, AnAlterationOnlyWhenTheRecordChanged)
{
    struct Caso {
        const char* nome;
        const char* mudanca;  // nullptr: saved unchanged
        bool alterou;
    } casos[] = {
        {"unchanged", nullptr, false},
        {"trailing blanks only", "Update TabFpEven Set Descr_Even = Descr_Even || '   ' Where Codig_Even = 400", false},
        {"a text column", "Update TabFpEven Set Descr_Even = 'PLANO DE SAÚDE' Where Codig_Even = 400", true},
        {"a number to null", "Update TabFpEven Set Iinss_Even = Null Where Codig_Even = 400", true},
        {"a decimal column", "Update TabFpEven Set Perce_Even = 0.5 Where Codig_Even = 400", true},
        {"one row more", "Insert Into TabFpEven (Codig_Even, Descr_Even) Values (999, 'NOVA')", true},
        {"one row less", "Delete From TabFpEven Where Codig_Even = 552", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The facade is given no connection, so it is built after this base, whose changes it has
        // to see.
        PainelDb outra;
        TPCPainelControle fachada(TPcSistema::sisEsocial, TEsocialTabelas::S1010);
        // The snapshot must be taken before the change; taken afterwards, each case would compare
        // equal.
        fachada.GuardarDadosIniciais(dados);
        if (c.mudanca)
            outra.exec(QString::fromUtf8(c.mudanca));
        // The list belongs to the fixture and would otherwise still hold the calls of the earlier
        // cases.
        chamadas.clear();
        // Blanks added at the end of a text do not count as a difference, while a number turned to
        // null does, and so does a different number of rows.
        EXPECT_EQ(fachada.fVerificarSeHouveAlteracao(TEsocialTabelas::S1010, dados), c.alterou);
        // The result is ignored on purpose: without an insertion row the rule question refuses the
        // write. What counts is whether the dialog was reached, and that takes a changed record.
        fachada.fRegistrarDados(dados, TPcOperacao::opAlterar);
        EXPECT_EQ(chamadas.size(), c.alterou ? 1u : 0u);
        // The snapshot stays as loaded: a second save compares with it again.
        EXPECT_EQ(fachada.fVerificarSeHouveAlteracao(TEsocialTabelas::S1010, dados), c.alterou);
    }
}

TEST_F(FachadaRegistro, RuleQuestionsAndTheirMessages)
{
    const QString semInsercao = QStringLiteral(
        "Não foi possível adicionar a operação de \"ALTERAR\" na exportação da tabela \"S-1010\", \r\n"
        "pois não existe registro de \"INSERÇÃO\" com status \"FINALIZADO\", \"CONSULTAR\" ou \"AGUARDANDO\" \r\n"
        "na tabela \"S-1010\" no ambiente \"OFICIAL\" ");
    const QString emAberto = QStringLiteral(
        "Não foi possível adicionar a operação de \"ALTERAR\" na exportação da tabela \"S-1010\", \r\n"
        "pois existe uma operação de \"ALTERAR\" na tabela \"S-1010\" que ainda está em aberta no ambiente \"OFICIAL\" ");
    struct Caso {
        const char* nome;
        // "0,1,4" is an insertion (0) in environment 1 with status 4. An insertion counts with
        // status 2, 3 or 4 in the environment asked for, but not with 1. An earlier alteration
        // blocks a new one while its status is null or 1, and no longer with 4.
        QStringList linhas;  // (opera, ambiente, status) of rows of pay item 400, company 1
        QString mensagem;    // empty: the row is written
    } casos[] = {
        {"no insertion", {}, semInsercao},
        {"insertion still pending", {"0,0,1"}, semInsercao},
        {"insertion only in the other environment", {"0,1,4"}, semInsercao},
        {"insertion finished", {"0,0,4"}, QString()},
        {"insertion waiting, alteration finished", {"0,0,2", "1,0,4"}, QString()},
        {"alteration still open", {"0,0,3", "1,0,null"}, emAberto},
        {"alteration with an error", {"0,0,4", "1,0,1"}, emAberto},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PainelDb outra;
        // Counts up within a case so that two prepared rows of the same pay item get different
        // sequences.
        int seque = 0;
        for (const QString& l : c.linhas) {
            const QStringList v = l.split(u',');
            // The status stays text because it may be the word null, which goes into the statement
            // as it is.
            outra.linha1010(1, 400, seque++, v[0].toInt(), v[1].toInt(), v[2]);
        }
        const int antes = outra.count(QStringLiteral("Select Count(*) From TabFp1010"));
        TPCPainelControle fachada(TPcSistema::sisEsocial, TEsocialTabelas::S1010);
        fachada.GuardarDadosIniciais(dados);
        // Without a change after the snapshot the facade would not open the dialog, and the rule
        // questions would never be asked.
        outra.exec(QStringLiteral("Update TabFpEven Set Descr_Even = 'PLANO' Where Codig_Even = 400"));
        // Keeps the new row's key apart from the prepared rows, which use the sequences 0 and 1.
        dados.Esocial.ChavesPrimariasSequencia.Seque = 9;
        // The answer travels from the controller through the dialog function to the facade, so it
        // is true only if the row was written.
        const bool escreveu = fachada.fRegistrarDados(dados, TPcOperacao::opAlterar);
        EXPECT_EQ(escreveu, c.mensagem.isEmpty());
        EXPECT_EQ(outra.count(QStringLiteral("Select Count(*) From TabFp1010")), antes + (escreveu ? 1 : 0));
        EXPECT_EQ(outra.mensagens().texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }

    // The employee events look for the admission in S-2200; the environment is named in upper case.
    EXPECT_EQ(TPCBaseController::fMsgVerificaoSePodeContinuarOperacao(
                  false, false, {TEsocialTabelas::S2206, TPcOperacao::opExcluir, TTpAmbiente::tpHomologacao}),
              QStringLiteral("Não foi possível adicionar a operação de \"EXCLUIR\" na exportação da tabela \"S-2206\", \r\n"
                             "pois não existe registro de \"INSERÇÃO\" com status \"FINALIZADO\", \"CONSULTAR\" ou "
                             "\"AGUARDANDO\" \r\nna tabela \"S-2200\" no ambiente \"HOMOLOGAÇÃO\" "));
}

TEST_F(FachadaRegistro, EmployeeEventsGoTogetherToOneDialog)
{
    struct Caso {
        bool m2205, m2206, m2306;
    } casos[] = {{false, true, false}, {false, false, false}, {true, false, true}};
    for (const Caso& c : casos) {
        // The flags outlive a case, so all three are set each time.
        TControllerFixo<TEsocialTabelas::S2205>::mudou() = c.m2205;
        TControllerFixo<TEsocialTabelas::S2206>::mudou() = c.m2206;
        TControllerFixo<TEsocialTabelas::S2306>::mudou() = c.m2306;
        TPCPainelControle fachada(TPcSistema::sisEsocial,
                                  {TEsocialTabelas::S2205, TEsocialTabelas::S2206, TEsocialTabelas::S2306});
        chamadas.clear();
        // The facade is called with opInserir, yet the dialog receives opAlterar, and always under
        // S2205, even in the first case, where only S2206 changed.
        fachada.fRegistrarDados(dados, TPcOperacao::opInserir);
        // GerarRegistro tells the dialog which of the three events to write. S2206 goes from true
        // in the first case to false in the second, so a mark from an earlier save must be cleared
        // too.
        EXPECT_EQ(dados.Esocial.S2205.GerarRegistro, c.m2205);
        EXPECT_EQ(dados.Esocial.S2206.GerarRegistro, c.m2206);
        EXPECT_EQ(dados.Esocial.S2306.GerarRegistro, c.m2306);
        if (c.m2205 || c.m2206 || c.m2306) {
            ASSERT_EQ(chamadas.size(), 1u);
            EXPECT_EQ(chamadas[0].tabela, TEsocialTabelas::S2205);
            EXPECT_EQ(chamadas[0].operacao, TPcOperacao::opAlterar);
        } else {
            EXPECT_TRUE(chamadas.empty());
        }
    }
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST_F(FachadaRegistro, ErrorsAreShownNeverRaised)
{
    struct Caso {
        const char* nome;
        std::function<void(TPCPainelControle&, TPCDados&)> chamada;
        QString mensagem;
    } casos[] = {
        {"table without a controller in the facade, asked whether it changed",
         [](TPCPainelControle& f, TPCDados& d) { f.fVerificarSeHouveAlteracao(TEsocialTabelas::S1020, d); },
         QStringLiteral("Classe 1020 não encontrada!")},
        {"its list", [](TPCPainelControle& f, TPCDados& d) { f.pPreencherLista(TEsocialTabelas::S1030, d); },
         QStringLiteral("Classe 1030 não encontrada!")},
        {"its snapshot", [](TPCPainelControle& f, TPCDados& d) { f.GuardarDadosIniciais(TEsocialTabelas::S1020, d); },
         QStringLiteral("Tabela não inicializada no construtor")},
        {"registered at once", [](TPCPainelControle& f, TPCDados& d) {
             // Naming a table skips the comparison with the snapshot and goes straight to its
             // controller, which this facade does not have.
             f.fRegistrarDados(TEsocialTabelas::S2299, d, TPcOperacao::opInserir);
         },
         QStringLiteral("Tabela não inicializada no construtor")},
        {"an operation the controller lacks", [](TPCPainelControle& f, TPCDados& d) {
             f.fRegistrarDados(TEsocialTabelas::S1200, d, TPcOperacao::opInserir);
         },
         QStringLiteral("Método não implementado!")},
        {"its fan-out list", [](TPCPainelControle& f, TPCDados& d) { f.pPreencherLista(TEsocialTabelas::S1010, d); },
         QStringLiteral("Método não implementado!")},
    };
    // Only S1010 and S1200 are present, so S1020, S1030 and S2299 stand for missing tables. S1010
    // appears in the last case because its test controller has no fan-out list.
    TPCPainelControle fachada(TPcSistema::sisEsocial, {TEsocialTabelas::S1010, TEsocialTabelas::S1200});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // One facade serves all cases, so the log is emptied to leave exactly one message per
        // call.
        base.mensagens().clear();
        EXPECT_NO_THROW(c.chamada(fachada, dados));
        EXPECT_EQ(base.mensagens().texts(), QStringList{c.mensagem});
    }

    // A table the factory does not know is refused when the facade is made.
    base.mensagens().clear();
    // The constructor reports the unknown table and still completes; the message is the only sign
    // of it.
    TPCPainelControle semFabrica(TPcSistema::sisEsocial, TEsocialTabelas::S1070);
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("O Tipo S1070 não foi tratado na Factory!")});
    // The second system registers nothing.
    TPCPainelControle reinf(TPcSistema::sisReinf, TEsocialTabelas::S1010);
    EXPECT_FALSE(reinf.fRegistrarDados(dados, TPcOperacao::opInserir));
}

TEST_F(FachadaRegistro, EmployeeChangesLookForTheAdmissionOfTheWorker)
{
    struct Caso {
        const char* nome;
        const char* admissao;  // "empresa,filial,status" of the worker's S-2200 insertion row, or nullptr
        bool passa;
    } casos[] = {
        {"finished admission", "1,1,4", true},
        {"admission still with an error", "1,1,1", false},
        {"admission of another establishment", "1,2,4", false},
        {"no admission", nullptr, false},
    };
    TPCDados empregado;
    auto& c = empregado.Esocial.ChavesPrimariasSequencia;
    // Company, establishment and worker identify the admission. Competence and date are left
    // unset, and the row dated 2018-11-20 is found all the same.
    c.Empre = 1;
    c.Filia = 1;
    c.Codig = 7;
    // The controller is asked directly, without the facade. That it belongs to S1010 does not
    // matter, because the table is an argument of the question.
    TControllerRubrica controller(nullptr);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // This test keeps one base for all cases, so the admission of the case before has to go.
        base.exec(QStringLiteral("Delete From TabFp2200"));
        if (caso.admissao) {
            // "1,2,4" becomes company 1, establishment 2, status 4: a finished admission, but not
            // of the worker's establishment 1, so it is not accepted.
            const QStringList v = QString::fromLatin1(caso.admissao).split(u',');
            base.exec(QStringLiteral("Insert Into TabFp2200 (Empre_2200, Filia_2200, Codig_2200, Compe_2200, Dtope_2200, "
                                     "Opera_2200, Ambie_2200, Seque_2200, Statu_2200) Values (%1, %2, 7, '201811', "
                                     "Date '2018-11-20', 0, 0, 0, %3)")
                          .arg(v[0], v[1], v[2]));
        }
        // With false as the last argument a refusal shows no message, which is why the log is
        // still empty after three refusals.
        EXPECT_EQ(controller.fPodeContinuarOperacao(empregado, TEsocialTabelas::S2206, TPcOperacao::opAlterar, false),
                  caso.passa);
    }
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}
