#pragma once
// The single entry point of the pending-row scan: given an event code, picks
// the routine group of the event, finds its routine "pS" + code and runs it,
// reporting progress in the shared progress window.
#include "foundation/data/CustomDAO.h"

#include <stdexcept>
#include <string>

class TFrmProgressDev;

// Raised when an event has no pending-row routine ("Função não localizada!").
class EFuncaoNaoLocalizada : public std::runtime_error {
public:
    EFuncaoNaoLocalizada() : std::runtime_error("Função não localizada!") {}
};

class TBaseAddDadosExportacaoDAO : public TCustomDAO {
public:
    // Adds the pending rows of event nTabela for company nEmpresa (0 = all).
    // 2205, 2206 and 2306 do nothing (their rows come from the operations
    // registry). Otherwise: EFuncaoNaoLocalizada when the event has no
    // group or routine; else the progress message "Adicionando dados do
    // evento: " + code, the routine, one progress step. The progress window
    // is the caller's (TFrmProgressDev's class-level window).
    // bProgressoPorLinha: the routine moves the progress one step per row it inserts (the export screen).
    void pAddDadoTab(TFrmProgressDev* AFrmProgressDev, int nTabela, int nEmpresa, bool bProgressoPorLinha = false);

    int FTabela = 0;
    int FEmpresa = 0;
};
