// The worker events' rules on the demo database: the admission looked for
// before a change, open operations, the snapshots of personal data,
// dependants and contract by screen, the working-hours fan-out, and the rows
// the combined dialog writes.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "panel/dialogs/PCOperacaoDialogo.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PCRegraTabela.h"

using namespace panel;
using paineltest::PainelDb;

namespace {

// The fixture holds one demo database and one TPCDados. SetUp points six worker events at worker 1
// of company 1. A test then adds start rows with inicio, runs a rule from controller, and compares
// the stored rows and the recorded messages with what it expects.
class RegraTrabalhador : public paineltest::RegrasRegistradas {
protected:
    void SetUp() override
    {
        RegrasRegistradas::SetUp();
        // The six events are reached through their common base type, so one loop gives them the
        // same worker, screen and change date. The first three are the change events, the last
        // three the events that start a worker.
        for (TTelaDeFuncionario* f : {&dados.Esocial.S2205, &dados.Esocial.S2206, &dados.Esocial.S2306,
                                      &dados.Esocial.S2190, &dados.Esocial.S2200, &dados.Esocial.S2300}) {
            f->Matriz = 1;
            f->Empre_Func = QStringLiteral("1");
            f->Codig_Func = QStringLiteral("1");
            f->Tela = TTelasSistemaFolha::tlFuncionario;
            // The first test finds this date again as Dtalt 2018-11-15 and its month as Compe
            // 201811. The operation date expected in the same row, 2018-11-20, does not come from
            // here.
            f->DtAlt = TDateTime::fromDate(QDate(2018, 11, 15));
        }
    }
    // Each call builds a new controller that the caller owns. A test that stores a snapshot and
    // compares it later therefore keeps the returned object for both calls.
    std::unique_ptr<TPCBaseController> controller(TEsocialTabelas t)
    {
        return TPCTabelasControllerFactory::CreateFactory(t, nullptr);
    }
    // A start row (insertion) of worker 1 in a work table.
    void inicio(int tabela, int ambiente, const QString& status)
    {
        // The three change tables get a Dtalt column in the insert; for the start tables the extra
        // column and value are empty strings.
        const bool alteracao = tabela == 2205 || tabela == 2206 || tabela == 2306;
        // The status is put into the SQL as bare text, so "null" stores a null and "4" a number.
        // With table 2206, environment 0 and status "1" the values end in 0, 0, 0, 1, Date
        // '2018-10-01'. The month 201810 keeps these rows apart from those a rule writes for
        // 201811.
        base.exec(QStringLiteral("Insert Into TabFp%1 (Empre_%1, Filia_%1, Codig_%1, Compe_%1, Dtope_%1, Opera_%1, Ambie_%1, "
                                 "Seque_%1, Statu_%1%4) Values (1, 1, 1, '201810', Date '2018-10-01', 0, %2, 0, %3%5)")
                      .arg(tabela)
                      .arg(ambiente)
                      .arg(status, alteracao ? QStringLiteral(", Dtalt_%1").arg(tabela) : QString(),
                           alteracao ? QStringLiteral(", Date '2018-10-01'") : QString()));
    }

    // Declared before dados, so it is built first and destroyed last, and it already exists when
    // SetUp runs.
    PainelDb base;
    TPCDados dados;
};

// Compared as a whole with the recorded message, so the blanks before each line break and after
// the last quote are part of the expectation.
const QString semAdmissao2206 = QStringLiteral(
    "Não foi possível adicionar a operação de \"INSERIR\" na exportação da tabela \"S-2206\", \r\n"
    "pois não existe registro de \"INSERÇÃO\" com status \"FINALIZADO\", \"CONSULTAR\" ou \"AGUARDANDO\" \r\n"
    "na tabela \"S-2200\" no ambiente \"OFICIAL\" ");

}  // namespace

