// The notice screen driven by keys on the demo database: employee and notice
// date as the key, the company's notice list, the save round trip, the
// checks with their messages, and the cancellation handed to the registry.
#include "CadastroTeste.h"

#include "forms/cadastros/aviso/FrmConsAvisoPrevio.h"
#include "forms/cadastros/aviso/FrmTabAvisoPrevio.h"
#include "panel/registry/PCPainelControle.h"

#include <QStatusBar>
#include <QTableWidget>

namespace {

const QString aviso = QStringLiteral("TFrmTabAvisoPrevio");

// Each test starts with a new fixture, so its writes stay out of the other tests. The class adds
// two things to the key-driving base: a table row read back as one string, and the two-step load
// of a known notice.
class AvisoPrevio : public cadastrotest::Cadastro {
protected:
    // Every column of a notice, NULLs marked.
    QString linhaAviso(int empresa, int funci, const QString& data)
    {
        // One query per column, joined by bars, lets a whole row be compared at once, as in
        // "25/12/2018|2|AVISO REVISTO|01/12/2018|2|DECISAO DO TRT". The column order is part of
        // the result, since a test cuts sections 3 and 4 out of it. The date goes into a Date
        // literal, so it is passed as 2018-11-20, not as the screen writes it.
        QStringList valores;
        for (const char* c : {"DATAD_AVIS", "TIPOA_AVIS", "OBSER_AVIS", "DATAC_AVIS", "CANCE_AVIS", "OBSEC_AVIS"})
            valores << base.scalar(QStringLiteral("Select %1 From TabFpAvis Where Empre_Avis = %2 And Funci_Avis = %3 "
                                                  "And Dataa_Avis = Date '%4'")
                                       .arg(QLatin1String(c)).arg(empresa).arg(funci).arg(data));
        return valores.join(u'|');
    }
    // Employee 4 and the notice of 20/11/2018, loaded by keys.
    void carregarAviso()
    {
        // Call this only while the screen is idle, because both key fields are disabled once a
        // notice is loaded. Enter on the employee only names him; it is Enter on the date that
        // loads the record.
        digitar("cxTxtFunci_Avis", "4");
        enter("cxTxtFunci_Avis");
        digitar("cxDatDataA_Avis", "20/11/2018");
        enter("cxDatDataA_Avis");
    }
    QComboBox* motivo() const { return campo<QComboBox>("cxCmbCance_Avis"); }
};

}  // namespace

