// Pictures of the leaves screen (a leave open with its certificates) and of
// the pay items' batch change (a rule open) for the README. Runs only when
// ESOCIAL_SCREENSHOT_DIR names a folder (tools/screenshot/afastamentos-lote-screenshots.sh
// sets it and runs this program in a real window under a virtual display).
#include "CadastroTeste.h"

#include "forms/cadastros/afastamentos/FrmTabAfastamentos.h"
#include "forms/cadastros/lote_rubricas/FrmAltLotRubricas.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class AfastamentosLoteScreenshot : public cadastrotest::Cadastro {};

}  // namespace

TEST_F(AfastamentosLoteScreenshot, Screens)
{
    const QString pasta = qEnvironmentVariable("ESOCIAL_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ESOCIAL_SCREENSHOT_DIR not set";

    abrir(QStringLiteral("TFrmTabAfastamentos"));
    auto& afastamentos = static_cast<TFrmTabAfastamentos&>(*tela);
    afastamentos.resize(760, 640);
    digitar("cxTxtFunci_Afas", "3");
    enter("cxTxtFunci_Afas");
    QTest::keyClick(afastamentos.cxAfastamentoView, Qt::Key_Return);
    ASSERT_TRUE(tela->emEdicao());
    tela->PagControle->setCurrentIndex(1);
    QTest::qWait(300);
    EXPECT_TRUE(tela->grab().save(pasta + QStringLiteral("/leaves-screen.png"), "PNG"));

    TFrmAltLotRubricas lote(nullptr);
    lote.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lote));
    chaveConsulta = QStringLiteral("2;11");
    lote.dxBarConsultar->click();
    ASSERT_TRUE(lote.emEdicao());
    lote.marcadores[3]->setChecked(false);
    QTest::qWait(300);
    EXPECT_TRUE(lote.grab().save(pasta + QStringLiteral("/batch-change-screen.png"), "PNG"));
}
