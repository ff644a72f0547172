// Export settings screen: what it shows on an empty and on a filled parameter
// table, texts matched without regard to case, values that match nothing,
// "Padrão" storing nothing, "Salvar" storing all sixteen with the proxy
// password protected, and a failed write.
#include "ExportDb.h"
#include "export/engine/ConfigCert.h"
#include "TelaExportacaoTeste.h"
#include "export/screens/FrmExportacaoConfig.h"
#include "foundation/shell/MainWindow.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/SecretBox.h"
#include "support/ForeignSecret.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using exporttest::ExportDb;

namespace {

// Drives the export settings screen against a real parameter table and compares three views of the
// same sixteen values: the stored rows, what the widgets show, and what the export engine reads.
// Rows are written before a screen is built, because building it is what loads them. Position in
// the compared lists equals the parameter code, from 00 to 15, and the tests lean on that
// throughout. The last test goes through the main window instead, answering the modal dialogs from
// timers.
void gravar(const char* codigo, const QString& valor)
{
    pGravarParametro(QStringLiteral("EXCO"), QString::fromLatin1(codigo), valor, QStringLiteral("0"));
}

// Reads the table directly and not through the parameter routines, so the password comes back
// exactly as stored. Only the row of company 0 is looked at, and a missing row compares equal to
// an empty text.
QString lido(ExportDb& base, const char* codigo)
{
    return base.scalar(QStringLiteral("Select Valor_Parg From TabEsParg Where Modul_Parg = 'EXCO' And Codig_Parg = '%1' "
                                      "And Empre_Parg = 0")
                           .arg(QString::fromLatin1(codigo)));
}

// What each list and field shows, in code order.
QStringList mostrado(const TFrmExportacaoConfig& tela)
{
    // The order is a rule: entries 0 to 11 are the lists and 12 to 15 the proxy fields, so entry n
    // is parameter n. A widget moved here would shift the expectations of the tests that index
    // into the result.
    QStringList r;
    for (QComboBox* c : {tela.cxCmbUFDestino, tela.cxCmbSSLType, tela.cxCmbA1SSLLib, tela.cxCmbA1CryptLib,
                         tela.cxCmbA1HttpLib, tela.cxCmbA1XmlSignLib, tela.cxCmbA3SSLib, tela.cxCmbA3CryptLib,
                         tela.cxCmbA3HttpLib, tela.cxCmbA3XMLSignLib, tela.cxCmbTipoEmpregador, tela.cxCmbA3PedirSenha})
        r << (c->currentIndex() < 0 ? QStringLiteral("<nenhum>") : c->currentText());
    // The password is taken as clear text, since masking affects only what is drawn.
    for (QLineEdit* e : {tela.cxTxtProxyHost, tela.cxTxtProxyPort, tela.cxTxtProxyUser, tela.cxTxtProxyPass})
        r << e->text();
    return r;
}

// These are the texts shown, not the values stored: entry 2 shows libOpenSSL but is stored as 1.
// The four proxy fields start empty.
const QStringList padroes = {"SP",        "LT_all",      "libOpenSSL", "cryOpenSSL", "httpOpenSSL", "xsXmlSec",
                             "libCustom", "cryWinCrypt", "httpWinHttp", "xsLibXml2", "Pessoa Jurídica", "Cadastro",
                             "",          "",            "",           ""};

}  // namespace

TEST(ConfigExportacao, EmptyTableShowsTheDefaultsOnTheFirstPages)
{
    ExportDb base;
    TFrmExportacaoConfig tela;
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Configurações para a exportação"));
    EXPECT_EQ(tela.PgcConfig->tabText(tela.PgcConfig->currentIndex()), QStringLiteral("Geral"));
    EXPECT_EQ(tela.PgcCertificado->tabText(tela.PgcCertificado->currentIndex()), QStringLiteral("A1"));
    EXPECT_EQ(mostrado(tela), padroes);
    EXPECT_EQ(tela.cxTxtProxyPass->echoMode(), QLineEdit::Password);
}