// One screen goes through all the stages in turn, each starting from the state the last one left,
// so the steps can't be reordered freely.
TEST_F(AvisoPrevio, EmployeeAndDateLoadTheNoticeAndTheListsAnswerTheirKeys)
{
    abrir(aviso);
    EXPECT_EQ(focado(), "cxTxtFunci_Avis");
    EXPECT_TRUE(campo("cxDatDataA_Avis")->isEnabled());
    EXPECT_FALSE(campo("cxCmbTipoA_Avis")->isEnabled());

    // The employee alone: padded, named, the focus on the notice date, still idle.
    digitar("cxTxtFunci_Avis", "4");
    enter("cxTxtFunci_Avis");
    EXPECT_EQ(texto("cxTxtFunci_Avis"), "000004");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmFunci_Avis")->toPlainText(), "ROBERTO ALVES PEREIRA");
    EXPECT_EQ(focado(), "cxDatDataA_Avis");
    EXPECT_FALSE(tela->emEdicao());
    // The status bar carries the hint of the field that has the focus, here the notice date.
    EXPECT_EQ(tela->StbMensagem->currentMessage(), "Data do Aviso Prévio");

    digitar("cxDatDataA_Avis", "20/11/2018");
    enter("cxDatDataA_Avis");
    // Asserted, because the checks below read fields that are filled only after a load.
    ASSERT_TRUE(tela->emEdicao());
    EXPECT_FALSE(campo("cxTxtFunci_Avis")->isEnabled());
    EXPECT_FALSE(campo("cxDatDataA_Avis")->isEnabled());
    EXPECT_TRUE(texto("cxCmbTipoA_Avis").startsWith("1 - Trabalhado"));
    EXPECT_EQ(texto("cxDatDataD_Avis"), "20/12/2018");
    EXPECT_EQ(texto("cxTxtObser_Avis"), "AVISO PRÉVIO INDENIZADO");
    EXPECT_EQ(texto("cxDatDataC_Avis"), "");
    // Without a cancellation date the reason shows this item, and both the list and its text field
    // are closed.
    EXPECT_EQ(texto("cxCmbCance_Avis"), "0 - Não se aplica");
    EXPECT_FALSE(motivo()->isEnabled());
    EXPECT_FALSE(campo("cxTxtObseC_Avis")->isEnabled());
    EXPECT_EQ(focado(), "cxCmbTipoA_Avis");

    // Esc in a field acts as "Cancelar": type and reason left on no item.
    QTest::keyClick(campo("cxCmbTipoA_Avis"), Qt::Key_Escape);
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(texto("cxTxtFunci_Avis"), "");
    EXPECT_EQ(texto("cxDatDataD_Avis"), "");
    // Index -1 is Qt's empty selection, which differs from a list standing on its first item.
    EXPECT_EQ(campo<QComboBox>("cxCmbTipoA_Avis")->currentIndex(), -1);
    EXPECT_EQ(motivo()->currentIndex(), -1);
    EXPECT_EQ(focado(), "cxTxtFunci_Avis");

    // The notice list: a key loads and focuses the type; closed without a choice, nothing changes.
    chaveConsulta = QStringLiteral("4;20/11/2018");
    tela->dxBarConsultar->click();
    // The stub answers any lookup with the same canned key, so the noted name is what proves that
    // the notice list was asked for.
    EXPECT_EQ(consultas.last(), "TFrmConsAvisoPrevio");
    EXPECT_TRUE(tela->emEdicao());
    EXPECT_EQ(texto("cxDatDataD_Avis"), "20/12/2018");
    EXPECT_EQ(focado(), "cxCmbTipoA_Avis");
    // Back to idle first, so that the next check can tell a closed lookup from a notice still
    // loaded.
    tela->dxBarLbCancelar->click();
    // An empty optional is the stub's way of saying that the list was closed without a choice.
    chaveConsulta.reset();
    tela->dxBarConsultar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(texto("cxTxtFunci_Avis"), "");
    EXPECT_EQ(focado(), "cxTxtFunci_Avis");

    // The employee button: the company's employees, the chosen one named.
    chaveConsulta = QStringLiteral("3");
    campo<QAbstractButton>("cxButFunci_Avis")->click();
    EXPECT_EQ(consultas.last(), "TABFPFUNC");
    // The list answers a bare 3 and the screen pads it to six digits, as it does with a typed
    // code. No notice loads, since the date is still missing.
    EXPECT_EQ(texto("cxTxtFunci_Avis"), "000003");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmFunci_Avis")->toPlainText(), "MARCOS VINÍCIUS PEREIRA");
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
}

TEST_F(AvisoPrevio, TheListShowsTheCompanysNoticesAndAnswersEmployeeAndDate)
{
    // The list is built from its own definition, going past the stubbed lookup, so its real query
    // and columns are what gets tested.
    forms::TListaCadastro lista(nullptr, TFrmConsAvisoPrevio::definicao());
    EXPECT_EQ(lista.windowTitle(), "Consulta de Aviso Prévio");
    lista.pCarregar();
    // Company 2's notice is not listed.
    ASSERT_EQ(lista.cxGrdConsulta->rowCount(), 1);
    // The cells are joined into one string, in which two bars in a row stand for an empty cell.
    QStringList linha;
    for (int c = 0; c < lista.cxGrdConsulta->columnCount(); ++c)
        linha << lista.cxGrdConsulta->item(0, c)->text();
    EXPECT_EQ(linha.join(u'|'), "000004|ROBERTO ALVES PEREIRA|20/11/2018|20/12/2018||1-Trabalhado");
    QTest::keyClick(lista.cxGrdConsulta, Qt::Key_Return);
    ASSERT_TRUE(lista.resultado().has_value());
    // The grid shows 000004 but the answer carries the plain number, then a semicolon and the
    // date. This is the form of key the screen is given in the test above.
    EXPECT_EQ(*lista.resultado(), "4;20/11/2018");

    forms::TListaCadastro fechada(nullptr, TFrmConsAvisoPrevio::definicao());
    fechada.pCarregar();
    // A rejected list has no result at all, rather than an empty string.
    fechada.reject();
    EXPECT_FALSE(fechada.resultado().has_value());
}

