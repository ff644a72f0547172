// The leaves screen driven by keys on the demo database: employee, the leaves
// grid, leave editing with its medical certificates, the save round trip and
// the checks with their messages.
#include "CadastroTeste.h"

#include "forms/cadastros/afastamentos/FrmTabAfastamentos.h"

#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The name under which each test has abrir() open the screen. It must name the TFrmTabAfastamentos
// form, because tl() casts whatever was opened to that type.
const QString afastamentos = QStringLiteral("TFrmTabAfastamentos");

// The helpers are tied to employee 3 of company 1, who starts with one leave, from 13/11/2018 to
// 22/11/2018, and two certificates. They read the database directly, so a test compares what was
// stored with what the screen shows.
class Afastamentos : public cadastrotest::Cadastro {
protected:
    // The cast is not checked at run time and tela is dereferenced, so abrir(afastamentos) must
    // come first. Going through tela on each call also gives the current screen after a test opens
    // it again.
    TFrmTabAfastamentos& tl() { return static_cast<TFrmTabAfastamentos&>(*tela); }
    // Returns eleven columns of one leave joined by '|', so a single comparison covers them all.
    // The leave is found by its start date, which the screen does not let the user change, so the
    // same date finds it before and after a save.
    QString linhaAfastamento(const QString& inicio = QStringLiteral("2018-11-13"))
    {
        QStringList valores;
        // One query per column, with the name put into the text because a column name cannot be a
        // bound parameter. The order of this list is the order of the values in the expected
        // strings.
        for (const char* c : {"ANTER_AFAS", "MOTIV_AFAS", "OBSER_AFAS", "TRANS_AFAS", "DTFIN_AFAS", "ESTAB_AFAS",
                              "RETIF_AFAS", "TPPRC_AFAS", "PROCE_AFAS", "TPINI_AFAS", "TPFIN_AFAS"})
            valores << base.scalar(QStringLiteral("Select %1 From TabFpAfas Where Empre_Afas = 1 And Funci_Afas = 3 "
                                                  "And Dtini_Afas = Date '%2'").arg(QLatin1String(c), inicio));
        return valores.join(u'|');
    }
    // Lists all certificates of employee 3, whatever leave they belong to: fields joined by
    // commas, rows by a space, in sequence order. An empty result therefore means that he has none
    // left.
    QString atestadosGravados()
    {
        QStringList linhas;
        // Runs on the data module's own connection and transaction. Coalesce makes a null state
        // visible as '<null>', which would otherwise look the same as an empty one.
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                    QStringLiteral("Select Seque_Ataf, Cdcid_Ataf, Ndias_Ataf, Medic_Ataf, Orgao_Ataf, Nuorg_Ataf, "
                                   "Coalesce(Uforg_Ataf, '<null>') From TabFpAtaf Where Empre_Ataf = 1 And "
                                   "Funci_Ataf = 3 Order By Seque_Ataf"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QStringList l;
            // The 7 must match the number of columns selected above. Trimming removes the padding
            // of fixed-width columns, which would otherwise end up in the expected text.
            for (int i = 0; i < 7; ++i)
                l << q.field(i).asString().trimmed();
            linhas << l.join(u',');
        }
        return linhas.join(u' ');
    }
    // Enter in the employee field loads the list, and Return in the grid then opens the current
    // row, the first one after loading. A test that wants another row has to select it itself.
    void abrirAfastamento(const QString& funci = QStringLiteral("3"))
    {
        digitar("cxTxtFunci_Afas", funci);
        enter("cxTxtFunci_Afas");
        QTest::keyClick(tl().cxAfastamentoView, Qt::Key_Return);
    }
    // Sends the key to the given widget whether or not it has the focus, so a test that depends on
    // focus has to check it with focado().
    void tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
};

}  // namespace

