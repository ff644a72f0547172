/*
 * Writes the insalPeric and aposentEsp groups, each from a start, a change and an end period.
 * GerarCorpo picks the tag names and GerarPeriodo does the writing, reading the date from the one
 * field that the six period types inherit. Both outer groups are opened and closed even when none
 * of their periods has a date.
 */
#include "esocial/service/naoperiodicos/S2241.h"

namespace esocial {

using namespace dfe;

void TEvtInsApo::GerarPeriodo(const TInsPerApo& pPeriodo, const QString& Tag, const QString& TagData,
                              const QString& TagLista, bool ComFatRisco)
{
    // The test comes before the opening tag, so an undated period adds nothing, not even its
    // environments.
    if (pPeriodo.FDtCondicao.value() <= 0)
        return;
    Grupo(Tag);
    Campo(tcDat, TagData, 10, 10, 1, pPeriodo.FDtCondicao);
    GerarInfoAmbCodigo(pPeriodo.InfoAmb, TagLista, ComFatRisco);
    Grupo(u'/' + Tag);
}

void TEvtInsApo::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento, true, true);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeVinculo(IdeVinculo, TFormaIdeVinculo::SemCategoriaOpcional);

    // Date tags go by stage and not by group: iniInsalPeric and iniAposentEsp both write
    // dtIniCondicao.
    const QString ini = QStringLiteral("dtIniCondicao");
    const QString alt = QStringLiteral("dtAltCondicao");
    const QString fim = QStringLiteral("dtFimCondicao");
    const QString infoAmb = QStringLiteral("infoAmb");
    // The change periods name their environments with a lower-case a.
    const QString infoamb = QStringLiteral("infoamb");

    Grupo(QStringLiteral("insalPeric"));
    GerarPeriodo(InsalPeric.iniInsalPeric, QStringLiteral("iniInsalPeric"), ini, infoAmb, true);
    GerarPeriodo(InsalPeric.altInsalPeric, QStringLiteral("altInsalPeric"), alt, infoamb, true);
    GerarPeriodo(InsalPeric.fimInsalPeric, QStringLiteral("fimInsalPeric"), fim, infoAmb, false);
    Grupo(QStringLiteral("/insalPeric"));

    Grupo(QStringLiteral("aposentEsp"));
    GerarPeriodo(AposentEsp.iniAposentEsp, QStringLiteral("iniAposentEsp"), ini, infoAmb, true);
    GerarPeriodo(AposentEsp.altAposentEsp, QStringLiteral("altAposentEsp"), alt, infoamb, true);
    GerarPeriodo(AposentEsp.fimAposentEsp, QStringLiteral("fimAposentEsp"), fim, infoAmb, false);
    Grupo(QStringLiteral("/aposentEsp"));
}

}  // namespace esocial
