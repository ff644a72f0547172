#pragma once
// The list of the company's terminations (the termination rows of the
// payroll, with the employee's name). The answer is the employee code, ";"
// and the competence "yyyymm".
#include "forms/cadastros/framework/ListaCadastro.h"

class TFrmConsDesligamento {
public:
    static forms::TDefinicaoLista definicao();
    // Shows the list modally; empty when closed without a choice.
    static std::optional<QString> Consulta() { return forms::TListaCadastro::fExecutar(definicao()); }
};
