/*
 * Converts between the framework's values and their text forms, and checks the digits of
 * registration numbers. The enumeration functions look up parallel tables of codes and values
 * through the templates in the header. Nothing here keeps state between calls, but failure is
 * reported in different ways: lookups by text clear ok, the validity tests return false, and the
 * hexadecimal readers throw EConvertError.
 */
#include "dfe/util/Conversao.h"

#include "dfe/util/ErroConversao.h"

#include <array>

namespace dfe {

namespace {

// Paired by position with kTipoEmissaoValores: teOffLine, at position 8, is written "9". An entry
// inserted in one table alone would shift every later pair.
constexpr std::array<QStringView, 9> kTipoEmissao = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
constexpr std::array<QStringView, 2> kTipoAmbiente = {u"1", u"2"};
constexpr std::array<TpcnTipoEmissao, 9> kTipoEmissaoValores = {
    teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine};
constexpr std::array<TpcnTipoAmbiente, 2> kTipoAmbienteValores = {taProducao, taHomologacao};

// The digits of a registration number written with or without its mask.
QString digitosDoNumero(const QString& numero, bool& ok)
{
    QString d;
    ok = true;
    for (QChar c : numero) {
        // Mask characters are dropped wherever they stand, so their position is not checked.
        // Another character clears ok but the digits go on being collected, so callers must test
        // ok before using them.
        if (c >= u'0' && c <= u'9')
            d += c;
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            ok = false;
    }
    return d;
}

int digitoModulo11(const QString& digits, int count, const int* weights)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += (digits.at(i).unicode() - u'0') * weights[i];
    int r = sum % 11;
    // A sum of 162 leaves 8 and gives 3. Remainders 0 and 1 would give 11 and 10, which are not
    // single digits, so they become 0.
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool codigosIguais(const QString& s, QStringView code)
{
    return QStringView(s).compare(code, Qt::CaseInsensitive) == 0;
}

QString OrdinalToStr(int t, ListaCodigos codes)
{
    // The sign is tested before the cast, which would turn a negative value into a huge index.
    if (t < 0 || static_cast<std::size_t>(t) >= codes.size())
        return QString();
    return codes[static_cast<std::size_t>(t)].toString();
}

int StrToOrdinal(bool& ok, const QString& s, ListaCodigos codes)
{
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codigosIguais(s, codes[i])) {
            ok = true;
            return static_cast<int>(i);
        }
    ok = false;
    // 0 is also a valid position, so only ok tells a failure from a match on the first code.
    return 0;
}

QString TipoEmissaoToStr(TpcnTipoEmissao t)
{
    return ValorToStr(t, kTipoEmissao, std::span<const TpcnTipoEmissao>(kTipoEmissaoValores));
}

QString TipoAmbienteToStr(TpcnTipoAmbiente t)
{
    return ValorToStr(t, kTipoAmbiente, std::span<const TpcnTipoAmbiente>(kTipoAmbienteValores));
}

TpcnTipoAmbiente StrToTipoAmbiente(bool& ok, const QString& s)
{
    return StrToValor(ok, s, kTipoAmbiente, std::span<const TpcnTipoAmbiente>(kTipoAmbienteValores));
}

QString NumeroComZeros(qint64 Numero, int Tamanho)
{
    if (Tamanho <= 0)
        return QString();
    // 42 in 5 places is cut from "0000042" to "00042"; 123456 in 5 places loses its leading digit
    // and gives "23456".
    const QString text = QString(Tamanho, u'0') + QString::number(Numero);
    return text.right(Tamanho);
}

qint64 HexParaInteiro(const QString& texto)
{
    bool ok = false;
    const QString t = texto.trimmed();
    qint64 v = t.isEmpty() ? 0 : t.toLongLong(&ok, 16);
    // ok is still false for a blank text, so that throws as well. Signs are refused here because
    // toLongLong accepts them.
    if (!ok || t.startsWith(u'-') || t.startsWith(u'+'))
        throw EConvertError(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(texto));
    return v;
}

QString HexParaTexto(const QString& texto)
{
    QString result;
    // "4142" gives "AB". One pair that cannot be read throws, and no partial text is returned.
    for (qsizetype i = 0; i < texto.size(); i += 2)
        result += QChar(static_cast<char16_t>(HexParaInteiro(texto.mid(i, 2))));
    return result;
}

bool CNPJValido(const QString& numero)
{
    bool ok = false;
    const QString d = digitosDoNumero(numero, ok);
    if (!ok || d.size() != 14)
        return false;
    static const int w1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // The second check digit is computed over 13 digits, the first check digit included. The
    // length test above makes positions 12 and 13 valid.
    return digitoModulo11(d, 12, w1) == d.at(12).unicode() - u'0'
        && digitoModulo11(d, 13, w2) == d.at(13).unicode() - u'0';
}

bool CPFValido(const QString& numero)
{
    bool ok = false;
    const QString d = digitosDoNumero(numero, ok);
    if (!ok || d.size() != 11)
        return false;
    static const int w1[9] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[10] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    // Same scheme as CNPJValido, over 9 and then 10 digits with weights falling to 2.
    return digitoModulo11(d, 9, w1) == d.at(9).unicode() - u'0'
        && digitoModulo11(d, 10, w2) == d.at(10).unicode() - u'0';
}

bool ApenasDigitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool TagNaLista(const QString& TAG, const QString& lista)
{
    const QString alvo = u'|' + TAG;
    QString resto = lista;
    while (!resto.isEmpty()) {
        // Each round starts at a bar and drops it; mid(fim) keeps the next bar for the next round.
        // The list must therefore begin with one: "|a|b" yields "a", then "b".
        resto.remove(0, 1);
        qsizetype fim = resto.indexOf(u'|');
        const QString nome = fim < 0 ? resto : resto.left(fim);
        if (!nome.isEmpty() && alvo.contains(u'|' + nome))
            return true;
        resto = fim < 0 ? QString() : resto.mid(fim);
    }
    return false;
}

int PosicaoAPartir(const QString& SubStr, const QString& S, int Offset)
{
    if (Offset < 1)
        Offset = 1;
    // Shifts to Qt's 0-based positions and back: "b" in "abcb" from 3 is searched from index 2,
    // found at 3 and returned as 4.
    qsizetype p = S.indexOf(SubStr, Offset - 1);
    return p < 0 ? 0 : static_cast<int>(p) + 1;
}

}  // namespace dfe
