/*
 * Keeps one list of worker category codes and renders it as a parenthesised, comma-separated text,
 * so the numeric form and the SQL form always hold the same codes.
 */
#include "panel/codes/PCDados.h"

#include <QStringList>

namespace panel {

const std::vector<int>& TTelaDeFuncionario::categoriasTrabSemVinculo()
{
    // Built on the first call and shared by reference afterwards.
    static const std::vector<int> categorias = {201, 202, 305, 308, 401, 410, 701, 711, 712, 721, 722, 723, 731,
                                                734, 738, 741, 751, 761, 771, 781, 901, 902, 903, 904, 905};
    return categorias;
}

QString TTelaDeFuncionario::getCategoriasTrabSemVinculo()
{
    QStringList codigos;
    for (int categoria : categoriasTrabSemVinculo())
        codigos << QString::number(categoria);
    return QStringLiteral("(") + codigos.join(u',') + QStringLiteral(")");
}

}  // namespace panel