// Walks through the screen's states: employee asked for, list shown, leave open. In each state it
// checks which controls are enabled, where the focus is, and that going back leads to the right
// place.
TEST_F(Afastamentos, EmployeeListsHisLeavesAndEnterOpensOneWithItsCertificates)
{
    abrir(afastamentos);
    EXPECT_FALSE(tela->dxBarConsultar->isVisible());
    EXPECT_EQ(focado(), "cxTxtFunci_Afas");
    // The grid stays locked until an employee is accepted.
    EXPECT_FALSE(tl().cxAfastamentoView->isEnabled());

    // An employee without leaves: an empty grid, and Enter on it does nothing.
    digitar("cxTxtFunci_Afas", "1");
    enter("cxTxtFunci_Afas");
    // The typed 1 is rewritten with leading zeros to six digits once it is accepted.
    EXPECT_EQ(texto("cxTxtFunci_Afas"), "000001");
    EXPECT_EQ(tl().cxAfastamentoView->rowCount(), 0);
    // Even an empty list puts the screen in the list state: the grid is enabled and the employee
    // field locked, so only cancelling leads back to another employee.
    EXPECT_TRUE(tl().cxAfastamentoView->isEnabled());
    EXPECT_FALSE(campo("cxTxtFunci_Afas")->isEnabled());
    tecla(tl().cxAfastamentoView, Qt::Key_Return);
    EXPECT_FALSE(tela->emEdicao());
    tela->dxBarLbCancelar->click();
    EXPECT_TRUE(campo("cxTxtFunci_Afas")->isEnabled());
    EXPECT_EQ(texto("cxTxtFunci_Afas"), "");

    digitar("cxTxtFunci_Afas", "3");
    enter("cxTxtFunci_Afas");
    // ASSERT, because item(0, c) returns a null pointer when the row is missing and the loop below
    // would dereference it.
    ASSERT_EQ(tl().cxAfastamentoView->rowCount(), 1);
    QStringList linha;
    for (int c = 0; c < 5; ++c)
        linha << tl().cxAfastamentoView->item(0, c)->text();
    // The fourth column is empty for this leave, hence the two bars side by side.
    EXPECT_EQ(linha.join(u'|'), "13/11/2018|01|22/11/2018||AFASTAMENTO POR ACIDENTE DE TRABALHO");
    EXPECT_EQ(focado(), "cxAfastamentoView");
    EXPECT_EQ(tela->StbMensagem->currentMessage(), "Selecione o Afastamento. <Enter> Edita o Afastamento. <Esc> Cancela");
    tecla(tl().cxAfastamentoView, Qt::Key_Return);
    ASSERT_TRUE(tela->emEdicao());
    EXPECT_FALSE(tl().cxAfastamentoView->isEnabled());
    EXPECT_EQ(texto("cxDatDtIni_Afas"), "13/11/2018");
    // The start date identifies the leave in the table, so it is shown but cannot be edited.
    EXPECT_FALSE(campo("cxDatDtIni_Afas")->isEnabled());
    EXPECT_EQ(texto("cxTxtMotiv_Afas"), "01");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmMotiv_Afas")->toPlainText(), " Acidente/doença do trabalho");
    EXPECT_EQ(texto("cxCmbAnter_Afas"), "N - Não");
    EXPECT_EQ(texto("cxDatDtFin_Afas"), "22/11/2018");
    // The start date is disabled, so the focus goes to a later field.
    EXPECT_EQ(focado(), "cxCmbAnter_Afas");
    ASSERT_EQ(tl().cxAtestadoView->rowCount(), 2);
    EXPECT_EQ(tl().cxAtestadoView->item(0, 0)->text(), "S610 - FERIMENTO DE DEDO(S) SEM LESÃO DA UNHA");
    // The number of days is shown with three digits, 5 as 005.
    EXPECT_EQ(tl().cxAtestadoView->item(0, 1)->text(), "005");
    // Opening a leave does not open the certificate editors; they stay locked until Insert is
    // pressed in the certificate grid.
    EXPECT_FALSE(campo("cxTxtCdCid_Ataf")->isEnabled());

    // Esc in a leave field closes it unsaved, back on the grid.
    tecla(campo("cxCmbAnter_Afas"), Qt::Key_Escape);
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_TRUE(tl().cxAfastamentoView->isEnabled());
    // Esc goes back one step only: the employee stays chosen, whereas the cancel button above
    // emptied the field.
    EXPECT_EQ(texto("cxTxtFunci_Afas"), "000003");
    // The certificates belong to the open leave, so they must leave the grid when it closes.
    EXPECT_EQ(tl().cxAtestadoView->rowCount(), 0);
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
}

