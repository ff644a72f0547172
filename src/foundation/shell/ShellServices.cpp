/*
 * Holds the single service table, built empty on first use.
 */
#include "ShellServices.h"

TServicosMenu& servicosMenu()
{
    static TServicosMenu servicos;
    return servicos;
}

