/*
 * Fixes the order in which a table event is written and read, leaving the content to the hooks of
 * the derived event. Writing and reading branch on ModoLancamento in the same way, so LerIni has
 * to set it before any hook runs.
 */
#include "esocial/events/tabelas/EventoTabela.h"

#include "esocial/events/ini/LeituraIni.h"

namespace esocial {

void TeSocialEventoTabela::GerarCorpo()
{
    GerarIdeEvento(ideEvento);
    GerarIdeEmpregador(ideEmpregador);

    // Kept in a local so that the opening and closing tags come from the same text.
    const QString tagInfo = TagInfo();
    Grupo(tagInfo);
    GerarInicioOperacao(ModoLancamento);
    GerarChave();
    if (ModoLancamento != mlExclusao) {
        GerarDados();
        if (ModoLancamento == mlAlteracao)
            if (const TIdePeriodo* nova = NovaValidade())
                GerarIdePeriodo(*nova, QStringLiteral("novaValidade"));
    }
    GerarFimOperacao(ModoLancamento);
    Grupo(u'/' + tagInfo);
}

void TeSocialEventoTabela::GerarValidade(const QString& iniValid, const QString& fimValid)
{
    // Exactly seven characters, the length of a competence such as "2024-01".
    Campo(dfe::tcStr, QStringLiteral("iniValid"), 7, 7, 1, iniValid);
    Campo(dfe::tcStr, QStringLiteral("fimValid"), 7, 7, 0, fimValid);
}

void TeSocialEventoTabela::LerIni(const TLeitorIni& Ini)
{
    LerIniEvento(Ini);
    const QString modo = Ini.Texto(TipoEventoToTag(TipoEvento()), QStringLiteral("ModoLancamento"),
                                   QStringLiteral("inclusao"));
    // The comparison is case-sensitive: "Alteracao" would count as an inclusion.
    ModoLancamento = modo == QStringLiteral("alteracao")  ? mlAlteracao
                     : modo == QStringLiteral("exclusao") ? mlExclusao
                                                          : mlInclusao;
    ini::LerIdeEvento(Ini, ideEvento);
    ini::LerIdeEmpregador(Ini, ideEmpregador, Owner());
    LerIniChave(Ini);
    // An exclusion stops after the key, so data fields keep whatever they held before the call.
    if (ModoLancamento == mlExclusao)
        return;
    LerIniDados(Ini);
    if (ModoLancamento == mlAlteracao)
        ini::LerIdePeriodo(Ini, QStringLiteral("novaValidade"), NovaValidadeIni());
}

}  // namespace esocial
