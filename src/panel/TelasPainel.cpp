/*
 * Wires the control panel into the application by filling the screen registry, two hooks of
 * servicosMenu() and the callback of TPCPainelControle. The calls only store callbacks or rules
 * here; controllers are created when a callback runs.
 */
#include "panel/TelasPainel.h"

#include "foundation/shell/ScreenRegistry.h"
#include "foundation/shell/ShellServices.h"
#include "panel/batch/AlteracaoLote.h"
#include "panel/controlpanel/FrmPainelControle.h"
#include "panel/controlpanel/PainelControleController.h"
#include "panel/dialogs/FrmPCOperacao.h"
#include "panel/registry/PCPainelControle.h"
#include "panel/rules/PCRegraTabela.h"

void pRegistrarTelasPainel()
{
    TRegistroTelas::registrar<panel::TFrmPainelControle>(QStringLiteral("TFrmPainelControle"));
    servicosMenu().fVerificarSeContemDadosParaExportar = [] {
        // One controller (and one private connection) per check.
        return panel::TPainelControleController().fVerificarSeContemDadosParaExportar();
    };
    // The registry's rules and its operation dialogs.
    panel::pRegistrarRegrasTabelas();
    // The callback's connection argument is ignored: the dialog controller gets just the table,
    // the record and the operation, and its answer is passed back.
    panel::TPCPainelControle::pRegistrarExibirTela(
        [](panel::TEsocialTabelas tabela, panel::TPCDados& dados, panel::TPcOperacao operacao, TConexao*) {
            return panel::TPCExibirTelaController::pExibirTela(tabela, dados, operacao);
        });
    servicosMenu().fAlterarEmLote = [](QWidget* editor) { return panel::TAlteracaoLoteController().fAlterar(editor); };
}
