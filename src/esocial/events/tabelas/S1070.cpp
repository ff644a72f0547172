/*
 * Writes the key and data groups of the process event from InfoProcesso. GerarChave covers the
 * key, and GerarDados covers the data, with the court and the suspensions nested inside. The data
 * writer also looks back at the key, since the process type held there decides whether authorship
 * is written.
 */
#include "esocial/events/tabelas/S1070.h"

using dfe::tcDat;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

void TEvtTabProcesso::GerarChave() { GerarIdeProcesso(); }

void TEvtTabProcesso::GerarDados() { GerarDadosProc(); }

void TEvtTabProcesso::GerarIdeProcesso()
{
    const TIdeProcesso& ide = InfoProcesso.ideProcesso;
    Grupo(QStringLiteral("ideProcesso"));
    Campo(tcStr, QStringLiteral("tpProc"), 1, 1, 1, TpProcToStr(ide.tpProc));
    Campo(tcStr, QStringLiteral("nrProc"), 1, 21, 1, ide.nrProc);
    GerarValidade(ide.iniValid, ide.fimValid);
    Grupo(QStringLiteral("/ideProcesso"));
}

void TEvtTabProcesso::GerarDadosProc()
{
    // Written even when the builder never read it: the getter makes it.
    const TDadosProc& d = InfoProcesso.dadosProc();
    Grupo(QStringLiteral("dadosProc"));
    // Only a judicial process has an author.
    if (InfoProcesso.ideProcesso.tpProc == tpJudicial)
        Campo(tcInt, QStringLiteral("indAutoria"), 1, 1, 1, IndAutoriaToStr(d.indAutoria));
    Campo(tcInt, QStringLiteral("indMatProc"), 1, 2, 1, IndMatProcToStr(d.indMatProc));
    if (VersaoDF() == ve02_04_02)
        Campo(tcStr, QStringLiteral("observacao"), 1, 255, 0, d.observacao);
    // DadosProcJudExistente() reports the group without making it, and a null pointer leaves it
    // out. Calling DadosProcJud() here would make an empty court and write it. The group's
    // existence alone decides, not tpProc.
    if (const TDadosProcJud* jud = d.DadosProcJudExistente())
        GerarDadosProcJud(*jud);
    if (const TInfoSuspCollection* susp = d.infoSuspExistente())
        GerarInfoSusp(*susp);
    Grupo(QStringLiteral("/dadosProc"));
}

void TEvtTabProcesso::GerarDadosProcJud(const TDadosProcJud& pDadosProcJud)
{
    Grupo(QStringLiteral("dadosProcJud"));
    Campo(tcStr, QStringLiteral("ufVara"), 2, 2, 1, pDadosProcJud.UfVara);
    Campo(tcInt, QStringLiteral("codMunic"), 7, 7, 1, pDadosProcJud.codMunic);
    Campo(tcStr, QStringLiteral("idVara"), 1, 4, 1, pDadosProcJud.idVara);
    Grupo(QStringLiteral("/dadosProcJud"));
}

void TEvtTabProcesso::GerarInfoSusp(const TInfoSuspCollection& pInfoSusp)
{
    // Called only when the collection exists. Each item gives the same four fields, with both
    // codes turned to text first.
    GerarLista(pInfoSusp, QStringLiteral("infoSusp"), 99, QStringLiteral("Lista de Informações de Suspensão"),
               [this](const TInfoSuspCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("codSusp"), 1, 14, 1, item.codSusp);
                   Campo(tcStr, QStringLiteral("indSusp"), 2, 2, 1, IndSuspToStr(item.indSusp));
                   Campo(tcDat, QStringLiteral("dtDecisao"), 10, 10, 1, item.dtDecisao);
                   Campo(tcStr, QStringLiteral("indDeposito"), 1, 1, 1, SimNaoToStr(item.indDeposito));
               });
}

}  // namespace esocial
