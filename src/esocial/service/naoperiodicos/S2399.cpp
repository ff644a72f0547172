/*
 * Writes the body of the event: identification first, then the end date and reason, the amounts
 * paid and the quarantine inside one infoTSVTermino group.
 */
#include "esocial/service/naoperiodicos/S2399.h"

namespace esocial {

void TEvtTSVTermino::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeTrabSemVinculo(IdeTrabSemVInc);
    const s2399::TInfoTSVTermino& t = InfoTSVTermino;
    const s2399::TVerbasRescS2399& v = t.verbasResc;
    Grupo(QStringLiteral("infoTSVTermino"));
    Campo(dfe::tcDat, QStringLiteral("dtTerm"), 10, 10, 1, t.dtTerm);
    Campo(dfe::tcStr, QStringLiteral("mtvDesligTSV"), 1, 2, 0, t.mtvDesligTSV);
    const TProcJudTrabCollection* proc = v.procJudTrabExistente();
    // The lawsuit collection may be null, so it is tested before Count(). One statement or one
    // lawsuit is enough to write the amounts.
    if (v.dmDev.Count() > 0 || (proc && proc->Count() > 0))
        GerarVerbasResc(
            v, v.dmDev, [this](const s2399::TDmDevCollectionItem& d) { GerarIdeEstabLot(d.ideEstabLot); },
            [] {});
    GerarQuarentena(t.quarentena);
    Grupo(QStringLiteral("/infoTSVTermino"));
}

}  // namespace esocial
