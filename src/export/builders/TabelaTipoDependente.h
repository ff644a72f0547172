#pragma once
// The payroll's kinds of dependant and the layout codes they are written as.
// The health plans of a remuneration and of a termination, and the
// dependants of the end of a worker without bond, all take them from here.
#include "export/builders/TabelaCodigos.h"

namespace construtores {

inline const TabelaCodigos& fTabelaTipoDependente()
{
    static const TabelaCodigos tabela{{1, "01"}, {2, "02"},  {3, "03"},  {4, "04"},  {6, "06"}, {7, "07"},
                                      {9, "09"}, {10, "10"}, {11, "11"}, {12, "12"}, {99, "99"}};
    return tabela;
}

}  // namespace construtores
