#pragma once
// Warnings after a save: a registration screen that has saved a record in its
// normal mode calls fMostrarAvisosCamposeSocial with the analysis code and the
// record's keys; the analyser checks that one record and shows, in one warning
// box, the fields the event will still lack. The analyser installs its
// implementation at start-up; until one is installed the call does nothing.
//
// nTabela: analysis code (1000, 1005, ..., 2201); nEvento: the record key;
// nEmpresa: the company, for the codes whose records belong to a company
// (1005, 1020, 2200, 2201, 2300), else 0; nItem: the dependant's item for
// 2201, else 0.
#include <functional>

using TAvisosCampos = std::function<void(int nTabela, int nEvento, int nEmpresa, int nItem)>;

// Installs the implementation (an empty function removes it); returns the one
// it replaces, so that a test can put it back.
TAvisosCampos pInstalarAvisosCampos(TAvisosCampos avisos);

void fMostrarAvisosCamposeSocial(int nTabela, int nEvento, int nEmpresa, int nItem);
