#pragma once
// Number, mask and hour routines shared by the whole program.
#include "platform/TDateTime.h"

#include <QString>
#include <QVariant>

#include <optional>

// The number written in the text ("." as decimal separator); 0 for a text that is not a number.
double fValorNumerico(const QString& cTexto);
// A whole number written with the digits 0-9 only (blanks around it allowed),
// from 0 to nMaximo; nothing for a sign, any other character, an empty text or
// a number past nMaximo. The codes of the government's answers are read so.
std::optional<qint64> fInteiroSemSinal(const QString& cTexto, qint64 nMaximo);
// Only the characters 0-9; when nTamanho > 0, zero-padded on the left to nTamanho
// or cut to its first nTamanho characters.
QString fSomenteNumeros(const QString& cTexto, int nTamanho = 0);
// An integer (a double rounded to the nearest integer) or a text reduced to its
// digits, written with at least nTamanho digits and cut to its first nTamanho
// characters; empty for any other kind of value.
QString fFormatarNumero(const QVariant& vValor, int nTamanho);
// Rounded half away from zero (or truncated) to nCasas decimals, through the
// value's 15-digit decimal text.
double fAjustarDecimais(double nValor, int nCasas, bool bTruncar = false);
// The value written into the "#" places of the mask; cLado "E" pads a short
// value with zeros on the right, "D" on the left.
QString fAplicarMascara(const QString& cMascara, const QString& cValor, const QString& cLado = QStringLiteral("E"),
                        bool bMesmoVazio = false, bool bSemPreencher = false);
// "hh:mm" of a typed hour ("930" gives "93:00", "9" gives "09:00", blank "00:00").
QString fFormatarHora(const QString& cHora);
// Minutes up to 59, hours up to 24 (24 only with 00 minutes).
bool fHoraValida(const QString& cHora);
// Whole months between two dates (see the two rules of bRegraCompleta).
int fMesesEntreDatas(bool bRegraCompleta, TDateTime dInicial, TDateTime dFinal);
