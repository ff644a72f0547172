// Pictures of the registration screens for the README. Runs only when
// ESOCIAL_SCREENSHOT_DIR names a folder (tools/screenshot/cadastros-screenshots.sh
// sets it and runs this program in a real window under a virtual display):
// each screen on a fresh demo database with a record loaded, inside the main
// window at its normal size (1200×760), grabbed as a PNG.
#include "CadastroTeste.h"
#include "foundation/shell/MainWindow.h"

namespace {

class CadastrosScreenshot : public cadastrotest::Cadastro {};

}  // namespace

TEST_F(CadastrosScreenshot, Screens)
{
    const QString pasta = qEnvironmentVariable("ESOCIAL_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ESOCIAL_SCREENSHOT_DIR not set";
    struct Caso {
        const char* classe;
        const char* chave;
        const char* codigo;
        const char* arquivo;
    } casos[] = {{"TFrmTabEmpregador", "cxTxtCodig_Empr", "1", "employer-screen.png"},
                 {"TFrmTabCargosPublicos", "cxTxtCodig_Carg", "4", "posts-screen.png"},
                 {"TFrmTabRubricas", "cxTxtCodig_Even", "50", "pay-items-screen.png"},
                 {"TFrmTabJornada", "cxTxtCodig_Jor1", "2", "working-hours-screen.png"},
                 {"TFrmTabCadIniVinculo", "cxTxtCodig_Func", "1", "employee-screen.png"}};
    IntProcessamento = ProcessamentoEmpresa;
    // As a user sees them: inside the main window at its normal size.
    TmdiMenu janela;
    janela.resize(1200, 760);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const auto carregar = [&](const char* classe, const char* chave, const char* codigo) -> QWidget* {
        QWidget* t = janela.pAbrirTela(QString::fromLatin1(classe));
        if (!t)
            return nullptr;
        auto* campoChave = t->findChild<QLineEdit*>(QString::fromLatin1(chave));
        campoChave->setFocus();
        QTest::keyClicks(campoChave, QString::fromLatin1(codigo));
        QTest::keyClick(campoChave, Qt::Key_Return);
        return t;
    };
    const auto fechar = [](QWidget* t) {
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    for (const Caso& c : casos) {
        QWidget* t = carregar(c.classe, c.chave, c.codigo);
        ASSERT_NE(t, nullptr) << c.classe;
        auto* cadastro = dynamic_cast<forms::TTelaCadastro*>(t);
        ASSERT_TRUE(cadastro && cadastro->emEdicao()) << c.classe;
        QTest::qWait(300);
        EXPECT_TRUE(janela.grab().save(pasta + u'/' + QString::fromLatin1(c.arquivo), "PNG"));
        fechar(t);
    }
    // The dependants of employee 1, the second one loaded.
    QWidget* dependentes = carregar("TFrmTabDependentes", "cxTxtFunci_Depe", "1");
    ASSERT_NE(dependentes, nullptr);
    auto* itens = dependentes->findChild<QComboBox*>(QStringLiteral("cxCmbItemd_Depe"));
    itens->setCurrentIndex(2);
    QTest::keyClick(itens, Qt::Key_Return);
    QTest::qWait(300);
    EXPECT_TRUE(janela.grab().save(pasta + QStringLiteral("/dependants-screen.png"), "PNG"));
    fechar(dependentes);
}
