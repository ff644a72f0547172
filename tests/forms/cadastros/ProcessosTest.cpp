// The processes screen on the demo database: the key made of type and number,
// the court and municipality of a judicial process, the suspensions grid with
// its rules, what a save writes to TabFpProc and TabFpSusp, and the S-1070
// registration (no warnings, no correction mode).
#include "RegistroCadastro.h"

#include "forms/cadastros/framework/GradeDetalhe.h"
#include "forms/cadastros/processos/FrmTabProcesso.h"
#include "payroll/records/TableRecords.h"

#include <QTabWidget>
#include <QTableView>

using cadastrotest::fDiferencas;
using cadastrotest::fLinha;

namespace {

const QString processos = QStringLiteral("TFrmTabProcesso");
// 20 characters with the dash and dots counted, which is the length a judicial number needs. This
// process and its two suspensions come from the demo database.
const QString judicial = QStringLiteral("5004321-77.2017.4.01");
// 17 digits, the shorter of the two lengths accepted for an administrative process. SetUp inserts
// it.
const QString administrativo = QStringLiteral("12345678901234567");

// The warning for a number of the wrong length, compared as a whole, line breaks and double spaces
// included.
const QString MsgTamanho = QStringLiteral(
    "Quantidade de algarismos do Número não corresponde ao tipo do Processo!\r\r1 - Administrativo: 17 ou 21 "
    "caractéres \r\r2 - Judicial: 20 caractéres \r\r3 - Número de Benefício (NB) do INSS: 10 caractéres \r\r4 - "
    "Processo FAP: 16 caractéres \r\r");

// Fixture for the processes screen. It drives the screen by widget names and reads the two tables
// back as text, so a test can compare the state before and after a save.
class Processos : public cadastrotest::CadastroRegistrado {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the insert needs its database. The process gets type
        // 1 and matter 9 and no suspensions, the counterpart of the judicial one with matter 1 and
        // two suspensions.
        CadastroRegistrado::SetUp();
        base.exec(QStringLiteral("Insert Into TabFpProc (Empre_Proc, Numer_Proc, Tipop_Proc, Autor_Proc, Mater_Proc, "
                                 "Obser_Proc) Values (1, '%1', 1, 1, 9, 'FAP 2018')")
                      .arg(administrativo));
    }
    // Opens a new screen and loads a process by its key. The type has to come first: the number
    // field is disabled without one, and choosing another type empties it.
    void carregar(int tipo, const QString& numero)
    {
        abrir(processos);
        campo<QComboBox>("cxCmbTipop_Proc")->setCurrentIndex(tipo);
        digitar("cxTxtNumer_Proc", numero);
        enter("cxTxtNumer_Proc");
        // A failed assertion here leaves this helper but not the test that called it; the messages
        // are printed to show why the process did not load.
        ASSERT_TRUE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    }
    // The cast holds only while tela is the processes screen, that is, after abrir(processos).
    forms::TGradeDetalhe& grade() { return *static_cast<TFrmTabProcesso&>(*tela).cxGrbSuspensoes; }
    QTableView* view() { return campo<QTableView>("cxSuspensoesView"); }
    void teclaGrade(int tecla, int linha = -1)
    {
        // The grid sits on the second page and cannot take the focus while that page is hidden, so
        // the page is switched first. A negative linha keeps the current row.
        tela->PagControle->setCurrentIndex(1);
        if (linha >= 0)
            view()->setCurrentIndex(view()->model()->index(linha, 0));
        view()->setFocus();
        QTest::keyClick(view(), static_cast<Qt::Key>(tecla));
    }
    // A suspension typed after Insert, Enter moving through the editors.
    void suspensao(const QString& codigo, const QString& data, int deposito, int indicativo)
    {
        // Types a suspension the way a user does and stops as soon as Enter does not move on to
        // the next editor. The refused editor then keeps the focus and the message stays the last
        // thing that happened, which is what the callers check.
        teclaGrade(Qt::Key_Insert);
        // The grid can refuse Insert itself, for example when the matter is not 1; there are no
        // open editors to type into then.
        if (!grade().emEdicao())
            return;
        digitar("cxTxtCodig_Susp", codigo);
        enter("cxTxtCodig_Susp");
        if (focado() != "cxDatDatas_Susp")
            return;
        digitar("cxDatDatas_Susp", data);
        enter("cxDatDatas_Susp");
        if (focado() != "cxCmbDepos_Susp")
            return;
        // 0 leaves the deposit unchosen, 1 is "Sim" and 2 is "Não".
        campo<QComboBox>("cxCmbDepos_Susp")->setCurrentIndex(deposito);
        enter("cxCmbDepos_Susp");
        if (focado() != "cxCmbIndic_Susp")
            return;
        // A position in the list, not the stored code: in the judicial list position 3 is "04", in
        // the administrative one it is "90".
        campo<QComboBox>("cxCmbIndic_Susp")->setCurrentIndex(indicativo);
        enter("cxCmbIndic_Susp");
    }
    QMap<QString, QString> processo(const QString& numero = judicial)
    {
        return fLinha(base, TTabFpProc::staticMeta(), QStringLiteral("Empre_Proc = 1 And Numer_Proc = '%1'").arg(numero));
    }
    QString suspensoes(const QString& numero = judicial)
    {
        // One text per process, "code:indicator:deposit:date" for each suspension. The inner query
        // sorts by code before List joins the rows, which gives a stable text to compare. The code
        // is sorted as text, so "00000000000123" comes before "02".
        return base.scalar(QStringLiteral("Select Cast(List(Codig_Susp || ':' || Indic_Susp || ':' || Depos_Susp || ':' || "
                                          "Datas_Susp, ' ') As VarChar(2000)) From (Select * From TabFpSusp Where "
                                          "Empre_Susp = 1 And Nproc_Susp = '%1' Order By Codig_Susp)")
                               .arg(numero));
    }
};

}  // namespace

