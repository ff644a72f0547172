/*
 * Writes the key and data groups of the work environment event from infoAmbiente. GerarChave and
 * GerarDados each hand over to one writer, and the data writer nests the list of risk factors
 * inside its group before closing it.
 */
#include "esocial/events/tabelas/S1060.h"

using dfe::tcStr;

namespace esocial {

void TEvtTabAmbiente::GerarChave() { GerarIdeAmbiente(); }

void TEvtTabAmbiente::GerarDados() { GerarDadosAmbiente(); }

void TEvtTabAmbiente::GerarIdeAmbiente()
{
    const TIdeAmbiente& ide = infoAmbiente.ideAmbiente;
    Grupo(QStringLiteral("ideAmbiente"));
    Campo(tcStr, QStringLiteral("codAmb"), 1, 30, 1, ide.codAmb);
    GerarValidade(ide.iniValid, ide.fimValid);
    Grupo(QStringLiteral("/ideAmbiente"));
}

void TEvtTabAmbiente::GerarDadosAmbiente()
{
    // Written even when the builder never read it: the getter makes it.
    const TDadosAmbiente& d = infoAmbiente.dadosAmbiente();
    Grupo(QStringLiteral("dadosAmbiente"));
    Campo(tcStr, QStringLiteral("dscAmb"), 1, 999, 1, d.dscAmb);
    Campo(tcStr, QStringLiteral("localAmb"), 1, 1, 1, LocalAmbToStr(d.localAmb));
    Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 1, TpInscAmbTabToStr(d.tpInsc));
    Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, d.nrInsc);
    GerarFatorRisco(d.fatorRisco);
    Grupo(QStringLiteral("/dadosAmbiente"));
}

void TEvtTabAmbiente::GerarFatorRisco(const TFatorRiscoCollection& pFatorRisco)
{
    // The callback writes the single field of one risk factor; the group name and the limit of 999
    // are passed to GerarLista. It captures this because Campo belongs to the event.
    GerarLista(pFatorRisco, QStringLiteral("fatorRisco"), 999, QStringLiteral("Lista de Fator de Risco"),
               [this](const TFatorRiscoCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("codFatRis"), 1, 10, 1, item.codFatRis);
               });
}

}  // namespace esocial