TEST(ConfigExportacao, ListsHoldTheirValuesInOrdinalOrder)
{
    ExportDb base;
    TFrmExportacaoConfig tela;
    const auto itens = [](const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    // Order matters because the library and SSL lists are stored by index. LT_TLSv1_2 at position
    // 5 is what the stored value 5 selects, so an entry inserted in the middle would change the
    // meaning of saved settings.
    EXPECT_EQ(itens(tela.cxCmbSSLType).size(), 7);
    EXPECT_EQ(itens(tela.cxCmbSSLType).at(5), QStringLiteral("LT_TLSv1_2"));
    EXPECT_EQ(itens(tela.cxCmbA1SSLLib), itens(tela.cxCmbA3SSLib));
    EXPECT_EQ(itens(tela.cxCmbA1SSLLib).size(), 6);
    EXPECT_EQ(itens(tela.cxCmbA3CryptLib), (QStringList{"cryNone", "cryOpenSSL", "cryCapicom", "cryWinCrypt"}));
    EXPECT_EQ(itens(tela.cxCmbA1HttpLib),
              (QStringList{"httpNone", "httpWinINet", "httpWinHttp", "httpOpenSSL", "httpIndy"}));
    EXPECT_EQ(itens(tela.cxCmbA3XMLSignLib),
              (QStringList{"xsNone", "xsXmlSec", "xsMsXml", "xsMsXmlCapicom", "xsLibXml2"}));
    EXPECT_EQ(itens(tela.cxCmbTipoEmpregador),
              (QStringList{"Pessoa Jurídica", "Órgão Público", "Pessoa Física", "Órgão Público Executivo Federal",
                           "Órgão Público Legislativo Federal", "Órgão Público Judicial Federal",
                           "Órgão Público Autônomo Federal"}));
    EXPECT_EQ(itens(tela.cxCmbUFDestino).size(), 27);
    EXPECT_EQ(itens(tela.cxCmbA3PedirSenha), (QStringList{"Cadastro", "PIN"}));
    // The lists are independent: one choice changes no other list.
    const QStringList antes = mostrado(tela);
    // Entry 2 of the result is this list. Putting back only that entry before comparing makes a
    // change in one of the other fifteen show up as a difference.
    tela.cxCmbA1SSLLib->setCurrentIndex(4);
    QStringList depois = mostrado(tela);
    depois[2] = antes.at(2);
    EXPECT_EQ(depois, antes);
}

TEST(ConfigExportacao, StoredValuesAreShownTextsMatchedWithoutRegardToCase)
{
    ExportDb base;
    // Codes 00, 10 and 11 are matched by their text, so rj selects RJ. Codes 01, 02 and 07 are
    // matched by index, so 4 selects libWinCrypt and 0 selects cryNone. Zero is a real choice
    // here, not a missing value.
    gravar("00", QStringLiteral("rj"));
    gravar("01", QStringLiteral("5"));
    gravar("02", QStringLiteral("4"));
    gravar("07", QStringLiteral("0"));
    gravar("10", QStringLiteral("PESSOA FÍSICA"));
    gravar("11", QStringLiteral("pin"));
    gravar("12", QStringLiteral("proxy.local"));
    gravar("13", QStringLiteral("3128"));
    gravar("14", QStringLiteral("usuario"));
    gravar("15", QStringLiteral("s3gr3do"));  // kept protected by the parameter store
    // The codes not written above, such as 03 and 08, show their defaults beside the stored ones.
    TFrmExportacaoConfig tela;
    EXPECT_EQ(mostrado(tela), (QStringList{"RJ", "LT_TLSv1_2", "libWinCrypt", "cryOpenSSL", "httpOpenSSL", "xsXmlSec",
                                           "libCustom", "cryNone", "httpWinHttp", "xsLibXml2", "Pessoa Física", "PIN",
                                           "proxy.local", "3128", "usuario", "s3gr3do"}));
}

TEST(ConfigExportacao, ValuesMatchingNoEntryLeaveTheListEmptyAndAClearPasswordIsRead)
{
    ExportDb base;
    gravar("00", QStringLiteral("XX"));
    // A number past the end of the list leaves it with no selection, unlike the non-numeric text
    // below, which gives the default.
    gravar("03", QStringLiteral("9"));
    gravar("04", QStringLiteral("texto"));  // not a number: the default
    gravar("10", QStringLiteral("Autarquia"));
    // Stored in clear by an earlier version.
    base.exec("Insert Into TabEsParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) Values ('EXCO', '15', 0, 'antiga')");
    TFrmExportacaoConfig tela;
    // Only entries 0, 3, 10 and 15 differ from the defaults. Entry 4 keeps httpOpenSSL although
    // its row holds a text.
    QStringList esperado = padroes;
    esperado[0] = "<nenhum>";
    esperado[3] = "<nenhum>";
    esperado[10] = "<nenhum>";
    esperado[15] = "antiga";
    EXPECT_EQ(mostrado(tela), esperado);
}

TEST(ConfigExportacao, DefaultsStoreNothing)
{
    ExportDb base;
    gravar("00", QStringLiteral("MG"));
    gravar("12", QStringLiteral("proxy.local"));
    {
        TFrmExportacaoConfig tela;
        // The button changes the widgets alone. The rows are read again after closing, to show
        // that closing does not save them either.
        tela.BtnPadrao->click();
        EXPECT_EQ(mostrado(tela), padroes);
        tela.close();
    }
    EXPECT_EQ(lido(base, "00"), QStringLiteral("MG"));
    EXPECT_EQ(lido(base, "12"), QStringLiteral("proxy.local"));
    EXPECT_TRUE(base.mensagens().texts().isEmpty());
}

TEST(ConfigExportacao, SaveStoresAllSixteenWithTheProxyPasswordProtected)
{
    ExportDb base;
    TFrmExportacaoConfig tela;
    // Shown first, because a window that was never visible would pass the later check that saving
    // closes it.
    tela.show();
    // The position is looked up by text, so the test does not depend on the order of the states.
    tela.cxCmbUFDestino->setCurrentIndex(TFrmExportacaoConfig::ufs().indexOf("MG"));
    tela.cxCmbSSLType->setCurrentIndex(5);
    tela.cxCmbA3HttpLib->setCurrentIndex(3);
    tela.cxCmbTipoEmpregador->setCurrentIndex(2);
    tela.cxCmbA3PedirSenha->setCurrentIndex(1);
    tela.cxCmbA1CryptLib->setCurrentIndex(-1);  // no selection: stored empty, read as the default
    tela.cxTxtProxyHost->setText(QStringLiteral("proxy.local"));
    tela.cxTxtProxyPort->setText(QStringLiteral("3128"));
    tela.cxTxtProxyUser->setText(QStringLiteral("usuario"));
    tela.cxTxtProxyPass->setText(QStringLiteral("s3gr3do"));
    tela.BtnSalvar->click();

    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Dados gravados com sucesso !")});
    // The stored form differs by code: 00, 10 and 11 keep the text, 01 to 09 the index, 12 to 14
    // the typed text. Lists left alone are stored too, such as 1 for code 02. Code 15 is missing
    // because its stored text is not the typed one.
    const QStringList esperado = {"MG", "5", "1", "", "3", "1", "5", "3", "3", "4", "Pessoa Física", "PIN",
                                  "proxy.local", "3128", "usuario"};
    for (int i = 0; i < esperado.size(); ++i) {
        // Codes are two-character text keys, so 7 has to become 07 to find its row.
        const QByteArray codigo = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        EXPECT_EQ(lido(base, codigo.constData()), esperado.at(i)) << codigo.constData();
    }
    const QString senha = lido(base, "15");
    // Three things are needed together: the text is marked as protected, does not contain the
    // password, and still gives it back.
    EXPECT_TRUE(plat::SecretBox::isProtected(senha));
    EXPECT_FALSE(senha.contains(QStringLiteral("s3gr3do")));
    EXPECT_EQ(plat::SecretBox::reveal(senha), QStringLiteral("s3gr3do"));
    for (const QString& m : base.mensagens().texts())
        EXPECT_FALSE(m.contains(QStringLiteral("s3gr3do")));

    // The engine reads back what was stored.
    TConfiguracaoComponente config;
    EXPECT_EQ(config.inteiro(TConfigCert::SSLType), 5);
    // Code 03 was stored empty, and the engine reads that as 1, the default cryOpenSSL, so
    // clearing the list does not leave it without a library.
    EXPECT_EQ(config.inteiro(TConfigCert::A1CryptLib), 1);
    EXPECT_EQ(config.texto(TConfigCert::UFDestino), QStringLiteral("MG"));
    // The stored text Pessoa Física comes back as the ordinal of its enum value, and PIN below as
    // true.
    EXPECT_EQ(config.inteiro(TConfigCert::TipoEmpregado), static_cast<int>(tePessoaFisica));
    EXPECT_TRUE(config.getPedirSenhaA3());
    EXPECT_EQ(config.texto(TConfigCert::ProxyPass), QStringLiteral("s3gr3do"));
}

TEST(ConfigExportacao, AProxyPasswordUnderAnotherKeyIsAskedForAgainAndTheSettingsStillLoad)
{
    ExportDb base;
    gravar("12", QStringLiteral("proxy.local"));
    // Stored by SQL so that the text keeps the other key's protection and is not protected again
    // with the current one.
    base.exec(QStringLiteral("Update Or Insert Into TabEsParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) "
                             "Values ('EXCO', '15', 0, '%1')")
                  .arg(testsupport::protectedUnderAnotherKey(QStringLiteral("s3gr3do"))));
    TConfiguracaoComponente config;
    EXPECT_EQ(config.texto(TConfigCert::ProxyHost), QStringLiteral("proxy.local"));
    EXPECT_EQ(config.texto(TConfigCert::ProxyPass), QString()) << "never the protected text as a password";
    // The engine's configuration has already read the same password once. Building the screen
    // reads it again, yet the message is expected a single time.
    TFrmExportacaoConfig tela;
    EXPECT_EQ(tela.cxTxtProxyHost->text(), QStringLiteral("proxy.local"));
    EXPECT_EQ(tela.cxTxtProxyPass->text(), QString());
    EXPECT_EQ(base.mensagens().texts(),
              QStringList{plat::SecretBox::undecryptableMessage(QStringLiteral("Senha do proxy (parâmetro EXCO 15)"))})
        << "asked once";
}

TEST(ConfigExportacao, AFailedWriteWarnsAndTheOtherWritesStillRun)
{
    ExportDb base;
    // The trigger refuses code 05 on insert and on update, so exactly one of the sixteen writes
    // fails, whether or not its row exists.
    base.exec({QStringLiteral("Create Exception E_TESTE_PARG 'recusado'"),
               QStringLiteral("Create Trigger TR_TESTE_PARG For TabEsParg Before Insert Or Update As Begin "
                              "If (New.Codig_Parg = '05') Then Exception E_TESTE_PARG; End")});
    TFrmExportacaoConfig tela;
    tela.cxTxtProxyHost->setText(QStringLiteral("proxy.local"));
    tela.BtnSalvar->click();
    // The order counts: the warning for the refused row comes first, and the closing message still
    // follows it.
    EXPECT_EQ(base.mensagens().texts(), (QStringList{QStringLiteral("Não foi possível alterar o registro"),
                                                     QStringLiteral("Dados gravados com sucesso !")}));
    EXPECT_EQ(base.mensagens().entries().first().kind, plat::MessageKind::Warning);
    // Code 05 has no row, while 04 and 12, on either side of it, were stored. One refused write
    // neither stops nor undoes the others.
    EXPECT_EQ(lido(base, "05"), QString());
    EXPECT_EQ(lido(base, "04"), QStringLiteral("3"));
    EXPECT_EQ(lido(base, "12"), QStringLiteral("proxy.local"));
}

// "Configurar" as the user reaches it: the export screen opened by the main
// window, the settings shown as a window of their own over it (not a sliver
// inside it), nothing left behind once closed, and "Logout" free to run after
// the export screen is closed.
TEST(ConfigExportacao, OpensAsAWindowOverTheExportScreenAndLogoutWorksAfterIt)
{
    exporttest::reabrirLacoEventos();
    ExportDb base;
    TmdiMenu janela;
    janela.resize(1200, 760);
    janela.show();
    // Comes before pAbrirTela, which is given the screen by its class name.
    pRegistrarTelasExportacao();
    IntProcessamento = ProcessamentoEmpresa;
    // A QPointer turns null if the window is deleted, so the later checks cannot reach a dead
    // screen unnoticed.
    QPointer<QWidget> exportacao = janela.pAbrirTela(QStringLiteral("TFrmExportacao"));
    ASSERT_TRUE(exportacao);
    auto* configurar = exportacao->findChild<QPushButton*>(QStringLiteral("BtnConfigurar"));
    ASSERT_NE(configurar, nullptr);

    // The measures are copied out while the dialog is open, because it may be gone once the click
    // returns. The owner is kept only to compare its address.
    struct Visto {
        bool janela = false;
        QWidget* dono = nullptr;
        QSize tamanho, desejado;
    } visto;
    bool aberto = false;
    // The click below does not return while the modal dialog is open, so the timer has to be
    // running before it. It tries every 10 ms until the dialog is visible, then measures and
    // closes it.
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* dialogo = dynamic_cast<TFrmExportacaoConfig*>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isVisible())
            return;
        // Stopped before the dialog is closed, so that no later tick finds it again.
        espera.stop();
        aberto = true;
        visto = {dialogo->isWindow(), dialogo->parentWidget(), dialogo->size(), dialogo->sizeHint()};
        // Ends the modal loop, which lets the click return.
        dialogo->reject();
    });
    espera.start();
    configurar->click();
    ASSERT_TRUE(aberto);
    EXPECT_TRUE(visto.janela);
    EXPECT_EQ(visto.dono, exportacao.data());
    EXPECT_GE(visto.tamanho.width(), visto.desejado.width());
    EXPECT_GE(visto.tamanho.height(), visto.desejado.height());
    // A widget released with deleteLater stays among the children until this event is delivered,
    // so it is sent before counting what is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(exportacao->findChildren<QWidget*>(QStringLiteral("FrmExportacaoConfig")).isEmpty());

    exportacao->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(janela.possuiFormularios());
    bool login = false;
    // Set before pLogout for the same reason as the earlier timer: the login dialog holds the call
    // until it is closed. It is recognised by object name, and another dialog would leave login
    // false.
    QTimer::singleShot(50, [&] {
        if (QWidget* dialogo = QApplication::activeModalWidget(); dialogo && dialogo->objectName() == "FrmAbertura") {
            login = true;
            static_cast<QDialog*>(dialogo)->reject();
        }
    });
    // Cleared so that the check after the logout sees only messages raised by it.
    base.mensagens().clear();
    janela.pLogout();
    EXPECT_TRUE(login);
    EXPECT_TRUE(base.mensagens().texts().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    // The abandoned login ends the program; the test's own loop goes on.
    pReiniciarTerminoAplicacao();
    exporttest::reabrirLacoEventos();
}
