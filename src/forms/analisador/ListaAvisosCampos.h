#pragma once
// Warnings after a save: the analyser's checks for the one record a
// registration screen has just saved, and the one warning box that lists the
// fields the event will still lack.
#include <QString>

#include "forms/analisador/AnalisadorController.h"

TArrCampoAnalise fListarAvisosCamposeSocial(int nTabela, int nEvento, int nEmpresa, int nItem);
// The box's text from findings: each record's description once in brackets,
// then one "*" line per message; lines end in a carriage return alone.
QString fTextoAvisosCampos(const TArrCampoAnalise& achados);
QString fTextoAvisosCamposeSocial(int nTabela, int nEvento, int nEmpresa, int nItem);
// The event's label in the box's heading ("S-2200" for 2201, "S-1005" for 1006).
QString fRotuloEventoAvisos(int nTabela);
// Shows the box through the message service when anything is missing.
void pMostrarAvisosCamposeSocial(int nTabela, int nEvento, int nEmpresa, int nItem);
