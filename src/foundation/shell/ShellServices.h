#pragma once
// What the main window uses of the subsystems above the foundation (export,
// control panel, analyser). Each subsystem fills its entries at start-up; an
// empty entry means that the function is not in this build yet.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "foundation/CompanyFilter.h"

struct TServicosMenu {
    // Control panel: rows wait for export (TPainelControleController, on its
    // own private connection).
    std::function<bool()> fVerificarSeContemDadosParaExportar;
    // Export: adds the pending rows of one event table for a company (0 = all).
    std::function<void(int nTabela, int nEmpresa)> pAddDadoTab;
    // Export: the event tables of the all-events pass, in order (from the
    // export's list of event kinds).
    std::vector<int> TabelasAdicionarDados;
    // Analyser: fills the empty eSocial columns of the companies of the filter.
    std::function<void(const foundation::CompanyFilter& cFiltroEmpresas, QWidget* mainWindow)> pAtualizarAnalisador;
    // Batch change of the field behind an editor; true when it changed the rows.
    std::function<bool(QWidget* editor)> fAlterarEmLote;
};

TServicosMenu& servicosMenu();
