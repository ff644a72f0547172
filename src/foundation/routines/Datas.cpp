/*
 * Validates, completes and rewrites dates held as text. The validators cut day, month and year at
 * fixed positions and share one day-of-month rule, while fFormatarData splits at the separators
 * and so accepts parts of any length. Two-digit years go through a window whose upper limit comes
 * from the settings, read again at each call.
 */
#include "foundation/routines/Datas.h"

#include "foundation/routines/ConvertError.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "platform/Settings.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isLeap(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

// The year matters only for 29 February, and alwaysAcceptFeb29 removes even that use, for dates
// that carry no year. A month outside 1 to 12 falls to the default and is refused.
bool dayOfMonthValid(int day, int month, int year, bool alwaysAcceptFeb29)
{
    if (day < 1 || day > 31)
        return false;
    switch (month) {
    case 4: case 6: case 9: case 11:
        return day <= 30;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return true;
    case 2:
        if (day < 29)
            return true;
        return day == 29 && (alwaysAcceptFeb29 || isLeap(year));
    default:
        return false;
    }
}

}  // namespace

QString fSomenteDigitos(const QString& cTexto, int nTamanho)
{
    return fSomenteNumeros(cTexto, nTamanho);
}

QString fCompletarEsquerda(const QString& cTexto, int nTamanho)
{
    return fPreencherEsquerda(cTexto, nTamanho);
}

bool fDataValida(const QString& cData, bool bAceitarVazio)
{
    if (bAceitarVazio && cData.trimmed().isEmpty())
        return true;
    // Positions are fixed, so day and month need their leading zero: in "5/03/2024" the first two
    // characters hold a single digit and the date is refused.
    const QString d = fSomenteDigitos(cData.mid(0, 2));
    const QString m = fSomenteDigitos(cData.mid(3, 2));
    const QString y = fSomenteDigitos(cData.mid(6, 4));
    if (d.size() != 2 || m.size() != 2 || y.size() < 2)
        return false;
    // A two-digit year is tested as it stands, without the window: 24 is divisible by 4, so
    // "29/02/24" is valid.
    return dayOfMonthValid(d.toInt(), m.toInt(), y.toInt(), false);
}

bool fMesAnoValido(const QString& cData)
{
    const QString m = fSomenteDigitos(cData.mid(0, 2));
    const QString y = fSomenteDigitos(cData.mid(3, 4));
    if (m.size() != 2 || y.size() < 2)
        return false;
    return m.toInt() >= 1 && m.toInt() <= 12;
}

bool fDiaMesValido(const QString& cData)
{
    const QString d = fSomenteDigitos(cData.mid(0, 2));
    const QString m = fSomenteDigitos(cData.mid(3, 2));
    if (d.size() != 2 || m.size() != 2)
        return false;
    // The year 0 is only a filler; the last argument makes 29/02 valid.
    return dayOfMonthValid(d.toInt(), m.toInt(), 0, true);
}

QString fAnoMaximoDoisDigitos()
{
    const QString value = plat::Settings::read(QString::fromLatin1(ChaveAnoMaximoDoisDigitos)).trimmed();
    // Anchored, so the setting must be four digits and nothing else; "29" or "20290" falls back to
    // 2029.
    static const QRegularExpression fourDigits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}")));
    return fourDigits.match(value).hasMatch() ? value : QStringLiteral("2029");
}

QString fAnoQuatroDigitos(const QString& cAnoDoisDigitos)
{
    const QString limit = fAnoMaximoDoisDigitos();
    const int yy = cAnoDoisDigitos.toInt();
    // With the limit 2029, year 29 stays in century 20 and gives 2029, while 30 is above the limit
    // and gives 1930.
    int century = limit.left(2).toInt();
    if (limit.right(2).toInt() < yy)
        century -= 1;
    // Padding comes before the cut, so "5" becomes "05" and the result keeps four digits.
    return QString::number(century) + cAnoDoisDigitos.rightJustified(2, QLatin1Char('0')).right(2);
}

QString fFormatarData(const QString& cMascara, const QString& cData)
{
    if (cData.trimmed().isEmpty())
        return {};
    static const QRegularExpression separator(QStringLiteral("[-/]"));
    const QStringList parts = cData.split(separator);
    const QString day = parts.first();
    // Counted from the end, so in "07/2024" the month is still "07"; the day then takes the first
    // part as well, which shows only if the mask has a "d".
    const QString month = parts.size() >= 2 ? parts.at(parts.size() - 2) : parts.first();
    QString year = parts.last();

    QStringList maskSeparators;
    for (const QChar c : cMascara)
        if (c == QLatin1Char('-') || c == QLatin1Char('/'))
            maskSeparators << QString(c);

    const qsizetype yearDigits = cMascara.count(QLatin1Char('y'), Qt::CaseInsensitive);
    if (yearDigits == 0 || yearDigits == 4) {
        // A two-digit year passes through the window; other lengths are padded to four. A mask
        // without "y" also comes here, but its year is dropped when the components are added.
        year = year.size() == 2 ? fAnoQuatroDigitos(year) : QString::number(year.toInt()).rightJustified(4, QLatin1Char('0'));
    } else if (yearDigits == 2) {
        year = year.size() < 2 ? year.rightJustified(2, QLatin1Char('0')) : year.right(2);
    } else {
        year = QString::number(year.toInt()).rightJustified(4, QLatin1Char('0'));
    }

    struct Component {
        qsizetype position;
        QString text;
    };
    QList<Component> components;
    const auto add = [&](QChar letter, const QString& text) {
        // The first occurrence of the letter gives the place of the component; a letter absent
        // from the mask leaves it out.
        const qsizetype pos = cMascara.indexOf(letter, 0, Qt::CaseInsensitive);
        if (pos >= 0)
            components << Component{pos, text};
    };
    add(QLatin1Char('d'), day);
    add(QLatin1Char('m'), month);
    add(QLatin1Char('y'), year);
    // Order follows the mask: with "yyyy-mm-dd" and the limit 2029, "05/03/24" gives "2024-03-05".
    std::sort(components.begin(), components.end(),
              [](const Component& a, const Component& b) { return a.position < b.position; });

    QString result;
    for (qsizetype i = 0; i < components.size(); ++i) {
        // Separator i - 1 stands between components i - 1 and i; those left over in the mask are
        // not written.
        if (i > 0 && i - 1 < maskSeparators.size())
            result += maskSeparators.at(i - 1);
        result += components.at(i).text;
    }
    return result;
}

QString fMesPorExtenso(const QString& cMes)
{
    if (cMes.trimmed().isEmpty())
        return {};
    return fNomeMes(fStrToInt(cMes));
}

QString fDataSQL(const QString& cData, bool bAspas)
{
    // Tests the shape alone, with no check of day or month ranges; a text with blanks around the
    // date is refused too.
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,2}/[0-9]{1,2}/[0-9]{2,4}")));
    if (!shape.match(cData).hasMatch())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(cData));
    QString literal = cData;
    literal.replace(QLatin1Char('/'), QLatin1Char('.'));
    return bAspas ? QLatin1Char('\'') + literal + QLatin1Char('\'') : literal;
}
