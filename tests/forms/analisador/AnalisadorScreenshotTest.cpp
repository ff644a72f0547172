// Picture of the analyser screen for the README. Runs only when
// ESOCIAL_SCREENSHOT_DIR names a folder (tools/screenshot/analisador-screenshot.sh
// sets it and runs this program in a real window under a virtual display):
// the demo data with a few fields emptied, grouped by event, over the main
// window at its normal size.
#include "forms/analisador/AnalisadorDb.h"
#include "forms/analisador/FrmAnalisador.h"
#include "foundation/shell/ScreenRegistry.h"
#include "support/JanelaNormal.h"

#include <QTest>
#include <QTreeView>

using analisadortest::AnalisadorDb;

TEST(AnalisadorScreenshot, GroupedByEvent)
{
    const QString pasta = qEnvironmentVariable("ESOCIAL_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ESOCIAL_SCREENSHOT_DIR not set";
    AnalisadorDb base;
    base.exec({"Update TabFpFunc Set Nopis_Func = Null Where Empre_Func = 1 And Codig_Func = 1",
               "Update TabFpFunc Set Racaf_Func = Null Where Empre_Func = 2 And Codig_Func = 2"});
    IntProcessamento = ProcessamentoEmpresa;
    // As its command opens it: a window of its own over the main window at its normal size.
    pRegistrarTelasAnalisador();
    testsupport::TJanelaNormal janela;
    ASSERT_TRUE(janela.exposta());
    bool gravada = false;
    EXPECT_TRUE(janela.abrirModal("TFrmAnalisador", [&](QWidget* t) {
        auto* tela = dynamic_cast<TFrmAnalisador*>(t);
        ASSERT_TRUE(tela);
        tela->pAlterarVisao(TVisaoAnalise::Evento);
        tela->grade()->expand(tela->modelo()->index(8, 0));
        QTest::qWait(300);
        gravada = janela.gravar(pasta + QStringLiteral("/analyser.png"), {tela});
    }));
    EXPECT_TRUE(gravada);
    TRegistroTelas::remover("TFrmAnalisador");
}