// Changes the leave and its certificates on the screen, saves once and compares both tables with
// the expected text. It then opens the leave again, to show that a second save starts from what
// the first one wrote.
TEST_F(Afastamentos, SaveWritesTheLeaveAndRewritesItsCertificates)
{
    abrir(afastamentos);
    abrirAfastamento();
    ASSERT_TRUE(tela->emEdicao());
    // Index 1 is stored as 'S', the first value of the expected row below.
    campo<QComboBox>("cxCmbAnter_Afas")->setCurrentIndex(1);
    digitar("cxTxtMotiv_Afas", "3");
    enter("cxTxtMotiv_Afas");
    // Shown with two digits but stored as the number 3.
    EXPECT_EQ(texto("cxTxtMotiv_Afas"), "03");
    digitar("cxTxtObser_Afas", "ACIDENTE FORA DO TRABALHO");
    campo<QComboBox>("cxCmbTrans_Afas")->setCurrentIndex(2);
    digitar("cxDatDtFin_Afas", "23/11/2018");
    // Equal to the admission date, the earliest stability date the screen accepts.
    digitar("cxDatEstab_Afas", "13/01/2014");
    campo<QComboBox>("cxCmbTpPrc_Afas")->setCurrentIndex(2);
    // A process number led by a letter is not looked up, so no process has to exist for this one.
    digitar("cxTxtProce_Afas", "A12345");
    enter("cxTxtProce_Afas");
    // Enter in the process field leaves the first page and brings up the page at index 1.
    EXPECT_EQ(tela->PagControle->currentIndex(), 1);

    // The first certificate deleted, a new one inserted through the editors.
    tl().cxAtestadoView->setFocus();
    // Delete acts on the current row, so the row is set explicitly instead of relying on where the
    // grid happens to be.
    tl().cxAtestadoView->setCurrentCell(0, 0);
    tecla(tl().cxAtestadoView, Qt::Key_Delete);
    EXPECT_EQ(tl().cxAtestadoView->rowCount(), 1);
    tecla(tl().cxAtestadoView, Qt::Key_Insert);
    EXPECT_TRUE(campo("cxTxtCdCid_Ataf")->isEnabled());
    // Saving is blocked while the editors are open, so a half-typed certificate cannot be written.
    EXPECT_FALSE(tela->dxBarLbGravar->isEnabled());
    EXPECT_EQ(focado(), "cxTxtCdCid_Ataf");
    // Typed in lower case and stored as M545; the doctor's name further down becomes CARLA NUNES
    // in the same way.
    digitar("cxTxtCdCid_Ataf", "m545");
    enter("cxTxtCdCid_Ataf");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMMCdCid_Ataf")->toPlainText(), " DOR LOMBAR BAIXA");
    digitar("cxTxtNDias_Ataf", "3");
    enter("cxTxtNDias_Ataf");
    EXPECT_EQ(texto("cxTxtNDias_Ataf"), "003");
    digitar("cxTxtMedic_Ataf", "Carla Nunes");
    // Index 1 is stored as 2 here, while index 2 of cxCmbTrans_Afas is stored as 2: the index does
    // not map to the stored value in the same way in every box.
    campo<QComboBox>("cxCmbOrgao_Ataf")->setCurrentIndex(1);
    // 17 digits are typed and the first 14 are stored, as the expected row shows.
    digitar("cxTxtNuOrg_Ataf", "12345678901234567");
    auto* uf = campo<QComboBox>("cxCmbUfOrg_Ataf");
    uf->setCurrentIndex(uf->findText("SP"));
    uf->setFocus();
    // Enter in the state box completes the certificate: it joins the grid, the editors lock and
    // saving is allowed again.
    enter("cxCmbUfOrg_Ataf");
    EXPECT_EQ(tl().cxAtestadoView->rowCount(), 2);
    EXPECT_FALSE(campo("cxTxtCdCid_Ataf")->isEnabled());
    EXPECT_EQ(focado(), "cxAtestadoView");
    EXPECT_TRUE(tela->dxBarLbGravar->isEnabled());

    tela->dxBarLbGravar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(texto("cxTxtFunci_Afas"), "");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
    EXPECT_EQ(linhaAfastamento(), "S|3|ACIDENTE FORA DO TRABALHO|2|23/11/2018|13/01/2014|<null>|2|A12345|01|01");
    // The remaining certificate now has sequence 1 and the new one 2, so the numbering is closed
    // up after the first was deleted.
    EXPECT_EQ(atestadosGravados(),
              "1,S610,5,PAULO HENRIQUE DIAS,1,51220,MG 2,M545,3,CARLA NUNES,2,12345678901234,SP");

    // Reopened: the certificates as saved; all of them deleted leaves no row.
    abrirAfastamento();
    ASSERT_EQ(tl().cxAtestadoView->rowCount(), 2);
    EXPECT_EQ(tl().cxAtestadoView->item(1, 0)->text(), "M545 - DOR LOMBAR BAIXA");
    tl().cxAtestadoView->setFocus();
    // Pressed twice with no new selection in between: after the first deletion the remaining row
    // must be the current one.
    tecla(tl().cxAtestadoView, Qt::Key_Delete);
    tecla(tl().cxAtestadoView, Qt::Key_Delete);
    EXPECT_EQ(tl().cxAtestadoView->rowCount(), 0);
    tela->dxBarLbGravar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(atestadosGravados(), "");
    // Saving without certificates removes their rows but must keep the leave itself.
    EXPECT_EQ(base.count("Select Count(*) From TabFpAfas Where Empre_Afas = 1 And Funci_Afas = 3"), 1);
}

