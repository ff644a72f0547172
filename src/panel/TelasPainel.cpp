#include "panel/TelasPainel.h"

#include "foundation/shell/ScreenRegistry.h"
#include "foundation/shell/ShellServices.h"
#include "panel/batch/AlteracaoLote.h"
#include "panel/controlpanel/FrmPainelControle.h"
#include "panel/controlpanel/PainelControleController.h"

void pRegistrarTelasPainel()
{
    TRegistroTelas::registrar<panel::TFrmPainelControle>(QStringLiteral("TFrmPainelControle"));
    servicosMenu().fVerificarSeContemDadosParaExportar = [] {
        // One controller (and one private connection) per check.
        return panel::TPainelControleController().fVerificarSeContemDadosParaExportar();
    };
    servicosMenu().fAlterarEmLote = [](QWidget* editor) { return panel::TAlteracaoLoteController().fAlterar(editor); };
}
