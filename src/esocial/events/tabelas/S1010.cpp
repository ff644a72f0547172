/*
 * Writes the key and the data of a pay item from InfoRubrica, reached through GerarChave and
 * GerarDados. The processes that suspend an incidence take two routes: the CP list has richer
 * items and its own writer, while the IRRF, FGTS and union lists share GerarProcessos. Both routes
 * end in GerarLista, which runs a lambda for the fields of an item.
 */
#include "esocial/events/tabelas/S1010.h"

using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

void TEvtTabRubrica::GerarChave() { GerarIdeRubrica(); }

void TEvtTabRubrica::GerarDados() { GerarDadosRubrica(); }

void TEvtTabRubrica::GerarIdeRubrica()
{
    const TIdeRubrica& ide = InfoRubrica.ideRubrica;
    Grupo(QStringLiteral("ideRubrica"));
    Campo(tcStr, QStringLiteral("codRubr"), 1, 30, 1, ide.CodRubr);
    // Required by the layout: an empty one is refused by validation.
    Campo(tcStr, QStringLiteral("ideTabRubr"), 1, 8, 1, ide.ideTabRubr);
    // Start and end of validity are part of what identifies the pay item, so they go inside
    // ideRubrica.
    GerarValidade(ide.iniValid, ide.fimValid);
    Grupo(QStringLiteral("/ideRubrica"));
}

// Works on a non-const reference because the IRRF, FGTS and union lists are read through getters
// that make them when missing. Writing therefore changes the object: afterwards
// ideProcessoIRRFInst and its two siblings no longer tell whether the builder used those lists.
void TEvtTabRubrica::GerarDadosRubrica()
{
    // Written even when the builder never read it: the getter makes it.
    TDadosRubrica& d = InfoRubrica.DadosRubrica();
    Grupo(QStringLiteral("dadosRubrica"));
    Campo(tcStr, QStringLiteral("dscRubr"), 1, 100, 1, d.dscRubr);
    Campo(tcInt, QStringLiteral("natRubr"), 1, 4, 1, d.natRubr);
    Campo(tcStr, QStringLiteral("tpRubr"), 1, 1, 1, TpRubrToStr(d.tpRubr));
    Campo(tcStr, QStringLiteral("codIncCP"), 2, 2, 1, CodIncCPToStr(d.codIncCP));
    Campo(tcStr, QStringLiteral("codIncIRRF"), 2, 2, 1, CodIncIRRFToStr(d.codIncIRRF));
    Campo(tcStr, QStringLiteral("codIncFGTS"), 2, 2, 1, CodIncFGTSToStr(d.codIncFGTS));
    Campo(tcStr, QStringLiteral("codIncSIND"), 2, 2, 1, CodIncSINDToStr(d.codIncSIND));
    Campo(tcStr, QStringLiteral("observacao"), 0, 255, 0, d.observacao);
    // Unlike the three lists below, this one is looked up without being made, so its presence test
    // keeps its meaning after writing.
    if (const TIdeProcessoCPCollection* cp = d.IdeProcessoCPExistente())
        GerarIdeProcessoCP(*cp);
    // The FGTS and union processes carry the number alone.
    GerarProcessos(QStringLiteral("ideProcessoIRRF"), d.IdeProcessoIRRF(), true);
    GerarProcessos(QStringLiteral("ideProcessoFGTS"), d.IdeProcessoFGTS(), false);
    GerarProcessos(QStringLiteral("ideProcessoSIND"), d.IdeProcessoSIND(), false);
    Grupo(QStringLiteral("/dadosRubrica"));
}

// Separate from GerarProcessos because these items add tpProc and ExtDecisao to the number and
// suspension code inherited from TProcesso.
void TEvtTabRubrica::GerarIdeProcessoCP(const TIdeProcessoCPCollection& pIdeProcessoCP)
{
    GerarLista(pIdeProcessoCP, QStringLiteral("ideProcessoCP"), 99, QStringLiteral("Lista de Processos"),
               [this](const TIdeProcessoCPCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("tpProc"), 1, 1, 1, TpProcToStr(item.tpProc));
                   Campo(tcStr, QStringLiteral("nrProc"), 1, 20, 1, item.nrProc);
                   Campo(tcStr, QStringLiteral("extDecisao"), 1, 1, 1, ExtDecisaoToStr(item.ExtDecisao));
                   // Required by the layout: a blank one is refused by validation.
                   Campo(tcStr, QStringLiteral("codSusp"), 1, 14, 1, item.codSusp.trimmed());
               });
}

// GroupName serves as the tag and as the end of the list's label: "ideProcessoIRRF" gives "Lista
// de Processos: ideProcessoIRRF". The three list types add nothing to TProcessoCollection, so one
// method can take them all by reference. GerarCodSusp is passed on to CamposProcesso and decides
// whether the suspension code is written.
void TEvtTabRubrica::GerarProcessos(const QString& GroupName, const TProcessoCollection& pLista, bool GerarCodSusp)
{
    GerarLista(pLista, GroupName, 99, QStringLiteral("Lista de Processos: ") + GroupName,
               [this, GerarCodSusp](const TProcesso& item) { CamposProcesso(item, GerarCodSusp); });
}

}  // namespace esocial
