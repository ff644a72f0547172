/*
 * Writes the key and data groups of the working schedule event from InfoHorContratual. GerarChave
 * and GerarDados each hand over to one writer. The data writer puts the breaks inside its own
 * group, after the schedule's times, length and flexibility, and each break decides by its type
 * how many fields it gets.
 */
#include "esocial/events/tabelas/S1050.h"

using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

void TEvtTabHorTur::GerarChave() { GerarIdeHorContratual(); }

void TEvtTabHorTur::GerarDados() { GerarDadosHorContratual(); }

void TEvtTabHorTur::GerarIdeHorContratual()
{
    const TideHorContratual& ide = InfoHorContratual.ideHorContratual;
    Grupo(QStringLiteral("ideHorContratual"));
    Campo(tcStr, QStringLiteral("codHorContrat"), 1, 30, 1, ide.codHorContrat);
    GerarValidade(ide.iniValid, ide.fimValid);
    Grupo(QStringLiteral("/ideHorContratual"));
}

void TEvtTabHorTur::GerarDadosHorContratual()
{
    // Written even when the builder never read it: the getter makes it.
    const TDadosHorContratual& d = InfoHorContratual.dadosHorContratual();
    Grupo(QStringLiteral("dadosHorContratual"));
    Campo(tcStr, QStringLiteral("hrEntr"), 4, 4, 1, d.hrEntr);
    Campo(tcStr, QStringLiteral("hrSaida"), 4, 4, 1, d.hrSaida);
    Campo(tcInt, QStringLiteral("durJornada"), 1, 4, 1, d.durJornada);
    Campo(tcStr, QStringLiteral("perHorFlexivel"), 1, 1, 1, SimNaoToStr(d.perHorFlexivel));
    // Must run before the data group is closed, or the breaks would fall outside
    // dadosHorContratual.
    GerarHorarioIntervalo(d.horarioIntervalo);
    Grupo(QStringLiteral("/dadosHorContratual"));
}

void TEvtTabHorTur::GerarHorarioIntervalo(const THorarioIntervaloCollection& pHorarioIntervalo)
{
    // The callback writes the fields of one break, while GerarLista gets the group name and the
    // limit of 99. A tinHorarioFixo break gets four fields, another type only tpInterv and
    // durInterv.
    GerarLista(pHorarioIntervalo, QStringLiteral("horarioIntervalo"), 99,
               QStringLiteral("Lista de Horário de Intervalo"), [this](const THorarioIntervaloCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("tpInterv"), 1, 1, 1, TpIntervaloToStr(item.tpInterv));
                   Campo(tcInt, QStringLiteral("durInterv"), 1, 3, 1, item.durInterv);
                   // A variable break has no fixed start and end.
                   if (item.tpInterv == tinHorarioFixo) {
                       Campo(tcStr, QStringLiteral("iniInterv"), 4, 4, 1, item.iniInterv);
                       Campo(tcStr, QStringLiteral("termInterv"), 4, 4, 1, item.termInterv);
                   }
               });
}

}  // namespace esocial
