// Picture of the control panel for the README. Runs only when
// ESOCIAL_SCREENSHOT_DIR names a folder (tools/screenshot/panel-screenshot.sh
// sets it and runs this program in a real window under a virtual display):
// a fresh demo database where the employer's S-1000 is finished and two pay
// items wait (one with an error), the control panel loaded for company 1,
// competence 11/2018, over the main window at its normal size, grabbed as a
// PNG.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "panel/TelasPainel.h"
#include "panel/controlpanel/FrmPainelControle.h"
#include "support/JanelaNormal.h"

#include <QTableView>
#include <QTest>

using namespace panel;
using paineltest::PainelDb;

TEST(PainelScreenshot, ControlPanel)
{
    const QString pasta = qEnvironmentVariable("ESOCIAL_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ESOCIAL_SCREENSHOT_DIR not set";
    PainelDb base;
    base.ambienteUsuario(1);
    base.exec(QStringLiteral("Insert Into TabFp1000 (Empre_1000, Compe_1000, Dtope_1000, Opera_1000, Ambie_1000, "
                             "Seque_1000, Statu_1000) Values (1, '201811', Date '2018-11-20', 0, 1, 0, 4)"));
    base.linha1010(1, 1, 0, 0, 1, QStringLiteral("4"));
    base.linha1010(1, 50, 0, 0, 1, QStringLiteral("1"));
    base.linha1010(1, 100, 0, 0, 1, QStringLiteral("null"));

    // As its button opens it: a window of its own over the main window at its normal size.
    pRegistrarTelasPainel();
    testsupport::TJanelaNormal janela;
    ASSERT_TRUE(janela.exposta());
    bool gravada = false;
    EXPECT_TRUE(janela.abrirModal("TFrmPainelControle", [&](QWidget* t) {
        auto* tela = dynamic_cast<TFrmPainelControle*>(t);
        ASSERT_TRUE(tela);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tela->CdsTabelas->rowCount() > 0; }, 10000));
        tela->cxGrdTabelas->clearSelection();
        QTest::qWait(300);
        gravada = janela.gravar(pasta + QStringLiteral("/control-panel.png"), {tela});
    }));
    EXPECT_TRUE(gravada);
}
