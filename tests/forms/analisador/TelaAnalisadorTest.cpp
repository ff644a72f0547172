// The analyser screen on the demo data: opened from the main window, its
// views and totals, corrections through registered screens, the company switch.
#include "forms/analisador/AnalisadorDb.h"
#include "forms/analisador/AnalisadorDAO.h"
#include "forms/analisador/FrmAnalisador.h"
#include "forms/comum/CorrecaoCampos.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/shell/MainWindow.h"
#include "foundation/shell/ScreenRegistry.h"
#include "foundation/shell/ShellServices.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QTimer>
#include <QTreeView>

using analisadortest::AnalisadorDb;

namespace {

// The findings under the rows of a grouped view (their positions in the result).
QSet<QString> achadosDaVisao(TFrmAnalisador& tela)
{
    QSet<QString> vistos;
    QAbstractItemModel* m = tela.modelo();
    for (int g = 0; g < m->rowCount(); ++g) {
        const QModelIndex grupo = m->index(g, 0);
        for (int f = 0; f < m->rowCount(grupo); ++f)
            if (const rArrayCampoAnalise* a = tela.achadoDaLinha(m->index(f, 0, grupo)))
                vistos << a->cRegistro + "|" + a->cCampo + "|" + QString::number(a->nTabela);
    }
    return vistos;
}

// Takes the keys from the result itself instead of the view, as the measure of what every grouping
// has to show.
QSet<QString> todos(const TFrmAnalisador& tela)
{
    QSet<QString> t;
    for (const rArrayCampoAnalise& a : tela.resultado().achados())
        t << a.cRegistro + "|" + a.cCampo + "|" + QString::number(a.nTabela);
    return t;
}

// Returns a pointer into the screen's own list of findings, or null if none matches; a negative
// item matches any. Copy the finding if it is needed after a correction, which may remove it from
// that list.
const rArrayCampoAnalise* encontrar(const TFrmAnalisador& tela, int tabela, int chave, const QString& campo, int item = -1)
{
    for (const rArrayCampoAnalise& a : tela.resultado().achados())
        if (a.nTabela == tabela && a.nChave == chave && a.cCampo == campo && (item < 0 || a.nItem == item))
            return &a;
    return nullptr;
}

class Tela : public ::testing::Test, public AnalisadorDb {
protected:
    void SetUp() override
    {
        // Missing fields the run must find.
        exec({"Update TabFpFunc Set Nopis_Func = Null Where Empre_Func = 1 And Codig_Func = 1",
              "Update TabFpFunc Set Racaf_Func = Null Where Empre_Func = 2 And Codig_Func = 2",
              "Update TabFpDepe Set Nocpf_Depe = Null, Dtnas_Depe = Date '2009-01-01' Where Empre_Depe = 2 And Funci_Depe = 1"});
        // Mode and current company are program-wide and a correction can switch the company, so
        // each test sets them again and starts in company 1.
        IntProcessamento = ProcessamentoEmpresa;
        IntEmpresaAtual = 1;
    }
    void TearDown() override
    {
        // Registered corrections outlive the fixture, and their lambdas refer to local variables
        // of the test that made them. Removing them for all analysis codes prevents a later test
        // from calling one.
        for (int c : fCodigosAnalise())
            TCorrecaoCampos::remover(c);
    }
};

} // namespace

