// The table events' rule on the demo database: snapshots of every table,
// rows with their keys and fixed columns, the rule questions, parameters
// that carry quotes, and cancellations that write nothing.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PCRegraTabela.h"

using namespace panel;
using paineltest::PainelDb;

namespace {

// Exercises the rules of the eight table events, from change detection to the rows they write. A
// test fills the keys in the container and gets a controller from the factory. It calls
// GuardarDadosIniciais before altering the database, and then asks the same controller whether
// anything changed. Registration is checked by reading the event table and the message list, since
// a refused operation returns false and leaves a message. Each test has its own database and
// container.
class RegraTabela : public paineltest::RegrasRegistradas {
protected:
    // The caller owns the controller. Tests that compare against a snapshot keep it in a variable,
    // so that the same object is used before and after the change.
    std::unique_ptr<TPCBaseController> controller(TEsocialTabelas t)
    {
        return TPCTabelasControllerFactory::CreateFactory(t, nullptr);
    }

    PainelDb base;
    TPCDados dados;
};

// Both loops of the first test use this list, so a table added here is checked for its snapshot
// and for staying empty.
const TEsocialTabelas tabelasEventos[] = {TEsocialTabelas::S1000, TEsocialTabelas::S1005, TEsocialTabelas::S1010,
                                          TEsocialTabelas::S1020, TEsocialTabelas::S1030, TEsocialTabelas::S1040,
                                          TEsocialTabelas::S1050, TEsocialTabelas::S1070};

}  // namespace

TEST_F(RegraTabela, EveryTableTakesItsSnapshotAndSeesNoChangeWhenNothingChanged)
{
    // S1070 gets no key here, so its snapshot is taken with the default process key and must still
    // report no change.
    auto& e = dados.Esocial;
    e.S1000.Codig_Empr = 1;
    e.S1000.Compe_Empr = QStringLiteral("201811");
    e.S1005.Codig_Emp2 = 1;
    e.S1005.Matriz = 1;
    e.S1010.Codig_Even = 400;
    e.S1020.Empre_Lota = 1;
    e.S1020.Codig_Lota = 1;
    e.S1030.Codig_Carg = 1;
    e.S1040.Codig_Carg = 1;
    e.S1050.Codig_Jor1 = 1;
    for (TEsocialTabelas t : tabelasEventos) {
        SCOPED_TRACE(EsocialTabelasToStr(t).toStdString());
        auto c = controller(t);
        c->GuardarDadosIniciais(dados);
        EXPECT_FALSE(c->fVerificarSeHouveAlteracao(dados));
        // A cancellation writes nothing for any table event.
        EXPECT_FALSE(c->RegistrarOperacao(dados, TPcOperacao::opCancelar));
    }
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'|').toStdString();
    // The counts come after the whole loop, so a cancellation that wrote into another event's
    // table would be caught too. The table name comes from the number, as S1005 gives TabFp1005.
    for (TEsocialTabelas t : tabelasEventos)
        EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp%1").arg(fNumeroTabela(t))), 0);
}

TEST_F(RegraTabela, SnapshotsSeeTheChangesTheyCover)
{
    // The cases come in contrasts that mark what a snapshot covers. A new phone for employer 1
    // counts, but the same update on employer 2 does not, because the key is 1. Setting S1040_Carg
    // on post 1 is invisible to S1030 and visible to S1040, although both read the same row.
    struct Caso {
        const char* nome;
        TEsocialTabelas tabela;
        const char* mudanca;
        bool alterou;
    } casos[] = {
        {"employer phone", TEsocialTabelas::S1000, "Update TabGrEmpr Set Notel_Empr = '99999999' Where Codig_Empr = 1", true},
        {"another employer", TEsocialTabelas::S1000, "Update TabGrEmpr Set Notel_Empr = '99999999' Where Codig_Empr = 2", false},
        {"establishment of the company screen", TEsocialTabelas::S1005, "Update TabGrEmp2 Set Conap_Emp2 = 9 Where Codig_Emp2 = 1", true},
        {"post description", TEsocialTabelas::S1030, "Update TabFpCarg Set Descr_Carg = 'OUTRO' Where Codig_Carg = 1", true},
        {"function flag not in the post's columns", TEsocialTabelas::S1030, "Update TabFpCarg Set S1040_Carg = 'S' Where Codig_Carg = 1", false},
        {"function flag", TEsocialTabelas::S1040, "Update TabFpCarg Set S1040_Carg = 'S' Where Codig_Carg = 1", true},
        {"another schedule counts for the one saved", TEsocialTabelas::S1050, "Insert Into TabFpJor1 (Codig_Jor1, Descr_Jor1) Values (9, 'OUTRA')", true},
        {"an interval", TEsocialTabelas::S1050, "Update TabFpJor2 Set Tempo_Jor2 = Tempo_Jor2 + 1", true},
    };
    // S1050 has no key here, yet its cases expect a change: adding schedule 9 or altering the
    // intervals is enough.
    auto& e = dados.Esocial;
    e.S1000.Codig_Empr = 1;
    e.S1005.Codig_Emp2 = 1;
    e.S1030.Codig_Carg = 1;
    e.S1040.Codig_Carg = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case has its own database, so one case's update cannot leak into the next snapshot.
        // It is created before the controller takes its snapshot, and the change is made in it.
        PainelDb outra;
        auto regra = controller(c.tabela);
        regra->GuardarDadosIniciais(dados);
        outra.exec(QString::fromUtf8(c.mudanca));
        EXPECT_EQ(regra->fVerificarSeHouveAlteracao(dados), c.alterou);
    }
}

