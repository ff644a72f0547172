// The working-hours screen on the demo database: the header's checks, the
// interval grid (insert, edit, delete, Esc, fixed and variable intervals),
// what a save writes to TabFpJor1 and TabFpJor2, the S-1050 registration with
// the company itself and the login competence, and correction mode.
#include "RegistroCadastro.h"

#include "forms/cadastros/framework/GradeDetalhe.h"
#include "forms/cadastros/jornada/FrmTabJornada.h"
#include "payroll/records/TableRecords.h"

#include <QTableView>
#include <QTimer>

using cadastrotest::fDiferencas;
using cadastrotest::fLinha;
using cadastrotest::TAviso;

namespace {

const QString jornadas = QStringLiteral("TFrmTabJornada");

// Each test starts with carregar or abrir, because grade(), view() and the field helpers all work
// on the open screen. The helpers act on the widgets by keyboard, while intervalos and cabecalho
// read the tables straight from the database, so what a test compares after a save is what was
// stored and not what the screen shows.
class Jornada : public cadastrotest::CadastroRegistrado {
protected:
    void carregar(int codigo) { carregarChave(jornadas, QStringLiteral("cxTxtCodig_Jor1"), QString::number(codigo)); }
    // The cast is unchecked: it holds just while the open screen is the one of the class named in
    // jornadas.
    forms::TGradeDetalhe& grade() { return *static_cast<TFrmTabJornada&>(*tela).cxGrbIntervalo; }
    QTableView* view() { return campo<QTableView>("cxIntervaloView"); }
    // Rows count from 0; with linha left at -1 the key goes to whichever row is current, which is
    // all Insert needs.
    void teclaGrade(int tecla, int linha = -1)
    {
        if (linha >= 0)
            view()->setCurrentIndex(view()->model()->index(linha, 0));
        view()->setFocus();
        QTest::keyClick(view(), static_cast<Qt::Key>(tecla));
    }
    // Types an interval in the editors after Insert: Enter moves through them.
    void intervalo(int tipo, const QString& duracao, const QString& entrada, const QString& saida)
    {
        // tipo is the position in the list, one less than the stored kind: 0 is "1 - Intervalo em
        // Horário Fixo" and 1 is "2 - Intervalo em Horário Variável".
        teclaGrade(Qt::Key_Insert);
        campo<QComboBox>("cxCmbInter_Jor2")->setCurrentIndex(tipo);
        enter("cxCmbInter_Jor2");
        digitar("cxTxtTempo_Jor2", duracao);
        enter("cxTxtTempo_Jor2");
        // A variable interval is finished by Enter on its duration, so its editors are closed by
        // now and entrada and saida are not used.
        if (!grade().emEdicao())
            return;
        digitar("cxTxtEntra_Jor2", entrada);
        enter("cxTxtEntra_Jor2");
        digitar("cxTxtSaida_Jor2", saida);
        enter("cxTxtSaida_Jor2");
    }
    // Gives one text per schedule, each interval as sequence:kind:duration:entry-exit with a blank
    // between them, such as "1:1:15:0900-0915". The ordered inner select is what puts the
    // intervals in sequence inside the List.
    QString intervalos(int codigo)
    {
        return base.scalar(QStringLiteral("Select Cast(List(Seque_Jor2 || ':' || Inter_Jor2 || ':' || Tempo_Jor2 || ':' || "
                                          "Entra_Jor2 || '-' || Saida_Jor2, ' ') As VarChar(2000)) From "
                                          "(Select * From TabFpJor2 Where Codig_Jor2 = %1 Order By Seque_Jor2)")
                               .arg(codigo));
    }
    // The map is keyed by the column name in capitals, as in "ENTRA_JOR1".
    QMap<QString, QString> cabecalho(int codigo)
    {
        return fLinha(base, TTabFpJor1::staticMeta(), QStringLiteral("Codig_Jor1 = %1").arg(codigo));
    }
};

}  // namespace

