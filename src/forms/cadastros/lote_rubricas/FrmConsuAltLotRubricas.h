#pragma once
// The list of the stored batch-change rules ("Consulta"): column and value of
// each rule. Enter or a double click on a row answers "column;code".
#include "forms/cadastros/framework/ListaCadastro.h"

class TFrmConsuAltLotRubricas : public forms::TConsultaLista<TFrmConsuAltLotRubricas> {
public:
    static forms::TDefinicaoLista definicao();
};
