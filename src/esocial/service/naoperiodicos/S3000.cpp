/*
 * Writes the body of the exclusion event: the kind and receipt of the excluded event, then the
 * worker, the period or both.
 */
#include "esocial/service/naoperiodicos/S3000.h"

namespace esocial {

using namespace dfe;

void TEvtExclusao::GerarCorpo()
{
    GerarIdeEvento(IdeEvento, true);
    GerarIdeEmpregador(IdeEmpregador);
    Grupo(QStringLiteral("infoExclusao"));
    Campo(tcStr, QStringLiteral("tpEvento"), 1, 6, 1, TipoEventoToStr(InfoExclusao.tpEvento));
    Campo(tcStr, QStringLiteral("nrRecEvt"), 1, 40, 1, InfoExclusao.nrRecEvt);
    const TTipoEvento t = InfoExclusao.tpEvento;
    // These three kinds write both groups even if perApur is empty. For other kinds a filled
    // perApur writes the period alone, and an empty one the worker alone.
    if (t == teS1200 || t == teS1202 || t == teS1210) {
        // Payroll events of a worker: the worker and the period.
        GerarIdeTrabalhador2(InfoExclusao.IdeTrabalhador, true);
        GerarIdeFolhaPagto(InfoExclusao.IdeFolhaPagto);
    } else if (!InfoExclusao.IdeFolhaPagto.perApur.isEmpty()) {
        GerarIdeFolhaPagto(InfoExclusao.IdeFolhaPagto);
    } else {
        GerarIdeTrabalhador2(InfoExclusao.IdeTrabalhador, true);
    }
    Grupo(QStringLiteral("/infoExclusao"));
}

}  // namespace esocial
