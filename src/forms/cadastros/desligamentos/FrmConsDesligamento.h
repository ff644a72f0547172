#pragma once
// The list of the company's terminations (the termination rows of the
// payroll, with the employee's name). The answer is the employee code, ";"
// and the competence "yyyymm".
#include "forms/cadastros/framework/ListaCadastro.h"

class TFrmConsDesligamento : public forms::TConsultaLista<TFrmConsDesligamento> {
public:
    static forms::TDefinicaoLista definicao();
};