TEST_F(AvisoPrevio, SaveWritesTheEditedColumnsOnlyAndReloadsThem)
{
    // Another company's notice, read before the save and compared after it, would show an update
    // whose condition is too wide.
    const QString outro = linhaAviso(2, 2, QStringLiteral("2018-10-01"));
    abrir(aviso);
    carregarAviso();
    auto* tipo = campo<QComboBox>("cxCmbTipoA_Avis");
    // The second item is type 2, which is the code expected in the row below.
    tipo->setCurrentIndex(1);
    digitar("cxDatDataD_Avis", "25/12/2018");
    digitar("cxTxtObser_Avis", "AVISO REVISTO");
    // A valid cancellation date offers the reasons, the first chosen.
    digitar("cxDatDataC_Avis", "01/12/2018");
    // The reasons follow the date when Enter runs the field's check, so typing the date is not
    // enough for the lines below.
    enter("cxDatDataC_Avis");
    EXPECT_TRUE(motivo()->isEnabled());
    EXPECT_EQ(motivo()->count(), 4);
    EXPECT_EQ(motivo()->currentIndex(), 0);
    EXPECT_TRUE(campo("cxTxtObseC_Avis")->isEnabled());
    // While a date is present the items start at code 1, so index 1 is stored as 2 and comes back
    // as "2 - Determinação Judicial".
    motivo()->setCurrentIndex(1);
    digitar("cxTxtObseC_Avis", "DECISAO DO TRT");
    enter("cxTxtObseC_Avis");
    // Enter in the last field only hands the focus to the button; the save needs the click.
    EXPECT_EQ(focado(), "dxBarLbGravar");
    tela->dxBarLbGravar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
    // The row is read from the table and not from the screen, so a mistake shared by load and save
    // can't hide here.
    EXPECT_EQ(linhaAviso(1, 4, QStringLiteral("2018-11-20")), "25/12/2018|2|AVISO REVISTO|01/12/2018|2|DECISAO DO TRT");
    EXPECT_EQ(linhaAviso(2, 2, QStringLiteral("2018-10-01")), outro);
    // Unlike the posts screens, saving a notice asks for no analyser warnings.
    EXPECT_TRUE(avisos.empty());

    carregarAviso();
    EXPECT_TRUE(texto("cxCmbTipoA_Avis").startsWith("2 - "));
    EXPECT_EQ(texto("cxDatDataC_Avis"), "01/12/2018");
    EXPECT_EQ(texto("cxCmbCance_Avis"), "2 - Determinação Judicial");
    // The reasons are open straight after the load because the stored row already has a
    // cancellation date.
    EXPECT_TRUE(motivo()->isEnabled());
    EXPECT_EQ(texto("cxTxtObseC_Avis"), "DECISAO DO TRT");

    // Clearing the date with Enter takes the reasons away; the save stores none.
    digitar("cxDatDataC_Avis", "");
    enter("cxDatDataC_Avis");
    EXPECT_EQ(texto("cxCmbCance_Avis"), "0 - Não se aplica");
    EXPECT_FALSE(motivo()->isEnabled());
    EXPECT_EQ(focado(), "dxBarLbGravar");
    tela->dxBarLbGravar->click();
    // Sections count from 0, so 3 to 4 are the cancellation date and its reason: the date becomes
    // NULL, while the reason becomes code 0.
    EXPECT_EQ(linhaAviso(1, 4, QStringLiteral("2018-11-20")).section(u'|', 3, 4), "<null>|0");
}

