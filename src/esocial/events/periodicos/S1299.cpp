/*
 * Writes the closing of a period: the person responsible, then the six indicators inside infoFech,
 * and the period without activity when all six say no.
 */
#include "esocial/events/periodicos/S1299.h"

using dfe::tcStr;

namespace esocial {

void TEvtFechaEvPer::GerarConteudo()
{
    GerarIdeRespInfInformado(IdeRespInf);
    Grupo(QStringLiteral("infoFech"));
    const struct {
        const char* tag;
        tpSimNao valor;
    } indicadores[] = {
        {"evtRemun", InfoFech.evtRemun},           {"evtPgtos", InfoFech.evtPgtos},
        {"evtAqProd", InfoFech.evtAqProd},         {"evtComProd", InfoFech.evtComProd},
        {"evtContratAvNP", InfoFech.evtContratAvNP}, {"evtInfoComplPer", InfoFech.evtInfoComplPer},
    };
    // One indicator other than tpNao makes this false for good. With the defaults, all tpSim, it
    // ends false and compSemMovto is left out.
    bool semMovimento = true;
    for (const auto& i : indicadores) {
        Campo(tcStr, QString::fromLatin1(i.tag), 1, 1, 1, SimNaoToStr(i.valor));
        semMovimento = semMovimento && i.valor == tpNao;
    }
    if (semMovimento)
        Campo(tcStr, QStringLiteral("compSemMovto"), 1, 7, 0, InfoFech.compSemMovto);
    Grupo(QStringLiteral("/infoFech"));
}

}  // namespace esocial
