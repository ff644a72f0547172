#pragma once
// "Consulta de Aviso Prévio": the notices of the login company, with the
// employee's name. The answer is the employee code, ";" and the notice date
// as "dd/mm/yyyy".
#include "forms/cadastros/framework/ListaCadastro.h"

class TFrmConsAvisoPrevio : public forms::TConsultaLista<TFrmConsAvisoPrevio> {
public:
    static forms::TDefinicaoLista definicao();
};