TEST_F(AvisoPrevio, BadInputShowsTheMessageFocusesTheFieldAndWritesNothing)
{
    // An employee of company 2 only, with a notice of his own.
    base.exec(QStringList{
        QStringLiteral("Insert Into TabFpFunc (Empre_Func, Codig_Func, Nomef_Func, Dtadm_Func) Values (2, 7, 'OUTRA EMPRESA', Date '2017-01-02')"),
        QStringLiteral("Insert Into TabFpAvis (Empre_Avis, Funci_Avis, Dataa_Avis, Datad_Avis, Tipoa_Avis) Values (2, 7, Date '2018-11-20', Date '2018-12-20', 1)"),
    });
    // A null pointer means that the step is left out, while an empty string is a value: the field
    // is cleared and nothing is typed. A null campo also marks the cases in which no notice may
    // load, which the check on emEdicao relies on.
    struct Caso {
        const char* nome;
        const char* funcionario;
        const char* data;       // notice date typed and entered (none: stop at the employee)
        const char* campo;      // field typed after the load
        const char* valor;
        bool cancelarAntes;     // a cancellation date entered first (the reasons offered)
        bool gravar;            // "Gravar" instead of Enter in the field
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"zero employee", "0", nullptr, nullptr, nullptr, false, false, "Código do funcionário obrigatório !", "cxTxtFunci_Avis"},
        {"employee of another company", "7", nullptr, nullptr, nullptr, false, false, "Funcionário não cadastrado !",
         "cxTxtFunci_Avis"},
        {"unknown notice date", "4", "21/11/2018", nullptr, nullptr, false, false, "Aviso Prévio não cadastrado !",
         "cxDatDataA_Avis"},
        {"invalid notice date", "4", "31/02/2018", nullptr, nullptr, false, false, "Informe uma Data de Aviso válida !",
         "cxDatDataA_Avis"},
        {"forecast before the notice", "4", "20/11/2018", "cxDatDataD_Avis", "19/11/2018", false, false,
         "Previsão de Desligamento não pode ser antes da Data do Aviso !", "cxDatDataD_Avis"},
        {"bad forecast never entered", "4", "20/11/2018", "cxDatDataD_Avis", "32/12/2018", false, true,
         "Informe uma Previsão do Desligamento válida !", "cxDatDataD_Avis"},
        {"cancellation before the notice", "4", "20/11/2018", "cxDatDataC_Avis", "10/11/2018", false, false,
         "Data de Cancelamento não pode ser antes da Data do Aviso !", "cxDatDataC_Avis"},
        {"bad cancellation never entered", "4", "20/11/2018", "cxDatDataC_Avis", "31/11/2018", false, true,
         "Data do Cancelamento inválida !", "cxDatDataC_Avis"},
        {"cleared cancellation date with a reason", "4", "20/11/2018", "cxDatDataC_Avis", "", true, true,
         "Sem Data de Cancelamento não é permitido selecionar o Motivo do Cancelamento !", "cxCmbCance_Avis"},
    };
    // Read once before the loop, since no case may change this row.
    const QString antes = linhaAviso(1, 4, QStringLiteral("2018-11-20"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Opening again destroys the previous screen, so a case never inherits a loaded record or
        // typed text.
        abrir(aviso);
        base.mensagens().clear();
        digitar("cxTxtFunci_Avis", QString::fromUtf8(c.funcionario));
        enter("cxTxtFunci_Avis");
        if (c.data) {
            digitar("cxDatDataA_Avis", QString::fromUtf8(c.data));
            enter("cxDatDataA_Avis");
        }
        if (c.cancelarAntes) {
            // This date is after the notice of 20/11/2018, so it is accepted and a reason is
            // chosen. The case then clears the date without Enter, which leaves that reason in
            // place for the save to refuse.
            digitar("cxDatDataC_Avis", "01/12/2018");
            enter("cxDatDataC_Avis");
        }
        if (c.campo) {
            digitar(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
            // The click doesn't run the field's Enter check, so a date such as 32/12/2018 reaches
            // the save unchecked and must be caught there.
            if (c.gravar)
                tela->dxBarLbGravar->click();
            else
                enter(QString::fromUtf8(c.campo));
        }
        // The whole list is compared, so a second message after the right one also fails.
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(focado(), c.foco);
        // A refused key leaves the screen idle, while a refused field keeps the notice open for
        // correction.
        EXPECT_EQ(tela->emEdicao(), c.campo != nullptr);
        EXPECT_EQ(linhaAviso(1, 4, QStringLiteral("2018-11-20")), antes);
    }
}

// The right is withdrawn by a row in the access table, and then the three ways to a notice are
// tried: the employee, the date and the list.
TEST_F(AvisoPrevio, AUserWithoutTheRightLoadsNothing)
{
    base.exec(QStringLiteral("Insert Into TabFpAces (Usuar_Aces, Opcao_Aces, Codig_Aces) Values ('ADMIN', 'SINCLUSAO', '0')"));
    abrir(aviso);
    digitar("cxTxtFunci_Avis", "4");
    enter("cxTxtFunci_Avis");
    EXPECT_EQ(base.mensagens().texts(),
              QStringList{"Usuário nao possui permissão para visualizar dados dos funcionário !"});
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmFunci_Avis")->toPlainText(), "");
    EXPECT_EQ(focado(), "cxTxtFunci_Avis");
    // Nor through the date or the list.
    digitar("cxDatDataA_Avis", "20/11/2018");
    // The focus was sent back to the employee, but digitar moves it to the date itself, as a user
    // could with the mouse.
    enter("cxDatDataA_Avis");
    chaveConsulta = QStringLiteral("4;20/11/2018");
    tela->dxBarConsultar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(texto("cxDatDataD_Avis"), "");
}

namespace {

// Registry switched on with its rules; the operation dialog stands in by a
// recording of its call.
class AvisoPrevioRegistro : public AvisoPrevio {
protected:
    void SetUp() override
    {
        // The base must run first: it installs the rules and writes the registry parameter as off,
        // which would undo the switch below if it came later.
        AvisoPrevio::SetUp();
        panel::TPCPainelControle::pRegistrarExibirTela(
            [](panel::TEsocialTabelas t, panel::TPCDados& d, panel::TPcOperacao op, TConexao*) {
                // One string per call: table, operation, competence, employee, notice date and
                // cancellation date. The lambda captures nothing and can reach the list because it
                // is static.
                chamadas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(static_cast<int>(t))
                                .arg(panel::PcOperacaoToInt(op))
                                .arg(d.Esocial.ChavesPrimariasSequencia.Compe)
                                .arg(d.Esocial.S2250.Funci_Avis)
                                .arg(d.Esocial.S2250.Dataa_Avis.toString(), d.Esocial.S2250.Datac_Avis.toString());
                return true;
            });
        pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("0"));
        // Being static, the list outlives the fixture and would carry calls over into the next
        // test.
        chamadas.clear();
    }
    void TearDown() override
    {
        AvisoPrevio::TearDown();
        // The hook belongs to the program and not to the fixture, so it is emptied before other
        // tests run.
        panel::TPCPainelControle::pRegistrarExibirTela({});
    }
    static inline QStringList chamadas;
};

}  // namespace

