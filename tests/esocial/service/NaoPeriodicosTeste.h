#pragma once
// Fillings shared by the tests of the non-periodic events: the head of the
// event, the employer and the worker's bond.
#include "esocial/events/shared/Identificacao.h"
#include "esocial/events/shared/Trabalhador.h"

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

// An address in Brazil with every field.
inline void preencherEnderecoBrasil(esocial::TBrasil& b)
{
    b.TpLograd = QStringLiteral("R");
    b.DscLograd = QStringLiteral("Rua das Flores");
    b.NrLograd = QStringLiteral("10");
    b.Complemento = QStringLiteral("Sala 2");
    b.Bairro = QStringLiteral("Centro");
    b.Cep = QStringLiteral("01001000");
    b.CodMunic = 3550308;
    b.UF = esocial::ufSP;
}

}  // namespace servicetest
