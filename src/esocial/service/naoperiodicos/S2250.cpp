/*
 * Writes the notice event by letting two dates decide its content: dtAvPrv brings in detAvPrevio
 * and dtCancAvPrv brings in cancAvPrevio. Neither test looks at the other, and infoAvPrevio is
 * opened and closed around them in any case.
 */
#include "esocial/service/naoperiodicos/S2250.h"

using dfe::tcDat;
using dfe::tcStr;

namespace esocial {

void TEvtAvPrevio::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeVinculo(IdeVinculo, TFormaIdeVinculo::SemCategoriaObrigatorio);
    const TDetAvPrevio& d = InfoAvPrevio.DetAvPrevio;
    const TCancAvPrevio& c = InfoAvPrevio.CancAvPrevio;
    Grupo(QStringLiteral("infoAvPrevio"));
    // tpAvPrevio starts with a valid kind, so it can't tell a filled-in notice from an untouched
    // one; the date can. The same holds for mtvCancAvPrevio below.
    if (DataDefinida(d.dtAvPrv)) {
        Grupo(QStringLiteral("detAvPrevio"));
        Campo(tcDat, QStringLiteral("dtAvPrv"), 10, 10, 1, d.dtAvPrv);
        Campo(tcDat, QStringLiteral("dtPrevDeslig"), 10, 10, 1, d.dtPrevDeslig);
        Campo(tcStr, QStringLiteral("tpAvPrevio"), 1, 1, 1, TpAvPrevioToStr(d.tpAvPrevio));
        Campo(tcStr, QStringLiteral("observacao"), 1, 255, 0, d.observacao);
        Grupo(QStringLiteral("/detAvPrevio"));
    }
    if (DataDefinida(c.dtCancAvPrv)) {
        Grupo(QStringLiteral("cancAvPrevio"));
        Campo(tcDat, QStringLiteral("dtCancAvPrv"), 10, 10, 1, c.dtCancAvPrv);
        Campo(tcStr, QStringLiteral("observacao"), 1, 255, 0, c.observacao);
        Campo(tcStr, QStringLiteral("mtvCancAvPrevio"), 1, 1, 1, MtvCancAvPrevioToStr(c.mtvCancAvPrevio));
        Grupo(QStringLiteral("/cancAvPrevio"));
    }
    Grupo(QStringLiteral("/infoAvPrevio"));
}

}  // namespace esocial