// The cases fix the rule for an insertion in a change table: the start row must be in the same
// environment with an accepted status (4 and 2 here, not 1 or null). An insertion already in the
// change table blocks with status 1 or 2, but not with 3.
TEST_F(RegraTrabalhador, ChangesNeedTheWorkersAdmission)
{
    struct Caso {
        const char* nome;
        TEsocialTabelas tabela;
        std::vector<std::tuple<int, int, QString>> linhas;  // (work table, environment, status) of worker 1
        // Drives three checks at once: the returned value, one more row or none, and no message or
        // exactly one.
        bool grava;
    } casos[] = {
        {"contract, admission finished", TEsocialTabelas::S2206, {{2200, 0, "4"}}, true},
        {"contract, admission with an error", TEsocialTabelas::S2206, {{2200, 0, "1"}}, false},
        {"contract, admission without status", TEsocialTabelas::S2206, {{2200, 0, "null"}}, false},
        {"contract, admission only in the other environment", TEsocialTabelas::S2206, {{2200, 1, "4"}}, false},
        {"personal data, admission waiting", TEsocialTabelas::S2205, {{2200, 0, "2"}}, true},
        {"personal data, an insertion still with an error", TEsocialTabelas::S2205, {{2200, 0, "4"}, {2205, 0, "1"}}, false},
        {"personal data, an insertion to consult does not block", TEsocialTabelas::S2205, {{2200, 0, "4"}, {2205, 0, "3"}}, true},
        {"without bond, started by S-2300", TEsocialTabelas::S2306, {{2300, 0, "4"}}, true},
        {"without bond, an insertion waiting blocks", TEsocialTabelas::S2306, {{2300, 0, "4"}, {2306, 0, "2"}}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PainelDb outra;
        for (const auto& [tabela, ambiente, status] : c.linhas)
            inicio(tabela, ambiente, status);
        const int n = fNumeroTabela(c.tabela);
        // Counted after the start rows are in, because some cases put a row into the change table
        // itself. The insertion with an error stays at 1 row, while the one to consult goes from 1
        // to 2.
        const int antes = outra.count(QStringLiteral("Select Count(*) From TabFp%1").arg(n));
        EXPECT_EQ(controller(c.tabela)->RegistrarOperacao(dados, TPcOperacao::opInserir), c.grava);
        EXPECT_EQ(outra.count(QStringLiteral("Select Count(*) From TabFp%1").arg(n)), antes + (c.grava ? 1 : 0));
        EXPECT_EQ(outra.mensagens().entries().size(), c.grava ? 0 : 1);
        if (c.grava) {
            // The filter on 201811 leaves out a row from inicio, which has the same operation 0
            // but month 201810.
            EXPECT_EQ(outra.scalar(QStringLiteral("Select Dtalt_%1 || '/' || Compe_%1 || '/' || Dtope_%1 From TabFp%1 "
                                                  "Where Opera_%1 = 0 And Compe_%1 = '201811'").arg(n)),
                      QStringLiteral("2018-11-15/201811/2018-11-20"));
        }
    }
    // No start row is added here, so the insertion is refused and the full text can be checked.
    // The refusal writes nothing, and the count at the end of the test relies on that.
    PainelDb outra;
    controller(TEsocialTabelas::S2206)->RegistrarOperacao(dados, TPcOperacao::opInserir);
    EXPECT_EQ(outra.mensagens().texts(), QStringList{semAdmissao2206});

    // An alteration is written without questions; an exclusion or cancellation writes nothing.
    dados.Esocial.Tabela = TEsocialTabelas::S2206;
    // The key of the operation to alter. No row with this key was inserted, and the alteration is
    // still expected to return true and to write its row.
    auto& k = dados.Esocial.ChavesPrimariasSequencia;
    k.Empre = k.Filia = k.Codig = 1;
    k.Compe = QStringLiteral("201811");
    k.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    auto contrato = controller(TEsocialTabelas::S2206);
    EXPECT_TRUE(contrato->RegistrarOperacao(dados, TPcOperacao::opAlterar));
    EXPECT_FALSE(contrato->RegistrarOperacao(dados, TPcOperacao::opCancelar));
    // The finished admission is added before the exclusion, so that its refusal cannot be put down
    // to a missing admission.
    inicio(2200, 0, QStringLiteral("4"));
    EXPECT_FALSE(contrato->RegistrarOperacao(dados, TPcOperacao::opExcluir));
    // The one row is the alteration's; the cancellation before and the exclusion after it left the
    // table as it was.
    EXPECT_EQ(outra.count(QStringLiteral("Select Count(*) From TabFp2206")), 1);
}

// A start event needs no earlier row, so nothing is prepared. The exclusion must not replace or
// remove the insertion: both stay in the table, told apart by operation 0 and 2, each with
// sequence 0.
TEST_F(RegraTrabalhador, StartEventsWriteAnExclusionAsANewRow)
{
    for (TEsocialTabelas t : {TEsocialTabelas::S2190, TEsocialTabelas::S2200, TEsocialTabelas::S2300}) {
        const int n = fNumeroTabela(t);
        SCOPED_TRACE(n);
        auto c = controller(t);
        EXPECT_TRUE(c->RegistrarOperacao(dados, TPcOperacao::opInserir));
        EXPECT_TRUE(c->RegistrarOperacao(dados, TPcOperacao::opExcluir));
        EXPECT_EQ(base.scalar(QStringLiteral("Select List(Opera_%1 || ':' || Seque_%1, ' ') From TabFp%1").arg(n)),
                  QStringLiteral("0:0 2:0"));
    }
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

// Each case stores the initial data, changes the database directly and asks the same controller
// whether anything differs. The cases that expect false matter as much as the others: they keep
// the comparison limited to the worker, the event's own fields and the screen that was open.
TEST_F(RegraTrabalhador, SnapshotsByScreen)
{
    struct Caso {
        const char* nome;
        TEsocialTabelas tabela;
        TTelasSistemaFolha tela;
        // SQL run between the snapshot and the comparison; null leaves the data untouched.
        const char* mudanca;
        bool alterou;
    } casos[] = {
        {"unchanged personal data", TEsocialTabelas::S2205, TTelasSistemaFolha::tlFuncionario, nullptr, false},
        {"a dependant removed", TEsocialTabelas::S2205, TTelasSistemaFolha::tlFuncionario,
         "Delete From TabFpDepe Where Empre_Depe = 1 And Funci_Depe = 1 And Itemd_Depe = 1", true},
        {"a dependant renamed", TEsocialTabelas::S2205, TTelasSistemaFolha::tlFuncionario,
         "Update TabFpDepe Set Nomed_Depe = 'OUTRO' Where Empre_Depe = 1 And Funci_Depe = 1 And Itemd_Depe = 2", true},
        {"a dependant of another worker", TEsocialTabelas::S2205, TTelasSistemaFolha::tlFuncionario,
         "Delete From TabFpDepe Where Funci_Depe <> 1", false},
        {"the phone", TEsocialTabelas::S2205, TTelasSistemaFolha::tlFuncionario,
         "Update TabFpFunc Set Notel_Func = '99999999' Where Empre_Func = 1 And Codig_Func = 1", true},
        {"the salary, from the employee screen", TEsocialTabelas::S2206, TTelasSistemaFolha::tlFuncionario,
         "Update TabFpFunc Set Salar_Func = Salar_Func + 1 Where Empre_Func = 1 And Codig_Func = 1", true},
        {"the phone is no contract change", TEsocialTabelas::S2206, TTelasSistemaFolha::tlFuncionario,
         "Update TabFpFunc Set Notel_Func = '99999999' Where Empre_Func = 1 And Codig_Func = 1", false},
        {"the salary, from a screen that is not the employee's", TEsocialTabelas::S2206, TTelasSistemaFolha::tlEmpresa,
         "Update TabFpFunc Set Salar_Func = Salar_Func + 1 Where Empre_Func = 1 And Codig_Func = 1", false},
        {"the schedule's hours", TEsocialTabelas::S2206, TTelasSistemaFolha::tlParametrosHorarios,
         "Delete From TabFpHorj Where Codig_Horj = 1 And Nodia_Horj = 1", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PainelDb outra;
        // The screen decides what a contract comparison looks at: the same salary update counts
        // from tlFuncionario and not from tlEmpresa.
        dados.Esocial.S2206.Tela = c.tela;
        // Matches the Codig_Horj = 1 of the case that deletes a day of the schedule.
        dados.Esocial.S2206.Codig_Horc = 1;
        auto regra = controller(c.tabela);
        // Has to run before the change, or both sides of the comparison would already contain it.
        regra->GuardarDadosIniciais(dados);
        if (c.mudanca)
            outra.exec(QString::fromUtf8(c.mudanca));
        EXPECT_EQ(regra->fVerificarSeHouveAlteracao(dados), c.alterou);
        // The comparison must not show a message; if it does, the texts are joined into the
        // failure output.
        EXPECT_TRUE(outra.mensagens().entries().isEmpty()) << outra.mensagens().texts().join(u'|').toStdString();
    }
}

// The list is compared with a count taken straight from the employee tables, using the schedule,
// an empty Cpres_Func and the categories left out. The category text follows "Not In" directly, so
// it has to bring its own parentheses.
TEST_F(RegraTrabalhador, WorkingHoursFanOutOverTheWorkersOfTheSchedule)
{
    dados.Esocial.S2206.Tela = TTelasSistemaFolha::tlParametrosHorarios;
    dados.Esocial.S2206.Codig_Horc = 1;
    auto regra = controller(TEsocialTabelas::S2206);
    regra->pPreencherLista(dados);
    // Workers without an employment bond (the demo's worker without bond uses
    // schedule 1 too) are not part of the contract change.
    const int usam = base.count(QStringLiteral("Select Count(*) From TabFpFunc A Join TabFpFun3 B On "
                                               "A.Empre_Func = B.Empre_Fun3 And A.Codig_Func = B.Codig_Fun3 "
                                               "Where A.Horar_Func = 1 And A.Cpres_Func Is Null And B.Categ_Fun3 Not In ") +
                                TTelaDeFuncionario::getCategoriasTrabSemVinculo());
    // With no matching worker the checks on the list and its items would pass without testing
    // anything.
    ASSERT_GT(usam, 0);
    EXPECT_EQ(dados.Esocial.S2206Lista.Count(), usam);
    for (int i = 0; i < dados.Esocial.S2206Lista.Count(); ++i)
        EXPECT_EQ(dados.Esocial.S2206Lista.GetItem(i).Matriz, 1);  // the branch's workers under its head office

    // A schedule nobody uses: an empty list, and the dialog registers once.
    dados.Esocial.S2206.Codig_Horc = 99;
    // The second call works on the list filled by the first, so this also checks that old items
    // are dropped.
    regra->pPreencherLista(dados);
    EXPECT_TRUE(dados.Esocial.S2206Lista.isEmpty());
    EXPECT_FALSE(TPCBaseViewsController::fTemLeque(TEsocialTabelas::S2206, TPcOperacao::opExcluir));
    // The question depends on event and operation, not on the list, which is empty at this point.
    EXPECT_TRUE(TPCBaseViewsController::fTemLeque(TEsocialTabelas::S2206, TPcOperacao::opAlterar));
}

TEST_F(RegraTrabalhador, CombinedDialogWithOnlyTheContractWritesOneRowPerEnvironment)
{
    // Both environments need a finished admission, or the contract insertion would be refused
    // there as in the first test.
    inicio(2200, 0, QStringLiteral("4"));
    inicio(2200, 1, QStringLiteral("4"));
    struct Caso {
        const char* inicio;
        const char* descricao;
        QString esperado;  // start of effect / description of the rows
    } casos[] = {
        {"01/12/2018", "  Acordo coletivo  ", QStringLiteral("2018-12-01/Acordo coletivo")},
        {"", "", QStringLiteral("<null>/<null>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        // Both cases share one database, so the rows and messages of the previous case are removed
        // first.
        base.exec(QStringLiteral("Delete From TabFp2206"));
        base.mensagens().clear();
        // These flags choose the events the dialog handles, and they are set before the dialog is
        // built from dados.
        dados.Esocial.S2205.GerarRegistro = false;
        dados.Esocial.S2206.GerarRegistro = true;
        dados.Esocial.S2306.GerarRegistro = false;
        TPC2205_2206_2306Dialogo dialogo(dados);
        // The test edits the returned state as a user would edit the form, then hands it to
        // Gravar. Dates are typed as day/month/year.
        TPCEstado2205_2206_2306 e = dialogo.EstadoInicial();
        e.DatS2206 = QStringLiteral("18/11/2018");
        e.DatInici = QString::fromLatin1(c.inicio);
        e.MemS2206 = QString::fromLatin1(c.descricao);
        EXPECT_TRUE(dialogo.Gravar(e).Concluido);
        // The inner ordering puts environment 0 before 1 in the list. Coalesce makes a null
        // visible as <null>, so an empty field stored as an empty string would fail. The first
        // case also shows the description losing its outer blanks.
        EXPECT_EQ(base.scalar(QStringLiteral(
                      "Select List(Ambie_2206 || ':' || Opera_2206 || ':' || Dtalt_2206 || ':' || "
                      "Coalesce(Dtefr_2206, '<null>') || '/' || Coalesce(Dscal_2206, '<null>'), ' ') From "
                      "(Select * From TabFp2206 Order By Ambie_2206)")),
                  QStringLiteral("0:0:2018-11-18:%1 1:0:2018-11-18:%1").arg(c.esperado));
        EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp2205")), 0);
        // One message covers both environments; a message for each row would fail here.
        EXPECT_EQ(base.mensagens().texts(),
                  QStringList{QStringLiteral("Operações concluídas!\r\nRegistrado: S-2206 no Ambiente Oficial; "
                                             "S-2206 no Ambiente de Teste.")});
    }
}