TEST_F(Jornada, LoadsTheScheduleWithItsIntervalsAndSavesThemBack)
{
    carregar(2);
    EXPECT_EQ(tela->windowTitle(), "Jornadas");
    EXPECT_EQ(texto("cxTxtDescr_Jor1"), "TURNO 06:00 ÀS 15:00 COM DOIS INTERVALOS");
    EXPECT_EQ(texto("cxTxtEntra_Jor1"), "06:00");
    EXPECT_EQ(texto("cxTxtSaida_Jor1"), "15:00");
    // From 06:00 to 15:00 there are 540 minutes; less the two intervals of 15 and 45 that leaves
    // 480.
    EXPECT_EQ(texto("cxTxtTempo_Jor1"), "480");
    EXPECT_EQ(texto("cxCmbFlexi_Jor1"), "Não");
    ASSERT_EQ(view()->model()->rowCount(), 2);
    EXPECT_EQ(view()->model()->index(0, 0).data().toString(), "1 - Intervalo em Horário Fixo");
    EXPECT_EQ(view()->model()->index(1, 1).data().toString(), "45");
    EXPECT_EQ(view()->model()->headerData(3, Qt::Horizontal).toString(), "Saída");
    // The first save writes the times as the screen shows them; after it nothing changes.
    gravar();
    EXPECT_EQ(cabecalho(2).value("ENTRA_JOR1"), "06:00");
    // Intervals not edited keep their stored times.
    EXPECT_EQ(intervalos(2), "1:1:15:0900-0915 2:1:45:1130-1215");
    // Taken after the first save, since that one may still rewrite the times with their colon;
    // taken earlier, the comparison below could report that rewriting as a difference.
    const auto antes = cabecalho(2);
    carregar(2);
    gravar();
    EXPECT_EQ(fDiferencas(antes, cabecalho(2)), QStringList{});
    EXPECT_EQ(intervalos(2), "1:1:15:0900-0915 2:1:45:1130-1215");
    // Two saves have been made by now, so only the last notice is compared: the number 1050 and
    // the schedule's code 2.
    EXPECT_EQ(avisos.back(), (TAviso{1050, 2, 0, 0}));
    // "Consultar" and the lookup of schedules.
    chaveConsulta = QStringLiteral("0001");
    // The lookup answers with the key set in chaveConsulta, and consultas keeps the name of the
    // table that was asked for.
    tela->dxBarConsultar->click();
    EXPECT_EQ(consultas, QStringList{"TABFPJOR1"});
    // Schedule 1 has a single interval, so the two rows of schedule 2 must be gone and not added
    // to.
    EXPECT_EQ(view()->model()->rowCount(), 1);
    EXPECT_EQ(focado(), "cxTxtDescr_Jor1");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
}

