/*
 * Holds the process-wide window pointer, unowned and null until set.
 */
#include "SessionWindow.h"

namespace {
IJanelaSessao* g_janela = nullptr;
}

IJanelaSessao* janelaSessao()
{
    return g_janela;
}

void definirJanelaSessao(IJanelaSessao* janela)
{
    g_janela = janela;
}
