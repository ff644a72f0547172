/*
 * Writes the call of an intermittent worker in one straight pass: identification, then
 * infoConvInterm with the code and dates, jornada and localTrab. The layout version decides a
 * single field, and the groups are written without testing their data.
 */
#include "esocial/service/naoperiodicos/S2260.h"

namespace esocial {

using namespace dfe;

void TEvtConvInterm::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento, true, true);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeVinculo(IdeVinculo, TFormaIdeVinculo::SemCategoriaObrigatorio);
    const TInfoConvInterm& i = InfoConvInterm;
    Grupo(QStringLiteral("infoConvInterm"));
    Campo(tcStr, QStringLiteral("codConv"), 1, 30, 1, i.codConv);
    Campo(tcDat, QStringLiteral("dtInicio"), 10, 10, 1, i.dtInicio);
    Campo(tcDat, QStringLiteral("dtFim"), 10, 10, 1, i.dtFim);
    // An equality test, so a layout other than 2.4.02 leaves the date out even when it is set.
    if (VersaoDF() == ve02_04_02)
        Campo(tcDat, QStringLiteral("dtPrevPgto"), 10, 10, 1, i.dtPrevPgto);
    Grupo(QStringLiteral("jornada"));
    Campo(tcStr, QStringLiteral("codHorContrat"), 1, 30, 0, i.jornada.codHorContrat);
    Campo(tcStr, QStringLiteral("dscJornada"), 1, 999, 0, i.jornada.dscJornada);
    Grupo(QStringLiteral("/jornada"));
    Grupo(QStringLiteral("localTrab"));
    Campo(tcStr, QStringLiteral("indLocal"), 1, 1, 1, i.localTrab.indLocal);
    GerarLocalTrabInterm(i.localTrab.localTrabInterm);
    Grupo(QStringLiteral("/localTrab"));
    Grupo(QStringLiteral("/infoConvInterm"));
}

}  // namespace esocial