// Each case changes one field of schedule 1 and saves. The times are tried at their limits: 24:00
// is the last one accepted, 24:01 is refused, and so is 10:60 for its minutes. An empty time is
// accepted and stored as the bare ":".
TEST_F(Jornada, HeaderChecksAndTimes)
{
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;  // none: saved
        const char* gravado;   // the column after the save
    } casos[] = {
        {"cxTxtEntra_Jor1", "2400", nullptr, "24:00"},
        {"cxTxtEntra_Jor1", "2401", "Horário inválido", nullptr},
        {"cxTxtSaida_Jor1", "1060", "Horário inválido", nullptr},
        {"cxTxtSaida_Jor1", "0730", nullptr, "07:30"},
        {"cxTxtEntra_Jor1", "", nullptr, ":"},
        {"cxTxtTempo_Jor1", "0", "Duração da Jornada Inválida", nullptr},
        {"cxTxtTempo_Jor1", "", "Duração da Jornada Inválida", nullptr},
        {"cxTxtDescr_Jor1", " ", "Informe a Descrição da Jornada !", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
        carregar(1);
        base.mensagens().clear();
        // Read again for each case, because the accepted ones stay in the database: after the
        // first case the entry is already "24:00" when the second begins.
        const auto antes = cabecalho(1);
        const QString antesIntervalos = intervalos(1);
        digitar(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
        // The click ends either way: a refusal leaves the screen in edit with the focus on the
        // field at fault, a save takes it out of edit.
        tela->dxBarLbGravar->click();
        if (c.mensagem) {
            EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(focado(), QString::fromUtf8(c.campo));
            EXPECT_TRUE(tela->emEdicao());
            EXPECT_EQ(fDiferencas(antes, cabecalho(1)), QStringList{});
            EXPECT_EQ(intervalos(1), antesIntervalos);
        } else {
            EXPECT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
            // Dropping the five letters of "cxTxt" leaves the column: "cxTxtEntra_Jor1" becomes
            // "ENTRA_JOR1".
            const QString coluna = QString::fromUtf8(c.campo).mid(5).toUpper();
            EXPECT_EQ(cabecalho(1).value(coluna), QString::fromUtf8(c.gravado));
        }
    }
    // The key: zero, and a schedule that does not exist (emptied).
    abrir(jornadas);
    // Cleared once for both keys, so the list below must hold the two messages in the order the
    // codes were typed.
    base.mensagens().clear();
    digitar("cxTxtCodig_Jor1", "0");
    enter("cxTxtCodig_Jor1");
    digitar("cxTxtCodig_Jor1", "44");
    enter("cxTxtCodig_Jor1");
    EXPECT_EQ(base.mensagens().texts(), (QStringList{"Informar código da jornada !", "Jornada não cadastrada !"}));
    EXPECT_EQ(texto("cxTxtCodig_Jor1"), "");
}

// One grid is carried through the whole test. Schedule 2 starts with two rows, gets two more,
// keeps four through the refusals and the edits, and loses one before the first save; nothing is
// read from the database until then.
TEST_F(Jornada, IntervalsAreEnteredCheckedAndRenumbered)
{
    carregar(2);
    // A fixed interval through every editor; a variable one is complete with its duration.
    intervalo(0, "10", "14:00", "14:10");
    EXPECT_FALSE(grade().emEdicao());
    EXPECT_EQ(focado(), "cxIntervaloView");
    intervalo(1, "30", "", "");
    EXPECT_FALSE(grade().emEdicao());
    ASSERT_EQ(view()->model()->rowCount(), 4);
    EXPECT_EQ(view()->model()->index(3, 0).data().toString(), "2 - Intervalo em Horário Variável");

    // Refusals keep the editors open with the value typed.
    struct Caso {
        // The position in the kind list, as in intervalo: 0 fixed, 1 variable.
        int tipo;
        const char* campo;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {0, "cxTxtTempo_Jor2", "0", "Duração do Intervalo Inválido"},
        {0, "cxTxtEntra_Jor2", "", "Entrada precisa ser informada para Intervalo em Horário Fixo"},
        {0, "cxTxtSaida_Jor2", "", "Saída precisa ser informada para Intervalo em Horário Fixo"},
        {1, "cxTxtEntra_Jor2", "1200", "Entrada não pode ser informada para Intervalo em Horário Variável"},
        {1, "cxTxtSaida_Jor2", "1300", "Saída não pode ser informada para Intervalo em Horário Variável"},
        {0, "cxTxtEntra_Jor2", "2401", "Horário inválido"},
        {0, "cxTxtSaida_Jor2", "1060", "Horário inválido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        base.mensagens().clear();
        teclaGrade(Qt::Key_Insert);
        EXPECT_TRUE(grade().emEdicao());
        EXPECT_FALSE(tela->dxBarLbGravar->isEnabled());
        EXPECT_FALSE(campo("cxTxtDescr_Jor1")->isEnabled());
        campo<QComboBox>("cxCmbInter_Jor2")->setCurrentIndex(c.tipo);
        // The duration is typed without Enter, since on a variable interval Enter there would
        // finish the row before its entry or exit could be tried.
        if (QString::fromUtf8(c.campo) != "cxTxtTempo_Jor2")
            digitar("cxTxtTempo_Jor2", "15");
        // With 10:00 as the entry, the exit is the only thing wrong with a fixed interval.
        if (QString::fromUtf8(c.campo) == "cxTxtSaida_Jor2" && c.tipo == 0)
            digitar("cxTxtEntra_Jor2", "1000");
        digitar(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
        enter(QString::fromUtf8(c.campo));
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(focado(), QString::fromUtf8(c.campo));
        EXPECT_TRUE(grade().emEdicao());
        // Esc leaves without storing; the header comes back.
        QTest::keyClick(campo(QString::fromUtf8(c.campo)), Qt::Key_Escape);
        EXPECT_FALSE(grade().emEdicao());
        EXPECT_TRUE(tela->dxBarLbGravar->isEnabled());
        EXPECT_TRUE(campo("cxTxtDescr_Jor1")->isEnabled());
        // An abandoned insert must leave no empty row behind.
        EXPECT_EQ(view()->model()->rowCount(), 4);
        // The Esc is used up by the editors and does not close the screen as well.
        EXPECT_TRUE(tela->isVisible());
    }

    base.mensagens().clear();
    // Enter on a row edits it; Esc keeps the row as it was.
    teclaGrade(Qt::Key_Return, 1);
    // The operation tells an edit from an insert; with the latter the row would be added again at
    // the end.
    EXPECT_EQ(grade().operacao(), forms::OperacaoAlterar);
    EXPECT_EQ(texto("cxTxtTempo_Jor2"), "45");
    EXPECT_EQ(texto("cxTxtEntra_Jor2"), "11:30");
    digitar("cxTxtTempo_Jor2", "50");
    QTest::keyClick(campo("cxTxtTempo_Jor2"), Qt::Key_Escape);
    EXPECT_EQ(view()->model()->index(1, 1).data().toString(), "45");
    // And through to the exit, the row is changed in place.
    teclaGrade(Qt::Key_Return, 1);
    enter("cxCmbInter_Jor2");
    digitar("cxTxtTempo_Jor2", "60");
    enter("cxTxtTempo_Jor2");
    // The times stay 11:30 to 12:15, which are 45 minutes apart, and the row still takes the 60:
    // the duration is not compared with them.
    enter("cxTxtEntra_Jor2");
    enter("cxTxtSaida_Jor2");
    EXPECT_EQ(view()->model()->rowCount(), 4);
    EXPECT_EQ(view()->model()->index(1, 1).data().toString(), "60");

    // A middle row deleted: the rest are stored renumbered in grid order.
    teclaGrade(Qt::Key_Delete, 1);
    EXPECT_EQ(view()->model()->rowCount(), 3);
    gravar();
    // Rows 1, 3 and 4 of the grid become sequences 1, 2 and 3. The first was never edited and
    // keeps "0900-0915" without colons, the second was typed and has them, and the variable one
    // has both times blank, each stored as ":", which makes "3:2:30:" followed by ":-:".
    EXPECT_EQ(intervalos(2), "1:1:15:0900-0915 2:1:10:14:00-14:10 3:2:30::-:");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();

    // Every row deleted: the schedule keeps no interval.
    carregar(2);
    // Row 0 each time, because the rows below move up after a deletion.
    for (int i = 0; i < 3; ++i)
        teclaGrade(Qt::Key_Delete, 0);
    gravar();
    EXPECT_EQ(base.count("Select Count(*) From TabFpJor2 Where Codig_Jor2 = 2"), 0);
    // The interval of schedule 1 must survive: emptying one schedule touches no other.
    EXPECT_EQ(base.count("Select Count(*) From TabFpJor2 Where Codig_Jor2 = 1"), 1);
}

TEST_F(Jornada, AChangedScheduleRegistersWithTheCompanyAndTheLoginCompetence)
{
    ligarRegistro();
    // StrCompe and IntEmpresaAtual are globals shared with the other tests, so they are changed
    // just around the load and the save.
    const QString competencia = StrCompe;
    StrCompe = QStringLiteral("201810");
    IntEmpresaAtual = 2;
    carregar(1);
    digitar("cxTxtTempo_Jor1", "540");
    gravar();
    // Put back before the ASSERT below, which would leave the test at once when it fails.
    StrCompe = competencia;
    IntEmpresaAtual = 1;
    // Checked with ASSERT because front() on an empty list is undefined.
    ASSERT_EQ(chamadas().size(), 1u);
    const auto& c = chamadas().front();
    EXPECT_EQ(c.tabela, panel::TEsocialTabelas::S1050);
    EXPECT_EQ(c.operacao, panel::TPcOperacao::opAlterar);
    EXPECT_EQ(c.chaves.Empre, 2);  // the company itself, not its head office
    EXPECT_EQ(c.chaves.Codig, 1);
    EXPECT_EQ(c.chaves.Compe, "201810");
    EXPECT_EQ(c.s1050.Empre_Jor1, 2);
    EXPECT_EQ(c.s1050.Codig_Jor1, 1);
}

TEST_F(Jornada, CorrectionModeLocksFilledFieldsAndStoredIntervals)
{
    base.exec("Update TabFpJor1 Set Descr_Jor1 = '', Entra_Jor1 = ':' Where Codig_Jor1 = 2");
    // corrigir opens the screen as a modal dialog and returns only when it closes, so the checks
    // are queued first and run from the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<TFrmTabJornada*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        const auto habilitado = [t](const char* nome) { return t->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(); };
        EXPECT_TRUE(habilitado("cxTxtDescr_Jor1"));   // blank
        EXPECT_TRUE(habilitado("cxTxtEntra_Jor1"));   // no digits
        EXPECT_FALSE(habilitado("cxTxtSaida_Jor1"));
        EXPECT_FALSE(habilitado("cxTxtTempo_Jor1"));
        EXPECT_TRUE(habilitado("cxCmbFlexi_Jor1"));   // stays open
        EXPECT_FALSE(t->cxGrbIntervalo->isEnabled()); // stored intervals
        EXPECT_EQ(t->focusWidget(), t->findChild<QWidget*>("cxTxtDescr_Jor1"));
        QTest::keyClicks(t->findChild<QLineEdit*>("cxTxtDescr_Jor1"), "TURNO DA MANHA");
        // The save closes the dialog and lets corrigir return true.
        t->dxBarLbGravar->click();
    });
    EXPECT_TRUE(TCorrecaoCampos::corrigir(1050, nullptr, {2, 0, "DESCR_JOR1"}).value_or(false));
    EXPECT_EQ(cabecalho(2).value("DESCR_JOR1"), "TURNO DA MANHA");
    // An open field may be left blank: the entry was not typed and the save still went through.
    EXPECT_EQ(cabecalho(2).value("ENTRA_JOR1"), ":");
    EXPECT_EQ(base.count("Select Count(*) From TabFpJor2 Where Codig_Jor2 = 2"), 2);
    // A save in correction mode sends none of the notices that an ordinary save does.
    EXPECT_TRUE(avisos.empty());
}
