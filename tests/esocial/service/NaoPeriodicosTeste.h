#pragma once
// Fillings shared by the tests of the non-periodic events: the head of the
// event, the employer and the worker's bond.
#include "esocial/events/shared/Identificacao.h"

namespace servicetest {

inline void preencherCabecalho(esocial::TIdeEvento2& ideEvento, esocial::TIdeEmpregador& ideEmpregador)
{
    ideEvento.TpAmb = esocial::taProducaoRestrita;
    ideEvento.ProcEmi = esocial::peAplicEmpregador;
    ideEvento.VerProc = QStringLiteral("1.0");
    ideEmpregador.TpInsc = esocial::tiCNPJ;
    ideEmpregador.NrInsc = QStringLiteral("11222333000181");
}

// A bond with every field, its category included (which these events never write).
inline void preencherVinculo(esocial::TIdeVinculo& v)
{
    v.cpfTrab = QStringLiteral("12345678909");
    v.nisTrab = QStringLiteral("12345678919");
    v.matricula = QStringLiteral("M-001");
    v.codCateg = 111;
}

}  // namespace servicetest
