// Pictures of the registration screens for the README. Runs only when
// ESOCIAL_SCREENSHOT_DIR names a folder (tools/screenshot/cadastros-screenshots.sh
// sets it and runs this program in a real window under a virtual display):
// each screen on a fresh demo database with a record loaded, grabbed as a PNG.
#include "CadastroTeste.h"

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
    for (const Caso& c : casos) {
        abrir(QString::fromLatin1(c.classe));
        tela->resize(720, tela->sizeHint().height());
        digitar(QString::fromLatin1(c.chave), QString::fromLatin1(c.codigo));
        enter(QString::fromLatin1(c.chave));
        ASSERT_TRUE(tela->emEdicao());
        QTest::qWait(300);
        EXPECT_TRUE(tela->grab().save(pasta + u'/' + QString::fromLatin1(c.arquivo), "PNG"));
    }
    // The dependants of employee 1, the second one loaded.
    tela.reset();
    std::unique_ptr<QWidget> dependentes(TRegistroTelas::fabrica(QStringLiteral("TFrmTabDependentes"))(nullptr));
    dependentes->setAttribute(Qt::WA_DeleteOnClose, false);
    dependentes->resize(720, dependentes->sizeHint().height());
    dependentes->show();
    dependentes->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dependentes.get()));
    auto* codigo = dependentes->findChild<QLineEdit*>(QStringLiteral("cxTxtFunci_Depe"));
    QTest::keyClicks(codigo, QStringLiteral("1"));
    QTest::keyClick(codigo, Qt::Key_Return);
    auto* itens = dependentes->findChild<QComboBox*>(QStringLiteral("cxCmbItemd_Depe"));
    itens->setCurrentIndex(2);
    QTest::keyClick(itens, Qt::Key_Return);
    QTest::qWait(300);
    EXPECT_TRUE(dependentes->grab().save(pasta + QStringLiteral("/dependants-screen.png"), "PNG"));
}
