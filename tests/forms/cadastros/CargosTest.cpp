// The posts and functions screens driven by keys on the demo database: the
// key's cycle, the checks with their messages, the save round trip, the
// registry, the warnings after a save and correction mode.
#include "CadastroTeste.h"

#include "forms/cadastros/cargos/FrmTabCargosPublicos.h"
#include "forms/cadastros/cargos/FrmTabFuncCarg.h"
#include "foundation/routines/EsocialRoutines.h"
#include "panel/dialogs/FrmPCOperacao.h"
#include "panel/registry/PCPainelControle.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PCRegraTabela.h"

#include <QCheckBox>
#include <QStatusBar>
#include <QTimer>

using cadastrotest::TAviso;

namespace {

// Both screens edit the same posts table, so many tests run over the pair. They differ in
// messages, in what they do with a refused key and in the event they report: 1030 for the posts,
// 1040 for the functions.
const QString cargos = QStringLiteral("TFrmTabCargosPublicos");
const QString funcoes = QStringLiteral("TFrmTabFuncCarg");

class Cargos : public cadastrotest::Cadastro {};

}  // namespace

// A single screen passes through typed key, cancel, lookup and CBO button, and the last line
// checks that no message came up on the way.
TEST_F(Cargos, EnterInTheKeyLoadsConsultarLoadsCancelarIdles)
{
    abrir(cargos);
    EXPECT_EQ(focado(), "cxTxtCodig_Carg");
    // While idle only the key is open: there is no record to save and no field to change.
    EXPECT_FALSE(tela->dxBarLbGravar->isEnabled());
    EXPECT_FALSE(campo("cxTxtDescr_Carg")->isEnabled());

    // A code typed as 1 is padded before it is looked up, and the record loads.
    digitar("cxTxtCodig_Carg", "1");
    enter("cxTxtCodig_Carg");
    EXPECT_EQ(texto("cxTxtCodig_Carg"), "0001");
    EXPECT_TRUE(tela->emEdicao());
    EXPECT_FALSE(campo("cxTxtCodig_Carg")->isEnabled());
    EXPECT_FALSE(tela->dxBarConsultar->isEnabled());
    EXPECT_TRUE(tela->dxBarLbGravar->isEnabled());
    EXPECT_EQ(texto("cxTxtDescr_Carg"), "AUXILIAR DE PRODUÇÃO");
    EXPECT_EQ(texto("cxTxtNocbo_Carg"), "784205");
    // The description is shown with a leading space, which belongs to the expected text.
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmNocbo_Carg")->toPlainText(), " ALIMENTADOR DE LINHA DE PRODUÇÃO");
    EXPECT_EQ(texto("cxCmbExclu_Carg"), "Não");
    EXPECT_EQ(texto("cxCmbAcumu_Carg"), "0 - Não informado");
    EXPECT_EQ(focado(), "cxTxtDescr_Carg");
    EXPECT_EQ(tela->StbMensagem->currentMessage(), "Descrição do Cargo");
    // Enter moves on after the field's check; Enter in the last field gives "Gravar" the focus.
    enter("cxTxtDescr_Carg");
    EXPECT_EQ(focado(), "cxTxtNocbo_Carg");
    // The focus jumps straight to the last field, to test the step from there to the button
    // without walking through the others.
    campo("cxCmbStLei_Carg")->setFocus();
    enter("cxCmbStLei_Carg");
    EXPECT_EQ(focado(), "dxBarLbGravar");

    // "Cancelar" empties the screen and goes back to the key.
    tela->dxBarLbCancelar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(texto("cxTxtCodig_Carg"), "");
    EXPECT_EQ(texto("cxTxtDescr_Carg"), "");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmNocbo_Carg")->toPlainText(), "");
    // This list returns to its first item, not to an empty selection as on the notice screen.
    EXPECT_EQ(campo<QComboBox>("cxCmbExclu_Carg")->currentIndex(), 0);
    EXPECT_EQ(focado(), "cxTxtCodig_Carg");

    // "Consultar" with a chosen key loads it and focuses the description;
    // a cancelled lookup leaves the screen idle on the key.
    chaveConsulta = QStringLiteral("0004");
    tela->dxBarConsultar->click();
    // Comparing the whole list also shows that typing the code and pressing Enter asked for no
    // lookup.
    EXPECT_EQ(consultas, QStringList{"TABFPCARG"});
    EXPECT_EQ(texto("cxTxtDescr_Carg"), "AUXILIAR ADMINISTRATIVO");
    EXPECT_EQ(texto("cxDatDtLei_Carg"), "10/03/2015");
    EXPECT_EQ(texto("cxCmbStLei_Carg"), "1 - Criação");
    EXPECT_EQ(focado(), "cxTxtDescr_Carg");
    tela->dxBarLbCancelar->click();
    // With no canned key the stub answers as a list closed without a choice.
    chaveConsulta.reset();
    tela->dxBarConsultar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(focado(), "cxTxtCodig_Carg");

    // The CBO list button puts the chosen code in the field and describes it.
    chaveConsulta = QStringLiteral("0002");
    tela->dxBarConsultar->click();
    // The same variable answers both lookups, so it is changed between them: first a post, now a
    // CBO code.
    chaveConsulta = QStringLiteral("142105");
    campo<QAbstractButton>("cxButNocbo_Carg")->click();
    EXPECT_EQ(consultas.last(), "TABFPCBO");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmNocbo_Carg")->toPlainText(), " GERENTE ADMINISTRATIVO");
    EXPECT_EQ(focado(), "cxTxtNocbo_Carg");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
}

