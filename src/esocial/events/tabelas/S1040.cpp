/*
 * Writes the key and data groups of the function table event from InfoFuncao. The overrides
 * GerarChave and GerarDados each hand over to one writer, and GerarValidade puts the validity
 * inside the key group.
 */
#include "esocial/events/tabelas/S1040.h"

using dfe::tcStr;

namespace esocial {

void TEvtTabFuncao::GerarChave() { GerarIdeFuncao(); }

void TEvtTabFuncao::GerarDados() { GerarDadosFuncao(); }

void TEvtTabFuncao::GerarIdeFuncao()
{
    const TIdeFuncao& ide = InfoFuncao.IdeFuncao;
    Grupo(QStringLiteral("ideFuncao"));
    Campo(tcStr, QStringLiteral("codFuncao"), 1, 30, 1, ide.codFuncao);
    GerarValidade(ide.iniValid, ide.fimValid);
    // The leading slash closes the group opened above, so the two calls must stay paired.
    Grupo(QStringLiteral("/ideFuncao"));
}

void TEvtTabFuncao::GerarDadosFuncao()
{
    // Written even when the builder never read it: the getter makes it.
    const TDadosFuncao& d = InfoFuncao.DadosFuncao();
    Grupo(QStringLiteral("dadosFuncao"));
    Campo(tcStr, QStringLiteral("dscFuncao"), 1, 100, 1, d.dscFuncao);
    Campo(tcStr, QStringLiteral("codCBO"), 1, 6, 1, d.codCBO);
    Grupo(QStringLiteral("/dadosFuncao"));
}

}  // namespace esocial
