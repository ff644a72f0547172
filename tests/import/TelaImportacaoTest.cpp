// The import screen offscreen: its option groups per event, its checks and
// their messages, the run over a folder and the saved result file's bytes;
// and, when ESOCIAL_SCREENSHOT_DIR names a folder, its picture after a run.
#include "Documentos.h"
#include "ImportDb.h"
#include "import/screens/FrmImportacaoXML.h"
#include "import/screens/TelasImportacao.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/shell/ScreenRegistry.h"
#include "platform/Win1252.h"
#include "support/JanelaNormal.h"
#include "support/PrivateModes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace importtest;

namespace {

// Finds an event's position by the four characters behind the first two of the item's text, so
// S-1030 is found by 1030. It gives the first match, or -1 when there is none, which a combo box
// takes as no selection.
int indiceEvento(TFrmImportacaoXML& t, const QString& codigo)
{
    for (int i = 0; i < t.cxCmbEvento->count(); ++i)
        if (t.cxCmbEvento->itemText(i).mid(2, 4) == codigo)
            return i;
    return -1;
}

// Chooses an event as a user would. A change of event resets other parts of the screen, such as
// ticking the update box again, so the tests call this first and set their options afterwards.
void escolher(TFrmImportacaoXML& t, const QString& codigo)
{
    t.cxCmbEvento->setCurrentIndex(indiceEvento(t, codigo));
}

// Post 8 is already held, so a document for code 8 meets a stored row while one for 9 or 12 brings
// a new post.
const QString kCargoExistente = QStringLiteral(
    "Insert Into TabFpCarg (Codig_Carg, Descr_Carg, Nocbo_Carg) Values (8, 'ANALISTA', '252210')");

// A post document in which nothing but the code varies, so whether it is new or already held
// depends on the code alone.
QByteArray cargo(const QString& codigo)
{
    return s1030(codigo, QStringLiteral("<nmCargo>Analista</nmCargo><codCBO>252210</codCBO>"));
}

}  // namespace

// The flags of a case stand in the order of the checks in the loop. The table covers each event
// with extraction still at its first choice; the steps behind it switch to "Não" and look at the
// groups that appear then.
TEST(TelaImportacao, GroupsFollowTheEventAndTheChoices)
{
    ImportDb base;
    TFrmImportacaoXML t;
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Importação XML"));
    EXPECT_EQ(t.cxCmbEvento->count(), 13);
    EXPECT_EQ(t.cxCmbTipoImportacao->currentText(), QStringLiteral("Caminho"));
    struct Caso {
        const char* codigo;
        bool atualizar, cargo, extrair, s1010, s1030;
    } casos[] = {
        {"1000", false, false, true, false, false}, {"1005", false, false, true, false, false},
        {"1010", true, false, false, true, false},  {"1020", true, false, true, false, false},
        {"1030", true, false, false, false, true},  {"1040", true, false, false, false, false},
        {"1050", true, false, false, false, false}, {"2200", true, true, true, false, false},
        {"1200", false, false, true, false, false},
    };
    // The screen is reused, so each case also proves that the groups of the previous event went
    // away again.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        escolher(t, QString::fromLatin1(c.codigo));
        EXPECT_EQ(t.fCodigoEvento(), QString::fromLatin1(c.codigo));
        // The screen is never shown in this test, so isVisible() would be false throughout.
        // isVisibleTo() tells whether the group would show if the screen did.
        EXPECT_EQ(t.cxGrbAtualizar->isVisibleTo(&t), c.atualizar);
        EXPECT_EQ(t.cxGrbCargo->isVisibleTo(&t), c.cargo);
        EXPECT_EQ(t.cxGrbExtrairXML->isVisibleTo(&t), c.extrair);
        EXPECT_EQ(t.cxGrbS1010->isVisibleTo(&t), c.s1010);
        EXPECT_EQ(t.cxGrbS1030->isVisibleTo(&t), c.s1030);
        // The company group waits for "Não" and the messages for a run, so neither may appear from
        // the choice of event alone.
        EXPECT_FALSE(t.cxGrbEmpresa->isVisibleTo(&t));
        EXPECT_FALSE(t.cxGrbMensagens->isVisibleTo(&t));
        if (c.atualizar) {
            EXPECT_TRUE(t.cxChkAtualizar->isChecked());
        }
    }
    escolher(t, QStringLiteral("1020"));
    // Index 1 is "Não". For S-1020 it brings up the common company group, while S-1000 and S-1005
    // each have a group of their own.
    t.cxCmbExtrairXML->setCurrentIndex(1);
    EXPECT_TRUE(t.cxGrbEmpresa->isVisibleTo(&t));
    escolher(t, QStringLiteral("1000"));
    t.cxCmbExtrairXML->setCurrentIndex(1);
    EXPECT_TRUE(t.cxGrbS1000->isVisibleTo(&t));
    t.cxTxtInscr_S1000->setText(QStringLiteral("27865757000102"));
    // The field holds fourteen digits at this point, and index 1 asks for the eleven of a CPF.
    t.cxCmbTpIns_S1000->setCurrentIndex(1);
    EXPECT_EQ(t.cxTxtInscr_S1000->inputMask(), QStringLiteral("999.999.999-99"));
    // text() of a masked field still returns the mask's dots and dash, so the digits are picked
    // out before testing for empty.
    EXPECT_TRUE(fSomenteNumeros(t.cxTxtInscr_S1000->text()).isEmpty()) << "the type change empties the inscription";
    escolher(t, QStringLiteral("1005"));
    t.cxCmbExtrairXML->setCurrentIndex(1);
    EXPECT_TRUE(t.cxGrbS1005->isVisibleTo(&t));
    EXPECT_FALSE(t.cxTxtEstab_S1005->isVisibleTo(&t)) << "Matriz";
    // The third choice asks for a company and a place, so the same two fields get new labels.
    t.cxCmbTpEst_S1005->setCurrentIndex(2);
    EXPECT_EQ(t.cxLblEmpre_S1005->text(), QStringLiteral("Empresa:"));
    EXPECT_EQ(t.cxLblEstab_S1005->text(), QStringLiteral("Local:"));
}