TEST_F(AvisoPrevioRegistro, OnlyASaveWithACancellationDateRegistersTheCancellation)
{
    abrir(aviso);
    // Without a cancellation date: saved, nothing registered.
    carregarAviso();
    digitar("cxTxtObser_Avis", "SEM CANCELAMENTO");
    tela->dxBarLbGravar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_TRUE(chamadas.isEmpty());
    // Employee and company are enough here, as company 1 has a single notice.
    EXPECT_EQ(base.scalar("Select Obser_Avis From TabFpAvis Where Empre_Avis = 1 And Funci_Avis = 4"), "SEM CANCELAMENTO");

    // With one in the next month: the cancellation of the notice, competence of the cancellation.
    carregarAviso();
    digitar("cxDatDataC_Avis", "03/12/2018");
    enter("cxDatDataC_Avis");
    tela->dxBarLbGravar->click();
    EXPECT_FALSE(tela->emEdicao());
    // The competence comes from 03/12/2018, giving 201812; the notice date would have given
    // 201811. The employee goes unpadded, and the notice date still travels along to tell which
    // notice is cancelled.
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("%1|%2|201812|4|20/11/2018|03/12/2018")
                                        .arg(static_cast<int>(panel::TEsocialTabelas::S2250))
                                        .arg(panel::PcOperacaoToInt(panel::TPcOperacao::opCancelar))});
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
}