TEST_F(RegraTabela, RowsCarryTheirKeyColumns)
{
    // The establishment of an S-1005 row depends on the screen that registers it.
    struct Caso {
        // The screen picks the source of the branch: the company screen gives Codig_Emp2, 2, the
        // workplace screen gives Empre_Loca, 7, and the calculation screen gives 0. The code is 5,
        // from Codig_Loca, in all three.
        TTelasSistemaFolha tela;
        int filial;
    } casos[] = {{TTelasSistemaFolha::tlEmpresa, 2}, {TTelasSistemaFolha::tlLocaisDeTrabalho, 7}, {TTelasSistemaFolha::tlCalculo, 0}};
    for (const Caso& c : casos) {
        // With the table emptied on each pass, the query below can only read the row of the
        // current screen.
        base.exec(QStringLiteral("Delete From TabFp1005"));
        auto& r = dados.Esocial.S1005;
        r.Tela = c.tela;
        r.Matriz = 1;
        r.Codig_Emp2 = 2;
        r.Empre_Loca = 7;
        r.Codig_Loca = 5;
        ASSERT_TRUE(controller(TEsocialTabelas::S1005)->RegistrarOperacao(dados, TPcOperacao::opInserir));
        // The test sets neither competence nor date, so 201811 and 2018-11-20 come from the rule's
        // own current day.
        EXPECT_EQ(base.scalar(QStringLiteral("Select Filia_1005 || '/' || Codig_1005 || '/' || Compe_1005 || '/' || Dtope_1005 "
                                             "|| '/' || Opera_1005 From TabFp1005")),
                  QStringLiteral("%1/5/201811/2018-11-20/0").arg(c.filial));
    }

    // Allotment rows always carry LOCAL_1020 = 1, and the rule questions look
    // only at such rows: an allotment row of another kind is no insertion.
    auto& l = dados.Esocial.S1020;
    l.Matriz = 1;
    l.Empre_Lota = 1;
    l.Codig_Lota = 1;
    // This row looks like a finished insertion, with operation 0 and status 4, and has the same
    // company, branch and code. Only Local_1020 = 0 sets it apart, so the refusal below must come
    // from that column.
    base.exec(QStringLiteral("Insert Into TabFp1020 (Empre_1020, Filia_1020, Codig_1020, Compe_1020, Dtope_1020, Opera_1020, "
                             "Ambie_1020, Seque_1020, Statu_1020, Local_1020) Values (1, 1, 1, '201811', Date '2018-11-01', "
                             "0, 0, 0, 4, 0)"));
    auto lotacao = controller(TEsocialTabelas::S1020);
    EXPECT_FALSE(lotacao->RegistrarOperacao(dados, TPcOperacao::opExcluir));
    ASSERT_EQ(base.mensagens().entries().size(), 1);
    EXPECT_TRUE(base.mensagens().lastText().contains(QStringLiteral("pois não existe registro de \"INSERÇÃO\"")));
    EXPECT_TRUE(lotacao->RegistrarOperacao(dados, TPcOperacao::opInserir));
    // The date filter skips the row seeded on 2018-11-01 and reads the one just registered.
    EXPECT_EQ(base.scalar(QStringLiteral("Select Local_1020 From TabFp1020 Where Opera_1020 = 0 And Dtope_1020 = Date '2018-11-20'")),
              QStringLiteral("1"));
    // Both insertions are marked finished before the alteration is requested.
    base.exec(QStringLiteral("Update TabFp1020 Set Statu_1020 = 4"));
    // The refused deletion left a message; without this the final check for an empty list would
    // fail.
    base.mensagens().clear();
    // The key record now points at the row inserted on the 20th. The deletion and the insertion
    // above ran without it, taking their keys from S1020.
    auto& k = dados.Esocial.ChavesPrimariasSequencia;
    k.Empre = 1;
    k.Filia = 1;
    k.Codig = 1;
    k.Compe = QStringLiteral("201811");
    k.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    dados.Esocial.Tabela = TEsocialTabelas::S1020;
    EXPECT_TRUE(lotacao->RegistrarOperacao(dados, TPcOperacao::opAlterar));
    EXPECT_EQ(base.scalar(QStringLiteral("Select Local_1020 From TabFp1020 Where Opera_1020 = 1")), QStringLiteral("1"));
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST_F(RegraTabela, AProcessNumberWithAQuoteIsFound)
{
    // The value holds one quote, and the SQL literal below doubles it. If a rule pasted the number
    // into its SQL as it stands, the quote would end the literal early and the process would not
    // be found.
    const QString numero = QStringLiteral("0012'2018");
    base.exec(QStringLiteral("Insert Into TabFpProc (Empre_Proc, Numer_Proc, Tipop_Proc) Values (1, '0012''2018', 1)"));
    dados.Esocial.S1070 = {1, numero, 1};
    auto regra = controller(TEsocialTabelas::S1070);
    regra->GuardarDadosIniciais(dados);
    base.exec(QStringLiteral("Update TabFpProc Set Autor_Proc = 1 Where Empre_Proc = 1"));
    EXPECT_TRUE(regra->fVerificarSeHouveAlteracao(dados));
    EXPECT_TRUE(regra->RegistrarOperacao(dados, TPcOperacao::opInserir));
    // The stored number must equal the original, with a single quote, so escaping must not leak
    // into the data.
    EXPECT_EQ(base.scalar(QStringLiteral("Select Proce_1070 From TabFp1070")), numero);
    // A second insertion of the same day takes the next sequence.
    EXPECT_TRUE(regra->RegistrarOperacao(dados, TPcOperacao::opInserir));
    // Sequences start at 0, so two insertions on one day leave 1 as the highest.
    EXPECT_EQ(base.scalar(QStringLiteral("Select Max(Seque_1070) From TabFp1070")), QStringLiteral("1"));
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'|').toStdString();
}
