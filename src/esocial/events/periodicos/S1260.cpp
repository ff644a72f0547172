/*
 * Writes the body of the rural production event for one establishment: its kinds of sale, and
 * under each kind first the buyers and then the lawsuits. The data comes from InfoComProd and goes
 * out in call order, so the nesting of the lambdas is the nesting of the tags and moving a call
 * moves its tag. A name passed to Grupo with a leading slash closes the group of that name.
 */
#include "esocial/events/periodicos/S1260.h"

using dfe::tcDe2;
using dfe::tcStr;

namespace esocial {

void TEvtComProd::GerarConteudo()
{
    // Bound by reference because the establishment holds a TColecao, whose copy constructor is
    // deleted.
    const TIdeEstabel& estab = InfoComProd.IdeEstabel;
    Grupo(QStringLiteral("infoComProd"));
    Grupo(QStringLiteral("ideEstabel"));
    Campo(tcStr, QStringLiteral("nrInscEstabRural"), 1, 15, 1, estab.nrInscEstabRural);
    GerarLista(estab.TpComerc, QStringLiteral("tpComerc"), 4, QStringLiteral("Lista de Tipos de Comercialização"),
               [this](const TTpComercItem& tipo) {
                   Campo(tcStr, QStringLiteral("indComerc"), 1, 1, 1, IndComercToStr(tipo.indComerc));
                   Campo(tcDe2, QStringLiteral("vrTotCom"), 1, 14, 1, tipo.vrTotCom);
                   GerarLista(tipo.IdeAdquir, QStringLiteral("ideAdquir"), 9999, QStringLiteral("Lista de Adquirentes"),
                              [this](const TIdeAdquirItem& adq) {
                                  Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(adq.tpInsc));
                                  Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, adq.nrInsc);
                                  Campo(tcDe2, QStringLiteral("vrComerc"), 1, 14, 1, adq.vrComerc);
                                  // The result is nullptr when nobody has called nfs() on this
                                  // buyer, and the invoices are then left out.
                                  if (const TNfsColecao* nfs = adq.nfsExistente())
                                      GerarNfs(*nfs, 999);
                              });
                   GerarLista(tipo.InfoProcJud, QStringLiteral("infoProcJud"), 10,
                              QStringLiteral("Lista de Processos Judiciais"), [this](const TInfoProcJudItem& proc) {
                                  Campo(tcStr, QStringLiteral("tpProc"), 1, 1, 1, TpProcToStr(proc.tpProc));
                                  Campo(tcStr, QStringLiteral("nrProc"), 1, 20, 1, proc.nrProcJud);
                                  Campo(tcStr, QStringLiteral("codSusp"), 1, 14, 1, QString::number(proc.codSusp));
                                  // The three suspended values are optional (occurrence 0), while
                                  // the process fields above them are required.
                                  Campo(tcDe2, QStringLiteral("vrCPSusp"), 1, 14, 0, proc.vrCPSusp);
                                  Campo(tcDe2, QStringLiteral("vrRatSusp"), 1, 14, 0, proc.vrRatSusp);
                                  Campo(tcDe2, QStringLiteral("vrSenarSusp"), 1, 14, 0, proc.vrSenarSusp);
                              });
               });
    Grupo(QStringLiteral("/ideEstabel"));
    Grupo(QStringLiteral("/infoComProd"));
}

}  // namespace esocial