TEST_F(Tela, OpensFromTheMainWindowAfterTheDefaultFillingWithTheRightCounts)
{
    // Gives the filling something to write: the 0 read near the end can only come from it.
    exec("Update TabGrEmp2 Set Coope_Emp2 = Null Where Codig_Emp2 = 1");
    servicosMenu() = TServicosMenu();
    pRegistrarTelasAnalisador();
    TmdiMenu janela;
    QAction* comando = janela.acao("dxBtnAnalisadorRapido");
    ASSERT_TRUE(comando);

    QList<TLinhaProgresso> eventos;
    int achados = 0;
    // The command shows a modal screen and does not return until it is closed, so the screen has
    // to be examined from a timer that runs inside its event loop.
    QTimer espera;
    espera.setInterval(50);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        // Null as long as no modal window is active or the active one is not the analyser; the
        // timer then simply tries again 50 ms later.
        auto* tela = dynamic_cast<TFrmAnalisador*>(QApplication::activeModalWidget());
        if (!tela)
            return;
        // Stopped before the screen is used, so that no second tick can come in while the view
        // changes.
        espera.stop();
        tela->pAlterarVisao(TVisaoAnalise::Evento);
        // Copied out because the screen is closed within this same tick and the checks on the rows
        // come after that.
        eventos = tela->resultado().fLinhasEvento();
        achados = static_cast<int>(tela->resultado().achados().size());
        EXPECT_EQ(tela->modelo()->rowCount(), 11);
        // Ends the modal loop, which lets the trigger call below return.
        tela->close();
    });
    espera.start();
    comando->trigger();
    // Also catches the case where the timer never reached the screen, since the list would then be
    // empty and the indexes below invalid.
    ASSERT_EQ(eventos.size(), 11);
    EXPECT_GT(achados, 0);
    // Employees: 5 in the demo data, 65 rules each; at least the two emptied fields.
    EXPECT_EQ(eventos[8].Total, count("Select Count(*) From TabFpFunc") * 65);
    EXPECT_GE(eventos[8].Pendentes, 2);
    EXPECT_EQ(eventos[8].Progresso, fPercentual(eventos[8].Total, eventos[8].Pendentes));
    // Row 9 counts dependants with 4 rules each; row 10 counts the employees a second time, with
    // 41 rules.
    EXPECT_EQ(eventos[9].Total, count("Select Count(*) From TabFpDepe") * 4);
    EXPECT_EQ(eventos[10].Total, count("Select Count(*) From TabFpFunc") * 41);
    // The default filling ran before the screen.
    EXPECT_EQ(scalar("Select Coope_Emp2 From TabGrEmp2 Where Codig_Emp2 = 1"), "0");
    // The main window must accept input again once the modal screen has gone.
    EXPECT_TRUE(janela.isEnabled());
    servicosMenu() = TServicosMenu();
    TRegistroTelas::remover("TFrmAnalisador");
}

TEST_F(Tela, EveryGroupingShowsTheSameFindings)
{
    // Constructing the screen already runs the analysis, so its findings can be read without
    // showing it.
    TFrmAnalisador tela;
    ASSERT_NE(encontrar(tela, 2200, 1, "NOPIS_FUNC"), nullptr);
    ASSERT_NE(encontrar(tela, 2200, 2, "RACAF_FUNC"), nullptr);
    // The view it starts with is flat: one row per finding, no groups.
    EXPECT_EQ(tela.modelo()->rowCount(), tela.resultado().achados().size());
    for (TVisaoAnalise v : {TVisaoAnalise::Evento, TVisaoAnalise::Empresa, TVisaoAnalise::MsgErro}) {
        tela.pAlterarVisao(v);
        EXPECT_EQ(achadosDaVisao(tela), todos(tela));
    }
    // The company rows add up to every finding.
    int pendentes = 0;
    for (const TLinhaProgresso& l : tela.resultado().fLinhasEmpresa())
        pendentes += l.Pendentes;
    EXPECT_EQ(pendentes, tela.resultado().achados().size());
}

namespace {

// With "Agrupar Registros" down: each record row holds only that record's
// findings, no record appears twice under one parent; the findings seen.
QSet<QString> achadosPorRegistro(TFrmAnalisador& tela, const QModelIndex& pai, int& registros)
{
    // An invalid pai means the top level, where the records are in the normal view; in a grouped
    // view the caller passes the group's row. Names are checked for repeats under that one parent
    // only, as a record may have findings in several events.
    QSet<QString> vistos;
    QSet<QString> nomes;
    const QAbstractItemModel* m = tela.modelo();
    for (int r = 0; r < m->rowCount(pai); ++r) {
        const QModelIndex linha = m->index(r, 0, pai);
        const QString nome = m->index(r, 1, pai).data().toString();
        EXPECT_EQ(tela.achadoDaLinha(linha), nullptr) << "a finding where a record row belongs";
        EXPECT_FALSE(nomes.contains(nome)) << nome.toStdString();
        nomes << nome;
        // Added to the caller's counter and never reset here, so the caller has to start it at 0.
        ++registros;
        EXPECT_GT(m->rowCount(linha), 0);
        for (int f = 0; f < m->rowCount(linha); ++f) {
            const rArrayCampoAnalise* a = tela.achadoDaLinha(m->index(f, 0, linha));
            EXPECT_NE(a, nullptr);
            // EXPECT_NE does not stop the test, so a null finding must be skipped before it is
            // used.
            if (!a)
                continue;
            EXPECT_EQ(a->cRegistro, nome);
            vistos << a->cRegistro + "|" + a->cCampo + "|" + QString::number(a->nTabela);
        }
    }
    return vistos;
}

} // namespace

