#include "esocial/events/tabelas/EventoTabela.h"

namespace esocial {

void TeSocialEventoTabela::GerarCorpo()
{
    GerarIdeEvento(ideEvento);
    GerarIdeEmpregador(ideEmpregador);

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
    Campo(dfe::tcStr, QStringLiteral("iniValid"), 7, 7, 1, iniValid);
    Campo(dfe::tcStr, QStringLiteral("fimValid"), 7, 7, 0, fimValid);
}

}  // namespace esocial
