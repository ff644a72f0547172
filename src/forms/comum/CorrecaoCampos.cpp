/*
 * Keeps one table for the whole program, from analysis code to screen class and correction
 * callback; registering a code again replaces its entry, and corrigir runs the callback only after
 * disponivel accepts the code.
 */
#include "forms/comum/CorrecaoCampos.h"

QHash<int, TCorrecaoCampos::Entrada>& TCorrecaoCampos::tabela()
{
    static QHash<int, Entrada> t;
    return t;
}

void TCorrecaoCampos::registrar(int nCodigoAnalise, const QString& cClasseTela, TCorretorCampo corretor)
{
    tabela().insert(nCodigoAnalise, Entrada{cClasseTela, std::move(corretor)});
}

void TCorrecaoCampos::remover(int nCodigoAnalise)
{
    tabela().remove(nCodigoAnalise);
}

bool TCorrecaoCampos::disponivel(int nCodigoAnalise)
{
    const auto it = tabela().constFind(nCodigoAnalise);
    // An entry with an empty callback counts as unavailable, since calling an empty std::function
    // would throw.
    return it != tabela().constEnd() && static_cast<bool>(it->corretor);
}

QString TCorrecaoCampos::classeTela(int nCodigoAnalise)
{
    return tabela().value(nCodigoAnalise).classe;
}

std::optional<bool> TCorrecaoCampos::corrigir(int nCodigoAnalise, QWidget* pai, const TPedidoCorrecao& pedido)
{
    if (!disponivel(nCodigoAnalise))
        return std::nullopt;
    // Copy first: the screen may register or remove entries while it is open.
    const TCorretorCampo corretor = tabela().value(nCodigoAnalise).corretor;
    return corretor(pai, pedido);
}
