#include "forms/comum/AvisosCampos.h"

#include <utility>

namespace {
TAvisosCampos& instalado()
{
    static TAvisosCampos a;
    return a;
}
} // namespace

TAvisosCampos pInstalarAvisosCampos(TAvisosCampos avisos)
{
    return std::exchange(instalado(), std::move(avisos));
}

void fMostrarAvisosCamposeSocial(int nTabela, int nEvento, int nEmpresa, int nItem)
{
    // Copy: the box may be modal and a test may swap the implementation meanwhile.
    const TAvisosCampos avisos = instalado();
    if (avisos)
        avisos(nTabela, nEvento, nEmpresa, nItem);
}