// Inside the main window at its normal size, each event's options and the
// result of a run show whole: the frame around the screen follows its content.
TEST(TelaImportacao, InsideTheMainWindowItsGroupsShowWhole)
{
    ImportDb base;
    // The window opens the screen by its name, so the registration has to come first.
    pRegistrarTelasImportacao();
    testsupport::TJanelaNormal janela;
    // Sizes and visibility mean little before the window is really on display, so the test stops
    // here if it is not.
    ASSERT_TRUE(janela.exposta());
    auto* t = dynamic_cast<TFrmImportacaoXML*>(janela.abrir("TFrmImportacaoXML"));
    ASSERT_TRUE(t);
    // True when the group is visible and its whole rectangle, moved into the screen's coordinates,
    // lies within the screen. One that sticks out by a single pixel fails.
    const auto inteiro = [&](QWidget* grupo) {
        return grupo->isVisible() && t->rect().contains(QRect(grupo->mapTo(t, QPoint(0, 0)), grupo->size()));
    };
    for (const char* codigo : {"1000", "1010", "1030", "2200"}) {
        SCOPED_TRACE(codigo);
        escolher(*t, QString::fromLatin1(codigo));
        // Lets the layout and resize requests caused by the new event run; otherwise the sizes
        // measured would be the previous event's.
        QCoreApplication::processEvents();
        for (QGroupBox* g : t->findChildren<QGroupBox*>())
            if (g->isVisibleTo(t)) {
                EXPECT_TRUE(inteiro(g)) << g->objectName().toStdString();
                // A group can lie within the frame and still be squeezed until its content is cut,
                // so its height is checked too.
                EXPECT_GE(g->height(), g->minimumSizeHint().height()) << g->objectName().toStdString();
            }
    }
    janela.fechar(t);
}