TEST_F(Cargos, BadInputShowsTheMessageFocusesTheFieldAndChangesNothing)
{
    // Cases without a campo stop at the key and expect an idle screen. The others load post 2
    // first and expect it to stay open after the refusal.
    struct Caso {
        const char* nome;
        const char* tela;
        const char* codigo;     // typed in the key, then Enter
        const char* campo;      // field typed after the load (none: the key case)
        const char* valor;
        bool gravar;            // "Gravar" instead of Enter in the field
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"zero code", "TFrmTabCargosPublicos", "0000", nullptr, nullptr, false, "Informar código do cargo !", "cxTxtCodig_Carg"},
        {"unknown code", "TFrmTabCargosPublicos", "99", nullptr, nullptr, false, "Cargo não cadastrado !", "cxTxtCodig_Carg"},
        {"blank description", "TFrmTabCargosPublicos", "2", "cxTxtDescr_Carg", "   ", true,
         "Campo descrição do cargo obrigatório !", "cxTxtDescr_Carg"},
        {"unknown CBO typed", "TFrmTabCargosPublicos", "2", "cxTxtNocbo_Carg", "999999", false, "CBO não cadastrado !",
         "cxTxtNocbo_Carg"},
        {"unknown CBO saved", "TFrmTabCargosPublicos", "2", "cxTxtNocbo_Carg", "999999", true, "CBO não cadastrado !",
         "cxTxtNocbo_Carg"},
        {"invalid law date", "TFrmTabCargosPublicos", "2", "cxDatDtLei_Carg", "31/02/2015", true, "Data da Lei Inválida !",
         "cxDatDtLei_Carg"},
        {"functions: zero code", "TFrmTabFuncCarg", "0", nullptr, nullptr, false, "Informar Código do Cargo!", "cxTxtCodig_Carg"},
        {"functions: unknown code", "TFrmTabFuncCarg", "77", nullptr, nullptr, false, "Cargo não cadastrado!", "cxTxtCodig_Carg"},
        {"functions: blank description", "TFrmTabFuncCarg", "2", "cxTxtDescr_Carg", "", true,
         "Campo de Descrição do Cargo Obrigatório !", "cxTxtDescr_Carg"},
        {"functions: unknown CBO saved", "TFrmTabFuncCarg", "2", "cxTxtNoCbo_Carg", "123", true, "CBO não Cadastrado !",
         "cxTxtNoCbo_Carg"},
    };
    // The field cases all load post 2, so one copy of its row serves the whole loop.
    const QString antes = linhaCargo(2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(QString::fromUtf8(c.tela));
        // Cleared for each case, since the recorder belongs to the fixture and would still hold
        // the message of the case before.
        base.mensagens().clear();
        digitar("cxTxtCodig_Carg", QString::fromUtf8(c.codigo));
        enter("cxTxtCodig_Carg");
        if (c.campo) {
            // Without a loaded post the field would be disabled and the typing would prove
            // nothing, so the case stops here.
            ASSERT_TRUE(tela->emEdicao());
            digitar(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
            // The unknown CBO goes through both branches: the field refuses it on Enter, and the
            // save refuses it again when Enter was never pressed.
            if (c.gravar)
                tela->dxBarLbGravar->click();
            else
                enter(QString::fromUtf8(c.campo));
            // A refused save must not drop what the user typed, so the post stays in edition.
            EXPECT_TRUE(tela->emEdicao());
        } else {
            EXPECT_FALSE(tela->emEdicao());
        }
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(focado(), QString::fromUtf8(c.foco));
        EXPECT_EQ(linhaCargo(2), antes);
        // The analyser is asked only after a save that went through.
        EXPECT_TRUE(avisos.empty());
    }
}