// The added leave of 01/12/2013 makes one case possible: 05/01/2014 lies after its start but
// before the admission on 13/01/2014. For the leave of 13/11/2018 a return date before the
// admission would also be before the start, which has a message of its own.
TEST_F(Afastamentos, BadInputShowsTheMessageFocusesTheFieldAndWritesNothing)
{
    // A leave that began before the admission (13/01/2014).
    base.exec(QStringLiteral("Insert Into TabFpAfas (Empre_Afas, Funci_Afas, Dtini_Afas, Motiv_Afas, Anter_Afas) "
                             "Values (1, 3, Date '2013-12-01', 1, 'N')"));
    struct Caso {
        const char* nome;
        const char* funci;
        // The rows follow the start date: 0 is the leave added above, 1 the one of 13/11/2018.
        int linha;          // leave row opened (-1: the employee's own case)
        const char* campo;  // field typed after the load
        const char* valor;
        // Covers a value that is typed but never confirmed: 31/11/2018 does not exist, and saving
        // has to catch it although Enter never checked it.
        bool gravar;        // "Gravar" instead of Enter
        const char* mensagem;  // none: accepted
        const char* foco;
    } casos[] = {
        {"zero employee", "0", -1, nullptr, nullptr, false, "Código do funcionário obrigatório !", "cxTxtFunci_Afas"},
        {"unknown employee", "77", -1, nullptr, nullptr, false, "Funcionário não cadastrado!", "cxTxtFunci_Afas"},
        {"unknown reason", "3", 1, "cxTxtMotiv_Afas", "99", false, "Motivo do Afastamento para eSocial não cadastrado !",
         "cxTxtMotiv_Afas"},
        {"return before the start", "3", 1, "cxDatDtFin_Afas", "12/11/2018", false,
         "Data de Retorno Menor que a Data de Afastamento !", "cxDatDtFin_Afas"},
        {"return before the admission, after the start", "3", 0, "cxDatDtFin_Afas", "05/01/2014", false,
         "Data de Retorno Menor que a Data de Admissão !", "cxDatDtFin_Afas"},
        {"bad return date never entered", "3", 1, "cxDatDtFin_Afas", "31/11/2018", true,
         "Informe uma data de Retorno válida !", "cxDatDtFin_Afas"},
        {"stability before the admission", "3", 1, "cxDatEstab_Afas", "12/01/2014", false,
         "Estabilidade Menor que a Data de Admissão ( 13/01/2014 )!", "cxDatEstab_Afas"},
        {"stability equal to the admission", "3", 1, "cxDatEstab_Afas", "13/01/2014", false, nullptr, nullptr},
        {"unknown process number", "3", 1, "cxTxtProce_Afas", "12345", false, "Número do Processo não cadastrado !",
         "cxTxtProce_Afas"},
        {"a process led by letters is not looked up", "3", 1, "cxTxtProce_Afas", "A99999", false, nullptr, nullptr},
    };
    // Taken before the loop, so each case is compared with the same original values of the leave
    // of 13/11/2018.
    const QString antes = linhaAfastamento();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Opened anew for each case, because the one before may have left a leave open or a bad
        // value in a field.
        abrir(afastamentos);
        // Keeps the messages of earlier cases out of the exact comparison below.
        base.mensagens().clear();
        digitar("cxTxtFunci_Afas", QString::fromUtf8(c.funci));
        enter("cxTxtFunci_Afas");
        if (c.linha >= 0) {
            tl().cxAfastamentoView->setCurrentCell(c.linha, 0);
            tecla(tl().cxAfastamentoView, Qt::Key_Return);
            ASSERT_TRUE(tela->emEdicao());
        }
        if (c.campo) {
            // The fields under test are on the first page, and saving from there also shows that a
            // refusal leaves or brings that page to the front.
            tela->PagControle->setCurrentIndex(0);
            digitar(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
            if (c.gravar)
                tela->dxBarLbGravar->click();
            else
                enter(QString::fromUtf8(c.campo));
        }
        if (c.mensagem) {
            // Exactly one message is expected; a second one from a later check would fail the case
            // too.
            EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(focado(), c.foco);
            if (c.campo) {
                EXPECT_EQ(tela->PagControle->currentIndex(), 0);
            }
        } else {
            EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
        }
        // Holds for accepted values as well: Enter only validates the field, and nothing is stored
        // before saving.
        EXPECT_EQ(linhaAfastamento(), antes);
    }
}

