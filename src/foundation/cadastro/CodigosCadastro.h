#pragma once
// Code lists of the registration screens with their display texts.
#include <QString>
#include <QStringList>

// Education level of index 1..11 (" 1-Analfabeto" .. "12-Doutorado completo";
// there is no code 10); empty for any other index.
QString fGrauInstrucao(int nIndice);
// The payroll type whose first two characters, as a number, equal nTipo,
// padded with blanks to 28 characters; empty when none.
QString fTipoFolha(int nTipo);
// The five pay-item attributes the batch change can set, numbered 1 to 5.
QStringList fAtributosRubrica();
// bRetornaIndice: the number (1..5, as text) of the title equal to cValor;
// otherwise the title of number cValor. Empty when none.
QString fAtributoRubrica(const QString& cValor, bool bRetornaIndice);
// Lines "code - text" of attribute nTipo (1 nature, 2 social security, 3 FGTS,
// 4 income tax, 5 union contribution); empty for any other number.
QStringList fCodigosAtributoRubrica(int nTipo);
// The first line of list nTipo whose code, read as a number and written back
// ("00" becomes "0"), equals cCodigo in upper case; empty when none.
QString fDescricaoCodigoRubrica(int nTipo, const QString& cCodigo);
// The coded lines "code - text" of the pay-items screen's incidence lists
// (1 social security, 2 income tax, 3 FGTS, 4 union contribution), in the
// codes of the eSocial layout; empty for any other number.
QStringList fIncidenciasTelaRubrica(int nTipo);