// The two screens treat a refused code differently: one clears it, the other leaves it for
// correction.
TEST_F(Cargos, UnknownKeyOnTheFunctionsScreenEmptiesEverything)
{
    abrir(funcoes);
    digitar("cxTxtCodig_Carg", "77");
    enter("cxTxtCodig_Carg");
    EXPECT_EQ(texto("cxTxtCodig_Carg"), "");
    EXPECT_FALSE(tela->emEdicao());
    // The posts screen keeps the refused code, padded.
    abrir(cargos);
    digitar("cxTxtCodig_Carg", "77");
    enter("cxTxtCodig_Carg");
    EXPECT_EQ(texto("cxTxtCodig_Carg"), "0077");
}

TEST_F(Cargos, StoredCboMissingFromTheCboTableIsReportedWhenLoaded)
{
    // Written straight into the table, because the screens refuse to save a code that is missing
    // from the CBO table.
    base.exec(QStringLiteral("Update TabFpCarg Set Nocbo_Carg = '999999' Where Codig_Carg = 3"));
    for (const QString& classe : {cargos, funcoes}) {
        SCOPED_TRACE(classe.toStdString());
        base.mensagens().clear();
        abrir(classe);
        digitar("cxTxtCodig_Carg", "3");
        enter("cxTxtCodig_Carg");
        // The bad reference is reported but doesn't block the load, so the user can still open the
        // post and correct it.
        EXPECT_TRUE(tela->emEdicao());
        EXPECT_EQ(base.mensagens().texts().size(), 1);
        // Only the start is compared, ignoring case, as the two screens word and space this
        // message differently.
        EXPECT_TRUE(base.mensagens().lastText().startsWith("CBO não ", Qt::CaseInsensitive));
        EXPECT_EQ(campo<QPlainTextEdit>("cxMmNocbo_Carg")->toPlainText(), "");
    }
}

TEST_F(Cargos, SaveChangesOnlyTheEditedColumnAndRoundTripsEveryPost)
{
    // Each call opens a new screen, loads the post, types into one field if given, and saves.
    // Without a field it is a plain load and save, which is what the round trip needs.
    const auto salvar = [this](const QString& classe, int codigo, const QString& campo = {}, const QString& valor = {}) {
        abrir(classe);
        digitar("cxTxtCodig_Carg", QString::number(codigo));
        enter("cxTxtCodig_Carg");
        if (!campo.isEmpty())
            digitar(campo, valor);
        tela->dxBarLbGravar->click();
        EXPECT_FALSE(tela->emEdicao());
    };
    // The posts screen writes what its lists show: an unset list (NULL) is
    // stored as its first item's code by the first save.
    for (int codigo = 1; codigo <= 5; ++codigo)
        salvar(cargos, codigo);
    // The five saves above each noted a call; cleared, the next check sees only the call of the
    // edited post.
    avisos.clear();

    // One field changed: that column only.
    const QString antes = linhaCargo(1);
    base.mensagens().clear();
    salvar(cargos, 1, QStringLiteral("cxTxtNoLei_Carg"), QStringLiteral("77/2018"));
    // The expected row is the old one with a single piece replaced. This works only while the law
    // number was an empty string: with any other value the replacement would do nothing and the
    // comparison would fail.
    EXPECT_EQ(linhaCargo(1), QString(antes).replace("NOLEI_CARG=|", "NOLEI_CARG=77/2018|"));
    // The analyser's warnings after the save: the public post's fields still empty.
    EXPECT_EQ(avisos, (std::vector<TAviso>{{1030, 1, 0, 0}}));
    EXPECT_EQ(base.mensagens().texts(),
              QStringList{QStringLiteral("AVISOS PARA EXPORTAÇÃO NO ESOCIAL DO EVENTO S-1030: \r\r"
                                         "[Cargo Público: 0001 - AUXILIAR DE PRODUÇÃO]\r*Preencher Acúmulo Função\r"
                                         "*Preencher Tempo Especial\r*Preencher Data da Lei\r*Preencher Situação da Lei")});

    // Load and save without a change keeps every column, on both screens (the
    // functions screen keeps the posts' attributes), with empty and stored dates.
    base.exec(QStringLiteral("Update TabFpCarg Set Exclu_Carg = 'S', Acumu_Carg = 3, Espec_Carg = 2 Where Codig_Carg = 2"));
    // An empty string and not NULL, so that post 3 shows the blank item being written back as it
    // was.
    base.exec(QStringLiteral("Update TabFpCarg Set Exclu_Carg = '' Where Codig_Carg = 3"));
    for (const QString& classe : {cargos, funcoes}) {
        for (int codigo = 1; codigo <= 5; ++codigo) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(classe).arg(codigo).toStdString());
            // Read just before each save, so a row is compared with itself. It can stay equal
            // because the first round of saves already replaced the NULL lists; otherwise the
            // first save here would change them.
            const QString linha = linhaCargo(codigo);
            salvar(classe, codigo);
            EXPECT_EQ(linhaCargo(codigo), linha);
        }
    }
    // Nothing but the analyser's warnings.
    for (const QString& m : base.mensagens().texts())
        EXPECT_TRUE(m.startsWith(QStringLiteral("AVISOS PARA EXPORTAÇÃO NO ESOCIAL DO EVENTO S-10"))) << m.toStdString();
}

