// Pictures of the leaves screen (a leave open with its certificates) and of
// the pay items' batch change (a rule open) for the README. Runs only when
// ESOCIAL_SCREENSHOT_DIR names a folder (tools/screenshot/afastamentos-lote-screenshots.sh
// sets it and runs this program in a real window under a virtual display):
// inside the main window at its normal size (1200×760).
#include "CadastroTeste.h"
#include "support/JanelaNormal.h"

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

    IntProcessamento = ProcessamentoEmpresa;
    testsupport::TJanelaNormal janela;
    ASSERT_TRUE(janela.exposta());
    auto* afastamentos = dynamic_cast<TFrmTabAfastamentos*>(janela.abrir("TFrmTabAfastamentos", "cxTxtFunci_Afas", "3"));
    ASSERT_NE(afastamentos, nullptr);
    QTest::keyClick(afastamentos->cxAfastamentoView, Qt::Key_Return);
    ASSERT_TRUE(afastamentos->emEdicao());
    afastamentos->PagControle->setCurrentIndex(1);
    QTest::qWait(300);
    EXPECT_TRUE(janela.gravar(pasta + QStringLiteral("/leaves-screen.png")));
    janela.fechar(afastamentos);

    auto* lote = dynamic_cast<TFrmAltLotRubricas*>(janela.abrir("TFrmAltLotRubricas"));
    ASSERT_NE(lote, nullptr);
    chaveConsulta = QStringLiteral("2;11");
    lote->dxBarConsultar->click();
    ASSERT_TRUE(lote->emEdicao());
    lote->marcadores[3]->setChecked(false);
    QTest::qWait(300);
    EXPECT_TRUE(janela.gravar(pasta + QStringLiteral("/batch-change-screen.png")));
    janela.fechar(lote);
}