// Checks what a load shows, and the three ways to reach a process: typing its key, Enter again
// after "Cancelar", and the lookup.
TEST_F(Processos, TypeAndNumberLoadTheProcessWithItsSuspensions)
{
    abrir(processos);
    EXPECT_EQ(tela->windowTitle(), "Processos Administrativos/Judiciais");
    EXPECT_FALSE(campo("cxTxtNumer_Proc")->isEnabled());  // no type yet
    carregar(2, judicial);
    EXPECT_FALSE(campo("cxCmbTipop_Proc")->isEnabled());
    // The key is locked while the process is open.
    EXPECT_FALSE(campo("cxTxtNumer_Proc")->isEnabled());
    EXPECT_EQ(texto("cxCmbAutor_Proc").left(1), "1");
    EXPECT_EQ(texto("cxCmbMater_Proc"), "1 - Tributária");
    EXPECT_EQ(texto("cxTxtObser_Proc"), "CONTRIBUIÇÃO AO RAT");
    EXPECT_EQ(texto("cxTxtVarap_Proc"), "0012");
    // The stored municipality is shown padded to five digits, with its name and state looked up
    // beside it.
    EXPECT_EQ(texto("cxTxtMunic_Proc"), "00001");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmMunic_Proc")->toPlainText(), " BELO HORIZONTE");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmEstad_Proc")->toPlainText(), " MG");
    EXPECT_TRUE(campo("cxTxtVarap_Proc")->isEnabled());
    ASSERT_EQ(view()->model()->rowCount(), 2);
    // Reads a cell as displayed, so the checks cover the formatting of the date, the deposit and
    // the indicator as well.
    const auto celula = [this](int l, int c) { return view()->model()->index(l, c).data().toString(); };
    EXPECT_EQ(celula(0, 0), "00000000000001");
    EXPECT_EQ(celula(0, 1), "10/05/2017");
    EXPECT_EQ(celula(0, 2), "Não");
    EXPECT_EQ(celula(0, 3), "01 - Liminar em Mandado de Segurança");
    EXPECT_EQ(celula(1, 2), "Sim");
    // The indicators of a judicial process; the editors show the current row.
    EXPECT_EQ(campo<QComboBox>("cxCmbIndic_Susp")->count(), 11);
    // The grid shows the stored 14 digits while the editor shows the short form. The editor is
    // disabled because no row is being edited, although the process is.
    EXPECT_EQ(texto("cxTxtCodig_Susp"), "01");
    EXPECT_FALSE(campo("cxTxtCodig_Susp")->isEnabled());

    // "Cancelar" keeps type and number: Enter loads the process again.
    tela->dxBarLbCancelar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(texto("cxTxtNumer_Proc"), judicial);
    EXPECT_EQ(texto("cxTxtObser_Proc"), "");
    // Cancelling empties the data and the grid but not the key, which is why a single Enter is
    // enough below.
    EXPECT_EQ(view()->model()->rowCount(), 0);
    enter("cxTxtNumer_Proc");
    EXPECT_TRUE(tela->emEdicao());
    tela->dxBarLbCancelar->click();
    // An administrative process: no court, its own indicators, matter 9 shown as "99".
    campo<QComboBox>("cxCmbTipop_Proc")->setCurrentIndex(1);
    EXPECT_EQ(texto("cxTxtNumer_Proc"), "");  // a new type empties the number
    digitar("cxTxtNumer_Proc", administrativo);
    enter("cxTxtNumer_Proc");
    ASSERT_TRUE(tela->emEdicao());
    // The list shows "99" for the matter stored as 9; saving it writes 9 again, as the matter test
    // checks.
    EXPECT_EQ(texto("cxCmbMater_Proc"), "99 - Outros assuntos.");
    EXPECT_FALSE(campo("cxTxtVarap_Proc")->isEnabled());
    EXPECT_EQ(campo<QComboBox>("cxCmbIndic_Susp")->itemText(3), "90 - Decisão Definitiva a favor do contribuinte");
    // "Consultar": the chosen process's type and number.
    tela->dxBarLbCancelar->click();
    // The lookup answers with the type's text and the number, separated by a semicolon. The screen
    // takes the type from the first part and loads the process without a further Enter.
    chaveConsulta = QStringLiteral("2-Judicial;") + judicial;
    tela->dxBarConsultar->click();
    EXPECT_EQ(consultas, QStringList{"TABFPPROC"});
    EXPECT_TRUE(tela->emEdicao());
    EXPECT_EQ(texto("cxCmbTipop_Proc"), "2 - Judicial");
    EXPECT_EQ(texto("cxTxtObser_Proc"), "CONTRIBUIÇÃO AO RAT");
    EXPECT_EQ(focado(), "cxCmbAutor_Proc");
    // Nothing in the whole test, cancelling included, should have raised a message.
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
}

