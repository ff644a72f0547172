/*
 * Writes the key and the data of a public career from InfoCarreira, as two flat groups entered
 * through GerarChave and GerarDados.
 */
#include "esocial/events/tabelas/S1035.h"

using dfe::tcDat;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

void TEvtTabCarreira::GerarChave() { GerarIdeCarreira(); }

void TEvtTabCarreira::GerarDados() { GerarDadosCarreira(); }

void TEvtTabCarreira::GerarIdeCarreira()
{
    const TIdeCarreira& ide = InfoCarreira.ideCarreira;
    Grupo(QStringLiteral("ideCarreira"));
    Campo(tcStr, QStringLiteral("codCarreira"), 1, 30, 1, ide.codCarreira);
    // Start and end of validity go inside ideCarreira as part of the key.
    GerarValidade(ide.iniValid, ide.fimValid);
    Grupo(QStringLiteral("/ideCarreira"));
}

void TEvtTabCarreira::GerarDadosCarreira()
{
    // dadosCarreira is a plain member, so no getter is involved and writing leaves the data
    // unchanged.
    const TDadosCarreira& d = InfoCarreira.dadosCarreira;
    Grupo(QStringLiteral("dadosCarreira"));
    Campo(tcStr, QStringLiteral("dscCarreira"), 1, 100, 1, d.dscCarreira);
    Campo(tcStr, QStringLiteral("leiCarr"), 1, 12, 0, d.leiCarr);
    Campo(tcDat, QStringLiteral("dtLeiCarr"), 10, 10, 1, d.dtLeiCarr);
    Campo(tcInt, QStringLiteral("sitCarr"), 1, 1, 1, SitCarrToStr(d.sitCarr));
    Grupo(QStringLiteral("/dadosCarreira"));
}

}  // namespace esocial
