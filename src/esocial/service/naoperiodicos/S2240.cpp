/*
 * Writes the body of the exposure event: the identification of event, employer and worker, then
 * infoExpRisco with up to three stages of exposure and the people responsible. A stage appears
 * only when its condition date is above zero. Start and change share one lambda, since both derive
 * from TExpRisco, while the end has its own type and its own branch.
 */
#include "esocial/service/naoperiodicos/S2240.h"

namespace esocial {

using namespace dfe;

void TEvtExpRisco::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento, true, true);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeVinculo(IdeVinculo, TFormaIdeVinculo::SemCategoriaOpcional);

    const TinfoExpRisco& info = infoExpRisco;
    Grupo(QStringLiteral("infoExpRisco"));
    // Start and change: written only with their date, environments in full.
    const auto exposicao = [this](const TExpRisco& p, const QString& Tag, const QString& TagData) {
        // Returning before the group is opened keeps the tags paired; environments filled in
        // without a date are dropped along with it.
        if (p.dtCondicao.value() <= 0)
            return;
        Grupo(Tag);
        Campo(tcDat, TagData, 10, 10, 1, p.dtCondicao);
        GerarInfoAmb(p.InfoAmb);
        Grupo(u'/' + Tag);
    };
    exposicao(info.iniExpRisco, QStringLiteral("iniExpRisco"), QStringLiteral("dtIniCondicao"));
    exposicao(info.altExpRisco, QStringLiteral("altExpRisco"), QStringLiteral("dtAltCondicao"));
    if (info.fimExpRisco.dtFimCondicao.value() > 0) {
        Grupo(QStringLiteral("fimExpRisco"));
        Campo(tcDat, QStringLiteral("dtFimCondicao"), 10, 10, 1, info.fimExpRisco.dtFimCondicao);
        GerarInfoAmbCodigo(info.fimExpRisco.infoAmb, QStringLiteral("infoAmb"), false);
        Grupo(QStringLiteral("/fimExpRisco"));
    }
    // No date guards this list: it is handed over whichever of the three stages were written.
    GerarLista(info.respReg, QStringLiteral("respReg"), 9, QStringLiteral("Lista de Responsáveis pelo registro"),
               [this](const TRespRegItem& item) {
                   Campo(tcDat, QStringLiteral("dtIni"), 10, 10, 1, item.dtIni);
                   Campo(tcDat, QStringLiteral("dtFim"), 10, 10, 0, item.dtFim);
                   Campo(tcStr, QStringLiteral("nisResp"), 1, 11, 1, item.nisResp);
                   Campo(tcStr, QStringLiteral("nrOc"), 1, 14, 1, item.nrOc);
                   Campo(tcStr, QStringLiteral("ufOC"), 2, 2, 0, UFToStr(item.ufOC));
               });
    Grupo(QStringLiteral("/infoExpRisco"));
}

}  // namespace esocial
