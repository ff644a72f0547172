#pragma once
// Check digits of the Brazilian registration numbers (Receita Federal rules
// for CNPJ and CPF, modulo 11; PIS/NIS with weights 3,2,9,8,7,6,5,4,3,2).
#include <QString>

// Without bAceitarZero a CNPJ whose number is 0 (blank included) is invalid.
bool fValidarCNPJ(const QString& cCNPJ, bool bAceitarZero = false);
// Without bValidarZero a CPF whose number is 0 (blank included) is valid.
bool fValidarCPF(const QString& cCPF, bool bValidarZero = false);
// A PIS/NIS whose number is 0 is valid.
bool fValidarPIS(const QString& cPIS);