TEST_F(Cargos, ListsAndEmptyDatesMapToTheirColumns)
{
    // The numbers are list positions. For the exclusive post 0 is blank, 1 is S and 2 is N; for
    // the other two lists the position is also the stored code.
    struct Caso {
        int exclusiva, acumulo, situacao;
        const char* data;
        const char* esperado;  // EXCLU | ACUMU | STLEI | DTLEI
    } casos[] = {
        {1, 2, 3, "01/02/2016", "S|2|3|2016-02-01"},
        {2, 4, 0, "", "N|4|0|<null>"},
        {0, 0, 2, "", "|0|2|<null>"},
    };
    // All the cases write to post 4, each over the last, so the second also shows a stored date
    // being cleared to NULL.
    for (const Caso& c : casos) {
        abrir(cargos);
        digitar("cxTxtCodig_Carg", "4");
        enter("cxTxtCodig_Carg");
        campo<QComboBox>("cxCmbExclu_Carg")->setCurrentIndex(c.exclusiva);
        campo<QComboBox>("cxCmbAcumu_Carg")->setCurrentIndex(c.acumulo);
        campo<QComboBox>("cxCmbStLei_Carg")->setCurrentIndex(c.situacao);
        digitar("cxDatDtLei_Carg", QString::fromUtf8(c.data));
        tela->dxBarLbGravar->click();
        // One string holds the four columns. The Coalesce calls are needed because a single NULL
        // would turn the whole concatenation into NULL.
        EXPECT_EQ(base.scalar("Select Coalesce(Exclu_Carg, '') || '|' || Acumu_Carg || '|' || Stlei_Carg || '|' || "
                              "Coalesce(Cast(Dtlei_Carg As VarChar(10)), '<null>') From TabFpCarg Where Codig_Carg = 4"),
                  QString::fromUtf8(c.esperado));
        // Loaded again, the screen shows what it saved.
        digitar("cxTxtCodig_Carg", "4");
        enter("cxTxtCodig_Carg");
        // The way back matters too: a code written correctly but read into the wrong item would
        // pass the check above.
        EXPECT_EQ(campo<QComboBox>("cxCmbExclu_Carg")->currentIndex(), c.exclusiva);
        EXPECT_EQ(texto("cxDatDtLei_Carg"), QString::fromUtf8(c.data));
    }
}

