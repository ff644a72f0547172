/*
 * Writes the reinstatement event in one pass, with tpReint deciding whether a lawsuit number, an
 * amnesty law or neither follows it.
 */
#include "esocial/service/naoperiodicos/S2298.h"

namespace esocial {

using namespace dfe;

void TEvtReintegr::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento, true, true);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeVinculo(IdeVinculo, TFormaIdeVinculo::SemCategoriaObrigatorio);
    Grupo(QStringLiteral("infoReintegr"));
    Campo(tcStr, QStringLiteral("tpReint"), 1, 1, 1, TpReintToStr(InfoReintegr.tpReint));
    // The kind decides, not the data: nrLeiAnistia starts with a law already set, so it would
    // otherwise appear in each reinstatement. A lawsuit number kept under another kind isn't
    // written.
    if (InfoReintegr.tpReint == trReintegracaoDecisaoJudicial)
        Campo(tcStr, QStringLiteral("nrProcJud"), 1, 20, 0, InfoReintegr.nrProcJud);
    if (InfoReintegr.tpReint == trReintegracaoAnistiaLegal)
        Campo(tcStr, QStringLiteral("nrLeiAnistia"), 1, 13, 0, NrLeiAnistiaToStr(InfoReintegr.nrLeiAnistia));
    Campo(tcDat, QStringLiteral("dtEfetRetorno"), 10, 10, 1, InfoReintegr.dtEfetRetorno);
    Campo(tcDat, QStringLiteral("dtEfeito"), 10, 10, 1, InfoReintegr.dtEfeito);
    Campo(tcStr, QStringLiteral("indPagtoJuizo"), 1, 1, 1, SimNaoToStr(InfoReintegr.indPagtoJuizo));
    Grupo(QStringLiteral("/infoReintegr"));
}

}  // namespace esocial
