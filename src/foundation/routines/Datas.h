#pragma once
// Date routines on dates written as text ("dd/mm/yyyy", "mm/yyyy", "dd/mm").
#include <QString>

// Valid "dd/mm/yyyy" (a two-digit year is allowed; the separators are not
// examined); a blank text is valid when bAceitarVazio.
bool fDataValida(const QString& cData, bool bAceitarVazio = false);
bool fMesAnoValido(const QString& cData);
bool fDiaMesValido(const QString& cData);
// cData rewritten in the order and separators of cMascara, the year completed
// to the mask's number of year digits; empty when cData is blank.
QString fFormatarData(const QString& cMascara, const QString& cData);
// The limit of the two-digit-year window (4 digits): setting
// "International/TwoDigitYearMax", 2029 when missing or not a 4-digit year.
QString fAnoMaximoDoisDigitos();
// Four-digit year of a two-digit year under the window.
QString fAnoQuatroDigitos(const QString& cAnoDoisDigitos);
// Month name of the number in cMes; empty when blank or out of range; a text
// that is not a number raises EConvertError.
QString fMesPorExtenso(const QString& cMes);
// The database's date literal of a "dd/mm/yyyy" date ("/" becomes "."), in
// single quotes when bAspas. Anything but digits and "/" in the shape of a
// date raises EConvertError, so the literal can never carry other text.
QString fDataSQL(const QString& cData, bool bAspas);
// Only the digits; when nTamanho > 0, zero-padded on the left or cut to nTamanho.
QString fSomenteDigitos(const QString& cTexto, int nTamanho = 0);
// Blanks prepended up to nTamanho, or the first nTamanho characters when longer.
QString fCompletarEsquerda(const QString& cTexto, int nTamanho);

inline constexpr const char* ChaveAnoMaximoDoisDigitos = "International/TwoDigitYearMax";