// The CBO may be left blank here: the save accepts it, whereas an unknown code is refused.
TEST_F(Cargos, FunctionsScreenSavesBlankCboAndKeepsTheMemo)
{
    abrir(funcoes);
    digitar("cxTxtCodig_Carg", "5");
    enter("cxTxtCodig_Carg");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmNocbo_Carg")->toPlainText(), " GERENTE ADMINISTRATIVO");
    digitar("cxTxtNoCbo_Carg", "");
    // Enter in the last field goes to "Gravar" without a check.
    enter("cxTxtNoCbo_Carg");
    EXPECT_EQ(focado(), "dxBarLbGravar");
    tela->dxBarLbGravar->click();
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmNocbo_Carg")->toPlainText(), "");  // emptied with the screen
    // An empty string is stored, not NULL, which the marker would have revealed.
    EXPECT_EQ(base.scalar("Select Coalesce(Nocbo_Carg, '<null>') From TabFpCarg Where Codig_Carg = 5"), "");
    // The functions screen reports its save as event 1040, with the code of the post.
    EXPECT_EQ(avisos, (std::vector<TAviso>{{1040, 5, 0, 0}}));
}

namespace {

// Registry switched on with its rules and the real operation dialog.
class CargosRegistro : public Cargos {
protected:
    void SetUp() override
    {
        // The base writes the registry parameter as off, so it runs before the switch below.
        Cargos::SetUp();
        panel::TPCPainelControle::pRegistrarExibirTela(
            [](panel::TEsocialTabelas t, panel::TPCDados& d, panel::TPcOperacao op, TConexao*) {
                // The table is noted first, then the answer to the dialog is set up, and only then
                // does the real dialog open. The answer has to be waiting by then, because the
                // call returns the dialog's result and nobody is there to press a button.
                dialogos << static_cast<int>(t);
                cadastrotest::pGravarDialogoQuandoAberto();
                return panel::TPCExibirTelaController::pExibirTela(t, d, op);
            });
        pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        Cargos::TearDown();
        // The hook is shared by the whole program, so it is taken away again for the tests that
        // follow.
        panel::TPCPainelControle::pRegistrarExibirTela({});
    }
    // Static, so that the lambda can reach it without a capture. SetUp doesn't clear it, so a test
    // must do so before counting.
    static inline QList<int> dialogos;
};

}  // namespace

// The operation dialog is answered with the alteration date of the fixed clock.
TEST_F(CargosRegistro, SavingAChangedPostRegistersItsAlteration)
{
    for (const QString& classe : {cargos, funcoes}) {
        SCOPED_TRACE(classe.toStdString());
        // The number picks the registry table and also forms its column names, such as Codig_1030
        // in TabFp1030.
        const int tabela = classe == cargos ? 1030 : 1040;
        dialogos.clear();
        // Emptied first, so that the rows found later come from the two seeded here and from this
        // save.
        base.exec(QStringLiteral("Delete From TabFp%1").arg(tabela));
        // The post was sent to both environments: an alteration may follow.
        for (int ambiente : {1, 2})
            base.exec(QStringLiteral("Insert Into TabFp%1 (Empre_%1, Codig_%1, Compe_%1, Dtope_%1, Opera_%1, Ambie_%1, "
                                     "Seque_%1, Statu_%1) Values (1, 2, '201810', Date '2018-10-01', 0, %2, 0, 4)")
                          .arg(tabela)
                          .arg(ambiente));
        abrir(classe);
        digitar("cxTxtCodig_Carg", "2");
        enter("cxTxtCodig_Carg");
        // The number makes the text differ in each round. With one fixed text the second screen
        // would find it already stored by the first, and there would be no change to register.
        digitar("cxTxtDescr_Carg", "TORNEIRO " + QString::number(tabela));
        tela->dxBarLbGravar->click();
        EXPECT_EQ(dialogos, QList<int>{static_cast<int>(classe == cargos ? panel::TEsocialTabelas::S1030
                                                                         : panel::TEsocialTabelas::S1040)});
        // The seeded rows have competence 201810 and operation 0, so they can't satisfy this
        // query. 201811 is the month of the fixed clock. At least one row is asked for, leaving
        // open how many the registry writes.
        EXPECT_GE(base.count(QStringLiteral("Select Count(*) From TabFp%1 Where Codig_%1 = 2 And Compe_%1 = '201811' "
                                            "And Opera_%1 = 1 And Empre_%1 = 1").arg(tabela)),
                  1)
            << base.mensagens().texts().join(" / ").toStdString();
    }
}

