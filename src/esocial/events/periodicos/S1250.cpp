/*
 * Writes the body of the S-1250 event from InfoAquisProd, going down from the buying establishment
 * to the kinds of acquisition, the producers of each kind, and each producer's invoices and
 * lawsuits. GerarConteudo handles the two outer levels and GerarIdeProdutor the rest. The totals
 * and values are written as they were filled in; nothing is added up or compared between levels.
 */
#include "esocial/events/periodicos/S1250.h"

using dfe::tcDe2;
using dfe::tcStr;

namespace esocial {

void TEvtAqProd::GerarConteudo()
{
    const TIdeEstabAdquir& estab = InfoAquisProd.IdeEstabAdquir;
    // The event has a single establishment, so both groups are opened once by hand and must be
    // closed in reverse order after the list.
    Grupo(QStringLiteral("infoAquisProd"));
    Grupo(QStringLiteral("ideEstabAdquir"));
    Campo(tcStr, QStringLiteral("tpInscAdq"), 1, 1, 1, TpInscToStr(estab.tpInscAdq));
    Campo(tcStr, QStringLiteral("nrInscAdq"), 1, 15, 1, estab.nrInscAdq);
    // With three kinds of acquisition and 9999 producers in each, an event has room for 29997
    // producer entries.
    GerarLista(estab.TpAquis, QStringLiteral("tpAquis"), 3, QStringLiteral("Lista de Tipos de Aquisição"),
               [this](const TTpAquisItem& item) {
                   Campo(tcStr, QStringLiteral("indAquis"), 1, 1, 1, IdAquisToStr(item.indAquis));
                   Campo(tcDe2, QStringLiteral("vlrTotAquis"), 1, 14, 1, item.vlrTotAquis);
                   GerarIdeProdutor(item.IdeProdutor);
               });
    Grupo(QStringLiteral("/ideEstabAdquir"));
    Grupo(QStringLiteral("/infoAquisProd"));
}

void TEvtAqProd::GerarIdeProdutor(const TIdeProdutorColecao& pLista)
{
    // The list is called once per kind of acquisition, so a producer who sold under two kinds
    // appears in both, with separate values.
    GerarLista(pLista, QStringLiteral("ideProdutor"), 9999, QStringLiteral("Lista de Produtores"),
               [this](const TIdeProdutorItem& item) {
                   Campo(tcStr, QStringLiteral("tpInscProd"), 1, 1, 1, TpInscToStr(item.tpInscProd));
                   Campo(tcStr, QStringLiteral("nrInscProd"), 1, 14, 1, item.nrInscProd);
                   Campo(tcDe2, QStringLiteral("vlrBruto"), 1, 14, 1, item.vlrBruto);
                   Campo(tcDe2, QStringLiteral("vrCPDescPR"), 1, 14, 1, item.vrCPDescPR);
                   Campo(tcDe2, QStringLiteral("vrRatDescPR"), 1, 14, 1, item.vrRatDescPR);
                   Campo(tcDe2, QStringLiteral("vrSenarDesc"), 1, 14, 1, item.vrSenarDesc);
                   // Invoices go between the producer's values and the lawsuits; the order of
                   // these calls is the order of the groups in the output.
                   GerarNfs(item.Nfs);
                   // This event's lawsuit: the number, the suspension and the values not withheld.
                   GerarLista(item.InfoProcJud, QStringLiteral("infoProcJud"), 10,
                              QStringLiteral("Lista de Processos Judiciais"), [this](const TInfoProcJudItem& proc) {
                                  Campo(tcStr, QStringLiteral("nrProcJud"), 1, 20, 1, proc.nrProcJud);
                                  // The suspension code is held as a number but written as text.
                                  // QString::number adds no padding, so 25 gives "25" and 0 gives
                                  // "0", not an empty field.
                                  Campo(tcStr, QStringLiteral("codSusp"), 1, 14, 1, QString::number(proc.codSusp));
                                  Campo(tcDe2, QStringLiteral("vrCPNRet"), 1, 14, 1, proc.vrCPNRet);
                                  Campo(tcDe2, QStringLiteral("vrRatNRet"), 1, 14, 1, proc.vrRatNRet);
                                  Campo(tcDe2, QStringLiteral("vrSenarNRet"), 1, 14, 1, proc.vrSenarNRet);
                              });
               });
}

}  // namespace esocial
