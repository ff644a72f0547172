/*
 * Checks registration numbers by computing their check digits again and comparing them with the
 * ones typed. CNPJ and CPF share twoCheckDigits and differ in separators, length and highest
 * weight; PIS has one digit and its own loop. Each public function settles the number zero first,
 * because zero would otherwise satisfy the arithmetic.
 */
#include "foundation/routines/CheckDigits.h"

#include "foundation/routines/NumberRoutines.h"

#include <optional>

namespace {

// The characters of the number without the separators; nullopt when another
// character is present.
std::optional<QString> digitsOf(const QString& text, const QString& separators)
{
    QString digits;
    for (const QChar c : text) {
        if (separators.contains(c))
            continue;
        // isDigit also accepts digits of other scripts; the second test keeps only 0 to 9, which
        // the later subtraction of '0' relies on.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        digits += c;
    }
    return digits;
}

// A blank text counts as zero because the loop finds no digit to object to; a text with a foreign
// character does not.
bool isZero(const QString& text, const QString& separators)
{
    const auto digits = digitsOf(text.trimmed(), separators + QLatin1Char(' '));
    if (!digits)
        return false;
    for (const QChar c : *digits)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// Modulo-11 digit over the digits with weights 2, 3, ... from the right,
// restarting at 2 after nMaxPeso (0: never restarting).
int modulo11(const QString& digits, int maxWeight)
{
    // For "123" the sum is 3*2 + 2*3 + 1*4 = 16, the remainder 5 and the digit 6.
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits.at(i).unicode() - '0') * weight;
        ++weight;
        if (maxWeight > 0 && weight > maxWeight)
            weight = 2;
    }
    const int remainder = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    return remainder < 2 ? 0 : 11 - remainder;
}

bool twoCheckDigits(const QString& text, const QString& separators, int length, int maxWeight)
{
    const auto all = digitsOf(text, separators);
    if (!all || all->size() != length)
        return false;
    // One digit repeated ("111.111.111-11") passes modulo 11 but is no number
    // the Receita Federal issues; zero keeps the caller's own rule.
    if (all->at(0) != QLatin1Char('0') && all->count(all->at(0)) == all->size())
        return false;
    QString base = all->left(length - 2);
    const int first = modulo11(base, maxWeight);
    // The second digit is computed over the base plus the first computed digit, not the typed one.
    base += QChar('0' + first);
    const int second = modulo11(base, maxWeight);
    return all->right(2) == QString(QChar('0' + first)) + QChar('0' + second);
}

}  // namespace

bool fValidarCNPJ(const QString& cCNPJ, bool bAceitarZero)
{
    const QString text = cCNPJ.trimmed();
    const QString separators = QStringLiteral("/-.");
    // When zero is accepted, fourteen zeros pass the arithmetic, but a blank still fails on its
    // length.
    if (!bAceitarZero && isZero(text, separators))
        return false;
    return twoCheckDigits(text, separators, 14, 9);
}

bool fValidarCPF(const QString& cCPF, bool bValidarZero)
{
    const QString text = cCPF.trimmed();
    const QString separators = QStringLiteral("-.");
    if (!bValidarZero && isZero(text, separators))
        return true;
    return twoCheckDigits(text, separators, 11, 0);
}

bool fValidarPIS(const QString& cPIS)
{
    const QString value = fAplicarMascara(QStringLiteral("###########"), cPIS.trimmed(), QStringLiteral("E"));
    if (isZero(value, QString()))
        return true;
    const auto digits = digitsOf(value, QString());
    if (!digits || digits->size() != 11)
        return false;
    // These are the weights modulo11 would assign to ten digits with a maximum of 9, written from
    // left to right.
    static const int weights[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += (digits->at(i).unicode() - '0') * weights[i];
    const int remainder = sum % 11;
    const int digit = remainder < 2 ? 0 : 11 - remainder;
    return digits->at(10).unicode() - '0' == digit;
}