// Each case fills one editor and presses Enter there while the others stay empty. Only the message
// of that field may come, so Enter checks its own field and not the whole certificate.
TEST_F(Afastamentos, CertificateEditorsRefuseWhatIsMissing)
{
    abrir(afastamentos);
    abrirAfastamento();
    tl().cxAtestadoView->setFocus();
    struct Caso {
        const char* campo;
        // "000" counts as no days given and two spaces as no name.
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"cxTxtCdCid_Ataf", "", "Código CID Obrigatório !"},
        {"cxTxtCdCid_Ataf", "X99", "Código CID Inválido !"},
        {"cxTxtNDias_Ataf", "000", "Informe a quantidade de dias de afastamento concedidos pelo médico !"},
        {"cxTxtMedic_Ataf", "  ", "Informe o nome do médico/dentista que emitiu o atestado !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        tecla(tl().cxAtestadoView, Qt::Key_Insert);
        // Cleared after Insert, so only what Enter in the field reports is compared.
        base.mensagens().clear();
        digitar(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
        enter(QString::fromUtf8(c.campo));
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(focado(), c.campo);
        // Esc in an editor leaves the certificates as they were.
        tecla(campo(QString::fromUtf8(c.campo)), Qt::Key_Escape);
        // Still the original two: the abandoned certificate must not leave an empty row behind.
        EXPECT_EQ(tl().cxAtestadoView->rowCount(), 2);
        // The focus has to return to the grid, where the user presses Insert for the next
        // certificate.
        EXPECT_EQ(focado(), "cxAtestadoView");
    }
    // An unknown CID is emptied.
    tecla(tl().cxAtestadoView, Qt::Key_Insert);
    digitar("cxTxtCdCid_Ataf", "X99");
    enter("cxTxtCdCid_Ataf");
    EXPECT_EQ(texto("cxTxtCdCid_Ataf"), "");
}

// Checks when the list is read again: not for the employee already loaded, but for another one,
// whose admission date must then replace the former. The new rows are inserted after the first
// load, so a second read would be visible.
TEST_F(Afastamentos, TheSameEmployeeKeepsHisListAnotherReloadsItWithHisAdmission)
{
    abrir(afastamentos);
    digitar("cxTxtFunci_Afas", "3");
    enter("cxTxtFunci_Afas");
    ASSERT_EQ(tl().cxAfastamentoView->rowCount(), 1);

    // Leaves recorded meanwhile: the same employee chosen again keeps the list as read.
    base.exec(QStringList{
        QStringLiteral("Insert Into TabFpAfas (Empre_Afas, Funci_Afas, Dtini_Afas, Motiv_Afas, Anter_Afas) "
                       "Values (1, 3, Date '2018-10-01', 1, 'N')"),
        QStringLiteral("Insert Into TabFpAfas (Empre_Afas, Funci_Afas, Dtini_Afas, Motiv_Afas, Anter_Afas) "
                       "Values (1, 4, Date '2018-05-01', 1, 'N')"),
        QStringLiteral("Update TabFpFunc Set Dtadm_Func = Date '2018-06-01' Where Empre_Func = 1 And Codig_Func = 4"),
    });
    auto* funcionario = campo("cxTxtFunci_Afas");
    // Validated by a direct call because the employee field is disabled while a list is shown.
    EXPECT_TRUE(tela->fValidarCampo(funcionario));
    // The database now holds two leaves for employee 3, so a count of 1 shows that the list was
    // not read again.
    EXPECT_EQ(tl().cxAfastamentoView->rowCount(), 1);
    EXPECT_EQ(tl().cxAfastamentoView->item(0, 0)->text(), "13/11/2018");

    // Another employee: his own leaves, and his admission bounds the return date.
    forms::pDefinirTextoCampo(funcionario, QStringLiteral("4"));
    EXPECT_TRUE(tela->fValidarCampo(funcionario));
    // The screen's current employee must move along with the list.
    EXPECT_EQ(tl().nFuncAtual, 4);
    ASSERT_EQ(tl().cxAfastamentoView->rowCount(), 1);
    EXPECT_EQ(tl().cxAfastamentoView->item(0, 0)->text(), "01/05/2018");
    tl().cxAfastamentoView->setFocus();
    tecla(tl().cxAfastamentoView, Qt::Key_Return);
    ASSERT_TRUE(tela->emEdicao());
    base.mensagens().clear();
    // After the leave's start on 01/05/2018 but before the admission set to 01/06/2018. Measured
    // against employee 3's admission in 2014 the date would pass, so the message shows that the
    // new employee's date is used.
    digitar("cxDatDtFin_Afas", "20/05/2018");
    enter("cxDatDtFin_Afas");
    EXPECT_EQ(base.mensagens().texts(), QStringList{"Data de Retorno Menor que a Data de Admissão !"});
}