TEST(TelaImportacao, ChecksStopTheRunWithTheirMessage)
{
    ImportDb base;
    // Company 1 is a head office and company 2 a branch. The S-1005 cases need both kinds: 2 is
    // refused as a parent, and 2 is also the branch code already in use.
    base.exec({QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (1, "
                              "'MATRIZ', '27865757000102', 0)"),
               QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (2, "
                              "'FILIAL', '27865757000283', 1)")});
    // A document that could be imported, so that a run which was not stopped would leave a post
    // and be noticed by the count at the end.
    base.arquivo(QStringLiteral("a.xml"), cargo(QStringLiteral("31")));
    // preparar spoils one thing on a screen that is otherwise ready to run, mensagem is the text
    // expected for it, and foco names the field the user should be taken to.
    struct Caso {
        const char* nome;
        std::function<void(TFrmImportacaoXML&)> preparar;
        QString mensagem;
        std::function<QWidget*(TFrmImportacaoXML&)> foco;
    } casos[] = {
        {"no folder", [](TFrmImportacaoXML& t) { t.cxTxtCaminho->clear(); },
         QStringLiteral("Informe o caminho dos arquivos XML a serem importados!"),
         [](TFrmImportacaoXML& t) { return t.cxTxtCaminho; }},
        {"a folder that does not exist",
         [](TFrmImportacaoXML& t) { t.cxTxtCaminho->setText(QStringLiteral("/nao/existe")); },
         QStringLiteral("Caminho não encontrado!"), [](TFrmImportacaoXML& t) { return t.cxTxtCaminho; }},
        {"no file",
         [](TFrmImportacaoXML& t) { t.cxCmbTipoImportacao->setCurrentIndex(0); t.cxTxtArquivo->clear(); },
         QStringLiteral("Informe o arquivo XML a ser importado!"), [](TFrmImportacaoXML& t) { return t.cxTxtArquivo; }},
        {"a file that does not exist",
         [&](TFrmImportacaoXML& t) {
             t.cxCmbTipoImportacao->setCurrentIndex(0);
             t.cxTxtArquivo->setText(base.pasta() + QStringLiteral("b.xml"));
         },
         QStringLiteral("Arquivo não encontrado!"), [](TFrmImportacaoXML& t) { return t.cxTxtArquivo; }},
        {"S-1020 with \"Não\" and no company",
         [](TFrmImportacaoXML& t) {
             escolher(t, QStringLiteral("1020"));
             t.cxCmbExtrairXML->setCurrentIndex(1);
         },
         QStringLiteral("Informe o código da Empresa!"), [](TFrmImportacaoXML& t) { return t.cxTxtEmpresa; }},
        {"S-1000 with \"Não\" and an invalid CPF",
         [](TFrmImportacaoXML& t) {
             escolher(t, QStringLiteral("1000"));
             t.cxCmbExtrairXML->setCurrentIndex(1);
             t.cxTxtEmpre_S1000->setText(QStringLiteral("9"));
             t.cxDatIniat_S1000->setText(QStringLiteral("01/02/2019"));
             // The type is set before the number, because changing it empties the inscription. The
             // number has a wrong ending: for 123456789 the check digits come out as 09, and here
             // they are 00. Code 9 and the date are filled in so that the run gets as far as this
             // check.
             t.cxCmbTpIns_S1000->setCurrentIndex(1);
             t.cxTxtInscr_S1000->setText(QStringLiteral("12345678900"));
         },
         QStringLiteral("Informe um CPF válido!"), [](TFrmImportacaoXML& t) { return t.cxTxtInscr_S1000; }},
        {"S-1000 with \"Não\" and a code already held",
         [](TFrmImportacaoXML& t) {
             escolher(t, QStringLiteral("1000"));
             t.cxCmbExtrairXML->setCurrentIndex(1);
             // Code 1 is the head office inserted above. The inscription is left unset, so the
             // message also shows that the code is looked at first.
             t.cxTxtEmpre_S1000->setText(QStringLiteral("1"));
         },
         QStringLiteral("Já existe uma empresa cadastrada com esse código!"),
         [](TFrmImportacaoXML& t) { return t.cxTxtEmpre_S1000; }},
        {"S-1005 \"Filial\" under a company that is a branch",
         [](TFrmImportacaoXML& t) {
             escolher(t, QStringLiteral("1005"));
             t.cxCmbExtrairXML->setCurrentIndex(1);
             t.cxCmbTpEst_S1005->setCurrentIndex(1);
             // The branch code stays blank: the parent has to be refused before that field
             // matters.
             t.cxTxtEmpre_S1005->setText(QStringLiteral("2"));
         },
         QStringLiteral("Empresa não é Matriz!"), [](TFrmImportacaoXML& t) { return t.cxTxtEmpre_S1005; }},
        {"S-1005 \"Filial\" whose code is already a company",
         [](TFrmImportacaoXML& t) {
             escolher(t, QStringLiteral("1005"));
             t.cxCmbExtrairXML->setCurrentIndex(1);
             t.cxCmbTpEst_S1005->setCurrentIndex(1);
             // Company 1 passes as the parent, which leaves the branch code as the thing to
             // refuse.
             t.cxTxtEmpre_S1005->setText(QStringLiteral("1"));
             t.cxTxtEstab_S1005->setText(QStringLiteral("2"));
         },
         QStringLiteral("Filial já existe no sistema!"), [](TFrmImportacaoXML& t) { return t.cxTxtEstab_S1005; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new screen for each case, so no choice made by one preparar reaches the next.
        TFrmImportacaoXML t;
        t.show();
        // focusWidget() reports the focus within the active window, so the screen must be shown
        // and active for the focus check to work.
        QApplication::setActiveWindow(&t);
        escolher(t, QStringLiteral("1030"));
        t.cxTxtCaminho->setText(base.pasta());
        // Runs after the event and folder are set, since some cases override exactly those.
        c.preparar(t);
        base.mensagens().clear();
        t.cxBarImportarClick();
        // Comparing the whole list means one message and no more: the run stops at its first
        // failed check.
        EXPECT_EQ(base.mensagens().texts(), QStringList{c.mensagem});
        EXPECT_EQ(QApplication::focusWidget(), c.foco(t));
        EXPECT_FALSE(t.cxGrbMensagens->isVisibleTo(&t));
    }
    EXPECT_EQ(base.contar(QStringLiteral("TabFpCarg")), 0) << "no check lets the run write";
}

TEST(TelaImportacao, RunOverAFolderAndTheSavedResult)
{
    ImportDb base;
    base.exec(kCargoExistente);
    // The files are made in reverse order and with mixed extensions. The list must come back as
    // a.xml, b.XML, so .XML counts as well, and c.txt stays out.
    base.arquivo(QStringLiteral("b.XML"), cargo(QStringLiteral("8")));
    base.arquivo(QStringLiteral("a.xml"), cargo(QStringLiteral("9")));
    base.arquivo(QStringLiteral("c.txt"), cargo(QStringLiteral("10")));
    TFrmImportacaoXML t;
    escolher(t, QStringLiteral("1030"));
    t.cxCmbIdentificador_1030->setCurrentIndex(0);
    // With the update off, post 8 is reported as IGNORADO while post 9 is still added. It has to
    // follow the choice of event, which would tick the box again.
    t.cxChkAtualizar->setChecked(false);

    // The folder typed without its final separator lists the same documents.
    QString semBarra = base.pasta();
    semBarra.chop(1);
    t.cxTxtCaminho->setText(semBarra);
    QString proposto;
    const QString destino = base.pasta() + QStringLiteral("retorno.txt");
    // Stands in for the save dialog: it receives the proposed name and returns the path to write.
    t.FEscolherRetorno = [&](const QString& p) {
        proposto = p;
        return destino;
    };
    base.mensagens().queueAnswer(true);
    {
        // A mask of 022 leaves new files readable by other accounts, so the permissions checked
        // below must come from the screen and not from the environment. The old mask returns at
        // the end of the block.
        testsupport::ScopedUmask umask(022);
        t.cxBarImportarClick();
    }
    EXPECT_EQ(t.cxTxtCaminho->text(), base.pasta());
    EXPECT_EQ(t.Arquivos(), (QStringList{"a.xml", "b.XML"}));
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Deseja salvar o arquivo de Retorno")});
    EXPECT_EQ(proposto, QStringLiteral("Retorno Importação XML - S1030.txt"));
    EXPECT_TRUE(t.cxGrbMensagens->isVisibleTo(&t));
    EXPECT_EQ(t.cxMmMensagens->toPlainText(),
              QStringLiteral("[a.xml]\nSUCESSO\n\n[b.XML]\nIGNORADO - Cargo 8 já está cadastrado"));
    QFile salvo(destino);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    // The file differs from the memo in three ways: its lines end in CR LF, the last line is ended
    // too, and the text is Windows-1252, where á is the single byte E1.
    EXPECT_EQ(salvo.readAll(), plat::Win1252::encode(QStringLiteral(
                                   "[a.xml]\r\nSUCESSO\r\n\r\n[b.XML]\r\nIGNORADO - Cargo 8 já está cadastrado\r\n")));
    // The lines name workers and companies: not open to other accounts, whatever the umask.
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(destino));

    // The next proposal is in the folder of the last save; a cancelled save writes nothing.
    QFile::remove(destino);
    // An empty path is how a cancelled dialog looks to the screen. The result must still be
    // displayed, though no file appears.
    t.FEscolherRetorno = [&](const QString& p) {
        proposto = p;
        return QString();
    };
    base.mensagens().clear();
    base.mensagens().queueAnswer(true);
    t.cxBarImportarClick();
    EXPECT_EQ(proposto, base.pasta() + QStringLiteral("Retorno Importação XML - S1030.txt"));
    EXPECT_FALSE(QFile::exists(destino));
    EXPECT_TRUE(t.cxGrbMensagens->isVisibleTo(&t));

    // Changing the event hides the result and ticks the update box again.
    escolher(t, QStringLiteral("1040"));
    EXPECT_FALSE(t.cxGrbMensagens->isVisibleTo(&t));
    EXPECT_TRUE(t.cxChkAtualizar->isChecked());

    // A folder with no document of the chosen event.
    base.mensagens().clear();
    // No answer is queued, since this run ends with a notice and never gets to the question about
    // saving.
    t.cxBarImportarClick();
    EXPECT_EQ(base.mensagens().texts(),
              QStringList{QStringLiteral("Nenhum procedimento pode ser efetuado!\rVerifique o caminho escolhido.")});
    EXPECT_FALSE(t.cxGrbMensagens->isVisibleTo(&t));

    // One file: the source box takes the folder's text back when switched.
    t.cxCmbTipoImportacao->setCurrentIndex(0);
    EXPECT_EQ(t.cxTxtArquivo->text(), base.pasta());
    t.cxTxtArquivo->setText(base.pasta() + QStringLiteral("a.xml"));
    t.cxCmbTipoImportacao->setCurrentIndex(1);
    EXPECT_EQ(t.cxTxtCaminho->text(), base.pasta());
}

TEST(TelaImportacao, RegisteredForTheMainWindowsCommand)
{
    pRegistrarTelasImportacao();
    // Asserted before the factory is fetched, because the next line calls it at once.
    ASSERT_TRUE(TRegistroTelas::registrada(QStringLiteral("TFrmImportacaoXML")));
    // The screen gets no parent, so the unique_ptr is its sole owner.
    std::unique_ptr<QWidget> tela(TRegistroTelas::fabrica(QStringLiteral("TFrmImportacaoXML"))(nullptr));
    EXPECT_TRUE(dynamic_cast<TFrmImportacaoXML*>(tela.get()));
}

// The README's picture of the screen after a run.
TEST(TelaImportacao, Screenshot)
{
    const QString pasta = qEnvironmentVariable("ESOCIAL_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ESOCIAL_SCREENSHOT_DIR not set";
    ImportDb base;
    base.exec(kCargoExistente);
    // The three documents give the picture different lines: post 8 is already held, 12 is new, and
    // the last is not well-formed XML because its element is never closed.
    base.arquivo(QStringLiteral("cargo-analista.xml"), cargo(QStringLiteral("8")));
    base.arquivo(QStringLiteral("cargo-tecnico.xml"),
                 s1030(QStringLiteral("12"), QStringLiteral("<nmCargo>Técnico</nmCargo><codCBO>313115</codCBO>")));
    base.arquivo(QStringLiteral("cargo-invalido.xml"), "<eSocial>");
    // As the user opens it: inside the main window at its normal size.
    pRegistrarTelasImportacao();
    testsupport::TJanelaNormal janela;
    ASSERT_TRUE(janela.exposta());
    auto* tela = dynamic_cast<TFrmImportacaoXML*>(janela.abrir("TFrmImportacaoXML"));
    ASSERT_TRUE(tela);
    TFrmImportacaoXML& t = *tela;
    escolher(t, QStringLiteral("1030"));
    t.cxCmbIdentificador_1030->setCurrentIndex(0);
    t.cxChkAtualizar->setChecked(false);
    t.cxTxtCaminho->setText(base.pasta());
    base.mensagens().queueAnswer(false);
    t.cxBarImportarClick();
    // Puts a readable path in the picture instead of the test's own folder. It comes after the
    // click, since the run reads the folder from this field.
    t.cxTxtCaminho->setText(QStringLiteral("/home/folha/eSocial/tabelas/"));
    // Keeps the event loop going for a moment so that layout and painting are finished before the
    // picture is taken.
    QTest::qWait(300);
    EXPECT_TRUE(janela.gravar(pasta + QStringLiteral("/import-screen.png")));
    janela.fechar(tela);
}