TEST_F(Tela, AgruparRegistrosGroupsEachRecordsFindingsAndIsReleasedByTheOtherCommands)
{
    TFrmAnalisador tela;
    ASSERT_TRUE(tela.grade()->actions().contains(tela.dxBtnAgrupReg));
    EXPECT_EQ(tela.grade()->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(tela.dxBtnAgrupReg->text(), "Agrupar Registros");
    ASSERT_TRUE(tela.dxBtnAgrupReg->isCheckable());
    QSet<QString> descricoes;
    for (const rArrayCampoAnalise& a : tela.resultado().achados())
        descricoes << a.cRegistro;
    ASSERT_LT(descricoes.size(), tela.resultado().achados().size()) << "the demo data needs a record with two findings";

    // Normal view: one row per record, its findings beneath.
    tela.dxBtnAgrupReg->trigger();
    int registros = 0;
    EXPECT_EQ(achadosPorRegistro(tela, {}, registros), todos(tela));
    // One row for each distinct record text, fewer than the findings because at least one record
    // has two.
    EXPECT_EQ(registros, descricoes.size());
    // The text column gets narrower as levels are added: 593 for flat findings, 575 with record
    // rows, 534 with records inside events.
    EXPECT_EQ(tela.grade()->columnWidth(1), 575);
    // Released: the findings flat again.
    tela.dxBtnAgrupReg->trigger();
    EXPECT_EQ(tela.modelo()->rowCount(), tela.resultado().achados().size());
    EXPECT_EQ(tela.grade()->columnWidth(1), 593);

    // Grouped by event: the records inside each event's row.
    tela.dxBtnEvento->trigger();
    tela.dxBtnAgrupReg->trigger();
    QSet<QString> vistos;
    const QAbstractItemModel* m = tela.modelo();
    for (int g = 0; g < m->rowCount(); ++g) {
        int n = 0;
        vistos += achadosPorRegistro(tela, m->index(g, 0), n);
    }
    EXPECT_EQ(vistos, todos(tela));
    EXPECT_EQ(tela.grade()->columnWidth(1), 534);

    // Another grouping, and "Atualizar", release it.
    tela.dxBtnEmpresa->trigger();
    EXPECT_FALSE(tela.dxBtnAgrupReg->isChecked());
    EXPECT_EQ(achadosDaVisao(tela), todos(tela));
    // Pressed again so that "Atualizar" has a grouping to release; it must also bring back the
    // normal view.
    tela.dxBtnAgrupReg->trigger();
    tela.dxBtnAtualizar->trigger();
    EXPECT_FALSE(tela.dxBtnAgrupReg->isChecked());
    EXPECT_EQ(tela.visao(), TVisaoAnalise::Normal);
    EXPECT_EQ(tela.modelo()->rowCount(), tela.resultado().achados().size());
}

TEST_F(Tela, ACorrectionRemovesTheFindingAndACancelledOneChangesNothing)
{
    TFrmAnalisador tela;
    tela.pAlterarVisao(TVisaoAnalise::Evento);
    const int antes = tela.resultado().totalRegistros(2200);
    const int contador = tela.resultado().contador("NOPIS_FUNC");

    TPedidoCorrecao pedido;
    bool salvar = false;
    // One registration serves both halves of the test: the handler returns whether it saved, and
    // salvar turns it from a cancelled screen into one that writes the PIS.
    TCorrecaoCampos::registrar(2200, "TFrmTabCadIniVinculo", [&](QWidget*, const TPedidoCorrecao& p) {
        pedido = p;
        if (salvar)
            exec("Update TabFpFunc Set Nopis_Func = '12057438629' Where Empre_Func = 1 And Codig_Func = 1");
        return salvar;
    });
    // A copy and not a reference, because the second correction removes this finding from the
    // list.
    rArrayCampoAnalise alvo = *encontrar(tela, 2200, 1, "NOPIS_FUNC");
    tela.pCorrigir(alvo);
    // nEvento carries the key of the record, here employee 1, and not the event code 2200.
    EXPECT_EQ(pedido.nEvento, 1);
    EXPECT_EQ(pedido.cCampo, "NOPIS_FUNC");
    EXPECT_EQ(tela.resultado().totalRegistros(2200), antes);
    EXPECT_NE(encontrar(tela, 2200, 1, "NOPIS_FUNC"), nullptr);

    salvar = true;
    tela.pCorrigir(alvo);
    EXPECT_EQ(encontrar(tela, 2200, 1, "NOPIS_FUNC"), nullptr);
    EXPECT_EQ(tela.resultado().totalRegistros(2200), antes - 1);
    EXPECT_EQ(tela.resultado().contador("NOPIS_FUNC"), contador - 1);
    // The grouped view follows.
    const QAbstractItemModel* m = tela.modelo();
    // Row 8 is S-2200 and column 3 its pending count, read from the model to show that the open
    // view was updated along with the result.
    EXPECT_EQ(m->index(8, 3).data().toInt(), antes - 1);
    EXPECT_EQ(achadosDaVisao(tela), todos(tela));
}

TEST_F(Tela, ADependantsCorrectionLeavesTheOtherDependantsFindings)
{
    TFrmAnalisador tela;
    // Both findings share code, key and column, so only the item tells the two dependants apart.
    ASSERT_NE(encontrar(tela, 2201, 1, "NOCPF_DEPE", 1), nullptr);
    ASSERT_NE(encontrar(tela, 2201, 1, "NOCPF_DEPE", 2), nullptr);
    TCorrecaoCampos::registrar(2201, "TFrmTabDependentes", [&](QWidget*, const TPedidoCorrecao& p) {
        exec(QStringLiteral("Update TabFpDepe Set Nocpf_Depe = '70324681526' Where Empre_Depe = 2 And Funci_Depe = %1 "
                            "And Itemd_Depe = %2").arg(p.nEvento).arg(p.nItem));
        return true;
    });
    // The handler writes the CPF of the requested item alone. Dropping findings without looking at
    // the item would also remove the one for item 1, which is still missing.
    tela.pCorrigir(*encontrar(tela, 2201, 1, "NOCPF_DEPE", 2));
    EXPECT_EQ(encontrar(tela, 2201, 1, "NOCPF_DEPE", 2), nullptr);
    EXPECT_NE(encontrar(tela, 2201, 1, "NOCPF_DEPE", 1), nullptr);
    // The finding belonged to company 2: the login context followed it.
    EXPECT_EQ(IntEmpresaAtual, 2);
    EXPECT_EQ(IntProcessamento, ProcessamentoEmpresa);
    // The switch is stored in the user's row as well as in the variable.
    EXPECT_EQ(scalar("Select Empre_User From TabFpUser Where Descr_User = 'ADMIN'"), "2");
}

TEST_F(Tela, ACodeWithoutItsScreenSaysSoAndTheSwitchHappensEvenWhenCancelled)
{
    TFrmAnalisador tela;
    const qsizetype antes = tela.resultado().achados().size();
    // No screen is registered for 2200 in this test, and the finding belongs to company 2 while
    // company 1 is current. The company therefore changes although nothing can be corrected, and
    // the findings stay as they were.
    tela.pCorrigir(*encontrar(tela, 2200, 2, "RACAF_FUNC"));
    EXPECT_EQ(IntEmpresaAtual, 2);
    ASSERT_FALSE(mensagens().entries().isEmpty());
    EXPECT_EQ(mensagens().lastText(), fMensagemTelaIndisponivel("S-2200 Cadastro Inicial do Vínculo"));
    EXPECT_EQ(tela.resultado().achados().size(), antes);
}
