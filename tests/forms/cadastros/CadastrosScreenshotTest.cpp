// Pictures of the registration screens for the README. Runs only when
// ESOCIAL_SCREENSHOT_DIR names a folder (tools/screenshot/cadastros-screenshots.sh
// sets it and runs this program in a real window under a virtual display):
// each screen on a fresh demo database with a record loaded, inside the main
// window at its normal size (1200×760), grabbed as a PNG.
#include "CadastroTeste.h"
#include "support/JanelaNormal.h"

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
    testsupport::TJanelaNormal janela;
    ASSERT_TRUE(janela.exposta());
    for (const Caso& c : casos) {
        QWidget* t = janela.abrir(c.classe, c.chave, c.codigo);
        ASSERT_NE(t, nullptr) << c.classe;
        auto* cadastro = dynamic_cast<forms::TTelaCadastro*>(t);
        ASSERT_TRUE(cadastro && cadastro->emEdicao()) << c.classe;
        QTest::qWait(300);
        EXPECT_TRUE(janela.gravar(pasta + u'/' + QString::fromLatin1(c.arquivo)));
        janela.fechar(t);
    }
    // The dependants of employee 1, the second one loaded.
    QWidget* dependentes = janela.abrir("TFrmTabDependentes", "cxTxtFunci_Depe", "1");
    ASSERT_NE(dependentes, nullptr);
    auto* itens = dependentes->findChild<QComboBox*>(QStringLiteral("cxCmbItemd_Depe"));
    itens->setCurrentIndex(2);
    QTest::keyClick(itens, Qt::Key_Return);
    QTest::qWait(300);
    EXPECT_TRUE(janela.gravar(pasta + QStringLiteral("/dependants-screen.png")));
    janela.fechar(dependentes);
}