// Enter in the number has three outcomes, told apart by message and focus: the process loads and
// the focus goes to the authorship; the length is right but the number unknown, and the focus
// returns to the type; or the length is wrong and the focus stays on the number.
TEST_F(Processos, TheNumbersLengthFollowsItsType)
{
    struct Caso {
        int tipo;
        const char* numero;
        // Without a message the case is either a load or a wrong length; foco decides which. The
        // long length warning is filled in by the loop.
        const char* mensagem;  // none: loaded
        const char* foco;
    } casos[] = {
        {1, "12345678901234567", nullptr, "cxCmbAutor_Proc"},
        {1, "12345678901234599", "Processo não cadastrado!", "cxCmbTipop_Proc"},
        {1, "123456789012345678901", "Processo não cadastrado!", "cxCmbTipop_Proc"},
        {1, "123456789012345678", nullptr, "cxTxtNumer_Proc"},
        {2, "5004321-77.2017.4.0", nullptr, "cxTxtNumer_Proc"},
        {3, "12345'7890", "Processo não cadastrado!", "cxCmbTipop_Proc"},  // a quote is only text
        {4, "1234567890123456", "Processo não cadastrado!", "cxCmbTipop_Proc"},
        {4, "123456789012345", nullptr, "cxTxtNumer_Proc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        abrir(processos);
        base.mensagens().clear();
        campo<QComboBox>("cxCmbTipop_Proc")->setCurrentIndex(c.tipo);
        campo<QLineEdit>("cxTxtNumer_Proc")->setText(QString::fromUtf8(c.numero));
        enter("cxTxtNumer_Proc");
        // For example, 18 digits with type 1 have no message and keep the focus on the number:
        // carregou is false and the length warning is expected. The 17 digits of the first case
        // move on to the authorship: carregou is true and no message is expected.
        const bool carregou = c.mensagem == nullptr && QString::fromUtf8(c.foco) != "cxTxtNumer_Proc";
        EXPECT_EQ(tela->emEdicao(), carregou);
        const QString esperada = c.mensagem ? QString::fromUtf8(c.mensagem) : carregou ? QString() : MsgTamanho;
        EXPECT_EQ(base.mensagens().texts(), esperada.isEmpty() ? QStringList{} : QStringList{esperada});
        EXPECT_EQ(focado(), QString::fromUtf8(c.foco));
    }
    // Enter in the type without one.
    abrir(processos);
    base.mensagens().clear();
    campo("cxCmbTipop_Proc")->setFocus();
    enter("cxCmbTipop_Proc");
    EXPECT_EQ(base.mensagens().texts(), QStringList{"Selecione um Tipo de Processo!"});
}

// The court, municipality, authorship and matter are checked when saving. A refusal must leave
// both tables untouched and bring the user to the field concerned.
TEST_F(Processos, HeaderChecksBeforeTheSave)
{
    struct Caso {
        const char* nome;
        const char* vara;
        const char* municipio;
        int autoria;  // -1: as loaded
        int materia;
        const char* mensagem;  // none: saved
        const char* foco;
        // Court 0 counts as no court: it is accepted without a municipality and both columns are
        // saved as NULL.
        const char* gravado;   // VARAP | MUNIC | AUTOR | MATER after the save
    } casos[] = {
        {"court 0 without municipality", "0", "", -1, -1, nullptr, nullptr, "<null>|<null>|1|1"},
        {"court and municipality", "7", "2", -1, -1, nullptr, nullptr, "7|2|1|1"},
        {"municipality without court", "", "1", -1, -1, "Digite o Código da Vara!", "cxTxtVarap_Proc", nullptr},
        {"court without municipality", "5", "", -1, -1, "Município não cadastrado !", "cxTxtMunic_Proc", nullptr},
        {"unknown municipality", "5", "99", -1, -1, "Município não cadastrado !", "cxTxtMunic_Proc", nullptr},
        {"no authorship", "12", "1", 0, -1, "Selecione a Autoria do Processo!", "cxCmbAutor_Proc", nullptr},
        {"no matter", "12", "1", -1, 0, "Selecione a Matéria do Processo!", "cxCmbMater_Proc", nullptr},
        {"suspensions of another matter", "12", "1", -1, 2, "Só podem haver suspensões cadastradas se a Matéria for 1 - "
                                                            "Tributária!", "cxCmbMater_Proc", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so the two that save change what the later ones load. The
        // state before is therefore read again in each case, and each case types its own court and
        // municipality.
        carregar(2, judicial);
        base.mensagens().clear();
        const auto antes = processo();
        const QString antesSuspensoes = suspensoes();
        digitar("cxTxtVarap_Proc", QString::fromUtf8(c.vara));
        digitar("cxTxtMunic_Proc", QString::fromUtf8(c.municipio));
        if (c.autoria >= 0)
            campo<QComboBox>("cxCmbAutor_Proc")->setCurrentIndex(c.autoria);
        if (c.materia >= 0)
            campo<QComboBox>("cxCmbMater_Proc")->setCurrentIndex(c.materia);
        // Saving starts from the suspensions page, so that finding page 0 after a refusal proves
        // the screen switched back to show the field in error.
        tela->PagControle->setCurrentIndex(1);
        tela->dxBarLbGravar->click();
        if (c.mensagem) {
            EXPECT_TRUE(tela->emEdicao());
            EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(tela->PagControle->currentIndex(), 0);
            EXPECT_EQ(focado(), QString::fromUtf8(c.foco));
            EXPECT_EQ(fDiferencas(antes, processo()), QStringList{});
            EXPECT_EQ(suspensoes(), antesSuspensoes);
            // Closes the refused edit before the next case opens the process again.
            tela->dxBarLbCancelar->click();
            continue;
        }
        EXPECT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
        const auto depois = processo();
        EXPECT_EQ(QStringList({depois.value("VARAP_PROC"), depois.value("MUNIC_PROC"), depois.value("AUTOR_PROC"),
                               depois.value("MATER_PROC")})
                      .join(u'|'),
                  QString::fromUtf8(c.gravado));
        // A save of the header alone must keep the suspensions exactly as they were.
        EXPECT_EQ(suspensoes(), antesSuspensoes);
    }
    EXPECT_TRUE(avisos.empty());
}

// Follows suspensions from the grid to the table, then goes through the refusals of the editors.
// The refusals rely on the three rows saved in the first part.
TEST_F(Processos, SuspensionsAreReplacedByCodeCheckedAndRewrittenAtSave)
{
    carregar(2, judicial);
    // The same code again replaces its row.
    suspensao("1", "01/02/2018", 2, 3);  // "Não", "04 - Antecipação de Tutela"
    EXPECT_FALSE(grade().emEdicao());
    ASSERT_EQ(view()->model()->rowCount(), 2);
    EXPECT_EQ(view()->model()->index(0, 3).data().toString(), "04 - Antecipação de Tutela");
    // A new code is appended.
    suspensao("123", "15/03/2018", 2, 1);
    EXPECT_EQ(view()->model()->rowCount(), 3);
    gravar();
    // The stored indicator is the code's number, 4 for the third entry "04", not its position. The
    // row that was not touched keeps its code "02" as it was, without being padded.
    EXPECT_EQ(suspensoes(), "00000000000001:4:N:2018-02-01 00000000000123:1:N:2018-03-15 02:2:S:2017-09-01");

    struct Caso {
        const char* nome;
        int autoria;
        const char* codigo;
        const char* data;
        // 0 leaves deposit or indicator unchosen. A case refused at an earlier editor never gets
        // to use them.
        int deposito;
        int indicativo;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"code 0", -1, "0", "", 0, 0, "Digite um código válido!", "cxTxtCodig_Susp"},
        {"date", -1, "5", "31/02/2018", 0, 0, "Informe uma data válida!", "cxDatDatas_Susp"},
        {"no deposit", -1, "5", "01/02/2018", 0, 0, "Selecione Depósito do Montante Integral !", "cxCmbDepos_Susp"},
        {"deposit by another author", 2, "5", "01/02/2018", 1, 0,
         "Depósito do Montante não pode ser \"Sim\" caso o Autor do Processo não seja o Próprio Contribuinte  !",
         "cxCmbDepos_Susp"},
        {"no indicator", -1, "5", "01/02/2018", 2, 0, "Selecione um indicativo para a Suspensão !", "cxCmbDepos_Susp"},
        {"indicator 02 with deposit", -1, "5", "01/02/2018", 1, 2,
         "Depósito do Montante não pode ser \"Nâo\" caso o Indicativo for 02  !", "cxCmbDepos_Susp"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new screen for each case, so a changed authorship from one does not carry over to the
        // next.
        carregar(2, judicial);
        base.mensagens().clear();
        const QString antes = suspensoes();
        // Set before the suspension is typed, because the deposit is checked against the
        // authorship currently on the screen, saved or not.
        if (c.autoria >= 0)
            campo<QComboBox>("cxCmbAutor_Proc")->setCurrentIndex(c.autoria);
        suspensao(QString::fromUtf8(c.codigo), QString::fromUtf8(c.data), c.deposito, c.indicativo);
        // A refused suspension stays open for correction rather than being discarded.
        EXPECT_TRUE(grade().emEdicao());
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(focado(), QString::fromUtf8(c.foco));
        // Esc leaves the grid as it was; nothing reached the database.
        QTest::keyClick(campo(QString::fromUtf8(c.foco)), Qt::Key_Escape);
        EXPECT_FALSE(grade().emEdicao());
        // The two original rows plus the code 123 added above.
        EXPECT_EQ(view()->model()->rowCount(), 3);
        EXPECT_EQ(suspensoes(), antes);
    }
}

TEST_F(Processos, MatterAndSuspensionsGoTogether)
{
    // Indicator 03 needs the deposit "Não", 90 refuses "Sim" (administrative indicators).
    base.exec(QStringLiteral("Update TabFpProc Set Mater_Proc = 1 Where Numer_Proc = '%1'").arg(administrativo));
    // Deposit and indicator are positions in the lists, here those of an administrative process: 1
    // is "03", 3 is "90" and 4 is "92".
    struct Caso {
        int deposito;
        int indicativo;
        const char* mensagem;  // none: stored
    } casos[] = {
        {1, 1, "Depósito do Montante não pode ser \"Nâo\" caso o Indicativo for 03  !"},
        {1, 3, "Depósito do Montante não pode ser \"Sim\" caso o Indicativo for 90 !"},
        {2, 3, nullptr},
        {1, 4, nullptr},
    };
    // Loaded once for the four cases, so the two accepted suspensions gather in the grid and are
    // saved together.
    carregar(1, administrativo);
    for (const Caso& c : casos) {
        base.mensagens().clear();
        // Builds a different code for each case: 11, 31, 32 and 41. None replaces another's row,
        // and the codes found after saving tell which cases were accepted.
        suspensao(QStringLiteral("%1").arg(c.indicativo * 10 + c.deposito), QStringLiteral("01/06/2018"), c.deposito,
                  c.indicativo);
        // An accepted suspension closes the editors; a refused one keeps them open and has to be
        // left with Esc before the next Insert.
        EXPECT_EQ(grade().emEdicao(), c.mensagem != nullptr);
        EXPECT_EQ(base.mensagens().texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        if (grade().emEdicao())
            QTest::keyClick(campo("cxCmbIndic_Susp"), Qt::Key_Escape);
    }
    gravar();
    // Just the two accepted cases: code 32 with indicator 90 and "Não", code 41 with indicator 92
    // and "Sim".
    EXPECT_EQ(suspensoes(administrativo), "00000000000032:90:N:2018-06-01 00000000000041:92:S:2018-06-01");

    // Matter 1 without suspensions is refused; with another matter they all go.
    carregar(1, administrativo);
    base.mensagens().clear();
    teclaGrade(Qt::Key_Delete, 0);
    // Row 0 again: once the first row is gone, the second has taken its place.
    teclaGrade(Qt::Key_Delete, 0);
    EXPECT_EQ(view()->model()->rowCount(), 0);
    tela->dxBarLbGravar->click();
    EXPECT_EQ(base.mensagens().texts(),
              QStringList{"Quando Matéria for 1 - Tributária, deve haver alguma suspensão cadastradas!"});
    EXPECT_EQ(focado(), "cxCmbMater_Proc");
    // Both rows are still in the table: deleting in the grid takes effect with the save, and that
    // was refused.
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFpSusp Where Nproc_Susp = '%1'").arg(administrativo)), 2);
    // With a matter other than 1 the empty grid is acceptable, and the save removes the stored
    // rows.
    campo<QComboBox>("cxCmbMater_Proc")->setCurrentIndex(9);
    gravar();
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFpSusp Where Nproc_Susp = '%1'").arg(administrativo)), 0);
    EXPECT_EQ(processo(administrativo).value("MATER_PROC"), "9");

    // While the matter is not 1 and rows remain, the grid's keys are refused.
    carregar(2, judicial);
    // The change is not saved; the grid goes by the matter on the screen. The two judicial
    // suspensions are still there, so Insert is refused with the same message the save gives.
    campo<QComboBox>("cxCmbMater_Proc")->setCurrentIndex(5);
    base.mensagens().clear();
    teclaGrade(Qt::Key_Insert);
    EXPECT_FALSE(grade().emEdicao());
    EXPECT_EQ(base.mensagens().texts(),
              QStringList{"Só podem haver suspensões cadastradas se a Matéria for 1 - Tributária!"});
}

// Changes one field and checks the call that the save makes to register the process.
TEST_F(Processos, AChangedProcessRegistersUnderTheHeadOfficeWithoutWarnings)
{
    // Switched on before the save, so that the save's registration is recorded in chamadas.
    ligarRegistro();
    carregar(2, judicial);
    digitar("cxTxtObser_Proc", "RAT E FAP");
    gravar();
    EXPECT_EQ(processo().value("OBSER_PROC"), "RAT E FAP");
    // One save, one call. This must hold before front() is used, which is undefined on an empty
    // list.
    ASSERT_EQ(chamadas().size(), 1u);
    const auto& c = chamadas().front();
    EXPECT_EQ(c.tabela, panel::TEsocialTabelas::S1070);
    // An existing process was edited, so the operation is a change rather than an inclusion.
    EXPECT_EQ(c.operacao, panel::TPcOperacao::opAlterar);
    EXPECT_EQ(c.chaves.Empre, 1);
    // The number goes out as stored, with its dash and dots, both in the keys and in the S-1070
    // data.
    EXPECT_EQ(c.chaves.Proce, judicial);
    EXPECT_EQ(c.chaves.Compe, "201811");
    EXPECT_EQ(c.s1070.Empre_Proc, 1);
    EXPECT_EQ(c.s1070.Numer_Proc, judicial);
    EXPECT_EQ(c.s1070.Matriz, 1);
    EXPECT_TRUE(avisos.empty());
    EXPECT_FALSE(TCorrecaoCampos::disponivel(1070));
}