// The registry needs both conditions, so each case turns off one and leaves the other on.
TEST_F(CargosRegistro, EitherSwitchOffAndNothingReachesTheRegistry)
{
    struct Caso {
        const char* nome;
        bool empresaEsocial;
        const char* painel;
    } casos[] = {{"company not subject to eSocial", false, "1"}, {"registry switched off", true, "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.clear();
        // This is a global, which the base SetUp sets back to true for the next test.
        BolEmpresaEsocial = c.empresaEsocial;
        pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QString::fromUtf8(c.painel), QStringLiteral("0"));
        abrir(cargos);
        digitar("cxTxtCodig_Carg", "3");
        enter("cxTxtCodig_Carg");
        // The name of the case serves as the description, so each save really changes the post.
        digitar("cxTxtDescr_Carg", QString::fromUtf8(c.nome).left(40));
        tela->dxBarLbGravar->click();
        EXPECT_FALSE(tela->emEdicao());
        EXPECT_TRUE(dialogos.isEmpty());
        // The table is counted too, since a row could be written without the dialog ever opening.
        EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp1030")), 0);
        // Save and the warnings work the same.
        EXPECT_EQ(base.scalar("Select Descr_Carg From TabFpCarg Where Codig_Carg = 3"), QString::fromUtf8(c.nome).left(40));
        // Calls pile up over the cases, so only the latest is compared.
        EXPECT_EQ(avisos.back(), (TAviso{1030, 3, 0, 0}));
    }
}

// The correction screen is modal, so each half queues its actions before opening it. The zero
// timer fires inside the dialog's own event loop, and clicking a button there is what lets the
// call return.
TEST_F(Cargos, CorrectionModeLocksFilledFieldsFocusesTheFieldAndAnswersTheSave)
{
    // Gravar: true, the column written, no warnings.
    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<TFrmTabCargosPublicos*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->findChild<QLineEdit*>("cxTxtCodig_Carg")->text(), "0001");
        EXPECT_FALSE(t->findChild<QWidget*>("cxTxtDescr_Carg")->isEnabled());  // always
        EXPECT_FALSE(t->findChild<QWidget*>("cxTxtNocbo_Carg")->isEnabled());  // filled
        EXPECT_FALSE(t->findChild<QWidget*>("cxButNocbo_Carg")->isEnabled());
        EXPECT_FALSE(t->findChild<QWidget*>("cxCmbExclu_Carg")->isEnabled());  // "Não"
        // A list on its first item counts as not filled, so it stays open; "Não" above is a real
        // answer and locks its list.
        EXPECT_TRUE(t->findChild<QWidget*>("cxCmbAcumu_Carg")->isEnabled());   // first item
        EXPECT_TRUE(t->findChild<QWidget*>("cxTxtNoLei_Carg")->isEnabled());   // empty
        // The focus goes to the column named in the request, not to the first open field.
        EXPECT_EQ(t->focusWidget(), t->findChild<QWidget*>("cxTxtNoLei_Carg"));
        QTest::keyClicks(t->findChild<QLineEdit*>("cxTxtNoLei_Carg"), "5/2019");
        t->dxBarLbGravar->click();
    });
    // No answer at all is turned into false, so it fails here just as a refused save would.
    EXPECT_TRUE(TCorrecaoCampos::corrigir(1030, nullptr, {1, 0, "NOLEI_CARG"}).value_or(false));
    EXPECT_EQ(base.scalar("Select Nolei_Carg From TabFpCarg Where Codig_Carg = 1"), "5/2019");
    // An ordinary save of this post asks for the warnings; in correction mode it doesn't.
    EXPECT_TRUE(avisos.empty());

    // Cancelar: false, nothing written.
    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<TFrmTabFuncCarg*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->findChild<QWidget*>("cxTxtDescr_Carg")->isEnabled());
        EXPECT_FALSE(t->findChild<QWidget*>("cxTxtNoCbo_Carg")->isEnabled());
        // The field is locked, but setText still changes it from code. This leaves a changed value
        // that cancelling has to throw away.
        t->findChild<QLineEdit*>("cxTxtDescr_Carg")->setText("OUTRA");
        t->dxBarLbCancelar->click();
    });
    // The timer is already queued but can't fire before the call below runs an event loop, so this
    // is still the untouched row.
    const QString antes = linhaCargo(4);
    // The default is true this time, so a missing answer can't pass for a cancelled one.
    EXPECT_FALSE(TCorrecaoCampos::corrigir(1040, nullptr, {4, 0, "NOCBO_CARG"}).value_or(true));
    EXPECT_EQ(linhaCargo(4), antes);
    EXPECT_EQ(TCorrecaoCampos::classeTela(1040), funcoes);
}
