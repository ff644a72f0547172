#pragma once
// Shared enumerations of the document framework, the generic code conversions
// that every enumeration-to-code table is built on, and small helpers of the
// tag writer and reader.
#include <QString>
#include <QStringView>
#include <span>

namespace dfe {

// Field types of the tag writer and reader (the order is part of the contract).
enum TpcnTipoCampo : int {
    tcStr, tcInt, tcDat, tcDatHor, tcEsp, tcDe2, tcDe3, tcDe4, tcDe10, tcHor, tcDe6,
    tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBoolStr, tcStrOrig, tcNumStr
};

enum TpcnFormatoGravacao : int { fgXML, fgTXT };

enum TpcnTipoEmissao : int {
    teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine
};

// taProducao: production; taHomologacao: restricted production (tests).
enum TpcnTipoAmbiente : int { taProducao, taHomologacao };

enum TTimeZoneModoDeteccao : int { tzSistema, tzPCN, tzManual };

using ListaCodigos = std::span<const QStringView>;

// ---- Generic code conversions ----------------------------------------------

// The code at the value's position; the empty text when the position lies
// outside the list.
QString OrdinalToStr(int t, ListaCodigos codes);
template <typename E>
QString OrdinalToStr(E t, ListaCodigos codes) { return OrdinalToStr(static_cast<int>(t), codes); }

// Position (from 0) of the first code equal to s without regard to case;
// none gives ok false and 0. Never raises.
int StrToOrdinal(bool& ok, const QString& s, ListaCodigos codes);

// The code at the position whose value equals t (the last such position
// wins); the empty text when no value equals t.
template <typename T>
QString ValorToStr(const T& t, ListaCodigos codes, std::span<const T> values)
{
    QString result;
    const std::size_t n = std::min(codes.size(), values.size());
    for (std::size_t i = 0; i < n; ++i)
        if (values[i] == t)
            result = codes[i].toString();
    return result;
}

bool codigosIguais(const QString& s, QStringView code);

// The value at the position of the code equal to s without regard to case (the
// last such code wins); no code gives ok false and the first value.
template <typename T>
T StrToValor(bool& ok, const QString& s, ListaCodigos codes, std::span<const T> values)
{
    ok = false;
    std::size_t found = 0;
    const std::size_t n = std::min(codes.size(), values.size());
    for (std::size_t i = 0; i < n; ++i)
        if (codigosIguais(s, codes[i])) {
            found = i;
            ok = true;
        }
    if (values.empty())
        return T{};
    return ok ? values[found] : values[0];
}

QString TipoEmissaoToStr(TpcnTipoEmissao t);
QString TipoAmbienteToStr(TpcnTipoAmbiente t);
TpcnTipoAmbiente StrToTipoAmbiente(bool& ok, const QString& s);

// ---- Helpers -----------------------------------------------------------------

template <typename T>
T EscolherValor(bool condicao, const T& Verdadeiro, const T& Falso) { return condicao ? Verdadeiro : Falso; }

// Decimal text of Numero padded with "0" and cut to its rightmost Tamanho characters.
QString NumeroComZeros(qint64 Numero, int Tamanho);
// Raises EConvertError for a text that is not a hexadecimal number.
qint64 HexParaInteiro(const QString& texto);
// Every two hexadecimal digits, from the start, become one character of that code.
QString HexParaTexto(const QString& texto);
bool CNPJValido(const QString& numero);
bool CPFValido(const QString& numero);
// True when the text is not empty and holds the digits 0 to 9 only.
bool ApenasDigitos(const QString& texto);
// True when TAG is one of the names of a list written "|name|name...".
bool TagNaLista(const QString& TAG, const QString& lista);
// 1-based position of SubStr in S at or after Offset; 0 when none.
int PosicaoAPartir(const QString& SubStr, const QString& S, int Offset);

}  // namespace dfe
