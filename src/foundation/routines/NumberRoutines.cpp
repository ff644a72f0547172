/*
 * Converts and formats numbers, digit strings, clock times and month counts, without keeping any
 * state. Unusable input mostly gives a neutral result (0.0, an empty string, nullopt) rather than
 * an exception. Digit filtering feeds both number and time formatting, times then pass through the
 * mask, and the time check judges the formatted text, not the raw input.
 */
#include "foundation/routines/NumberRoutines.h"

#include <cmath>

double fValorNumerico(const QString& cTexto)
{
    bool ok = false;
    const double value = cTexto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0.0;
    return value;
}

QString fSomenteNumeros(const QString& cTexto, int nTamanho)
{
    QString digits;
    for (const QChar c : cTexto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    // The leftmost digits are kept when cutting, and zeros go in front when padding: "12.345"
    // gives "123" at 3 and "00012345" at 8.
    if (nTamanho > 0)
        digits = digits.size() >= nTamanho ? digits.left(nTamanho) : digits.rightJustified(nTamanho, QLatin1Char('0'));
    return digits;
}

QString fFormatarNumero(const QVariant& vValor, int nTamanho)
{
    QString digits;
    bool negative = false;
    switch (vValor.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qlonglong v = vValor.toLongLong();
        negative = v < 0;
        digits = QString::number(negative ? -v : v);
        break;
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        digits = QString::number(vValor.toULongLong());
        break;
    case QMetaType::Float:
    case QMetaType::Double: {
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        const long long v = std::llround(vValor.toDouble());
        negative = v < 0;
        digits = QString::number(negative ? -v : v);
        break;
    }
    case QMetaType::QString: {
        digits = fSomenteNumeros(vValor.toString());
        // Leading zeros go first, so that the width is applied to the significant digits; the size
        // test keeps one zero of "000".
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        if (digits.isEmpty())
            digits = QStringLiteral("0");
        break;
    }
    default:
        return {};
    }
    if (digits.size() < nTamanho)
        digits = digits.rightJustified(nTamanho, QLatin1Char('0'));
    if (negative)
        digits.prepend(QLatin1Char('-'));
    return nTamanho > 0 ? digits.left(nTamanho) : QString();
}

double fAjustarDecimais(double nValor, int nCasas, bool bTruncar)
{
    const double scale = std::pow(10.0, nCasas);
    // The written decimal text decides (2.675 * 100 is 267.4999... in binary, "267.5" as text).
    const double scaled = QString::number(nValor * scale, 'g', 15).toDouble();
    double whole = std::trunc(scaled);
    if (!bTruncar) {
        // Halves move away from zero on both sides: -2.675 at two places scales to -267.5, becomes
        // -268 and returns -2.68, or -2.67 when truncating.
        const double fraction = scaled - whole;
        if (fraction >= 0.5)
            whole += 1;
        else if (fraction <= -0.5)
            whole -= 1;
    }
    return whole / scale;
}

QString fAplicarMascara(const QString& cMascara, const QString& cValor, const QString& cLado, bool bMesmoVazio,
                        bool bSemPreencher)
{
    if (cValor.isEmpty() && !bMesmoVazio)
        return {};
    QString value = cValor;
    if (!bSemPreencher) {
        // Only "#" places count for the padding. For "12" on "####", side "D" gives "0012" and any
        // other side "1200".
        const qsizetype places = cMascara.count(QLatin1Char('#'));
        if (value.size() < places) {
            const QString zeros(places - value.size(), QLatin1Char('0'));
            if (cLado.trimmed().toUpper() == QLatin1String("D"))
                value.prepend(zeros);
            else
                value.append(zeros);
        }
    }
    QString result;
    qsizetype v = 0;
    // Stops when the value runs out, so unpadded "12" on "##:##" stays "12" with no colon. "0830"
    // copies 0 and 8, then the colon together with 3, skips the place 3 took, and ends as "08:30".
    for (qsizetype m = 0; m < cMascara.size(); ++m) {
        if (v >= value.size() || result.size() >= cMascara.size())
            break;
        if (cMascara.at(m) == QLatin1Char('#')) {
            result += value.at(v++);
        } else {
            // A literal is always followed by the next value character, which takes the next place.
            result += cMascara.at(m);
            result += value.at(v++);
            ++m;
        }
    }
    return result;
}

QString fFormatarHora(const QString& cHora)
{
    if (cHora.trimmed().isEmpty())
        return QStringLiteral("00:00");
    QString digits = fSomenteNumeros(cHora);
    // A single digit is an hour, and the mask pads on the right: "8" becomes "08", then "08:00".
    if (digits.size() == 1)
        digits.prepend(QLatin1Char('0'));
    return fAplicarMascara(QStringLiteral("##:##"), digits, QStringLiteral("E"));
}

bool fHoraValida(const QString& cHora)
{
    const QString hora = fFormatarHora(cHora);
    const int hours = hora.left(2).toInt();
    const int minutes = hora.mid(3, 2).toInt();
    if (minutes > 59 || hours > 24)
        return false;
    // Hour 24 passes only as "24:00"; "24:01" is refused. Blank input was formatted as "00:00" and
    // is valid.
    return hours < 24 || minutes == 0;
}

int fMesesEntreDatas(bool bRegraCompleta, TDateTime dInicial, TDateTime dFinal)
{
    const QDate ini = dInicial.date();
    const QDate fim = dFinal.date();
    int months = (fim.year() * 12 + fim.month()) - (ini.year() * 12 + ini.month());
    if (bRegraCompleta) {
        // A month counts only once the start day is reached: 31 January to 28 February gives 0.
        // The guard keeps a difference of zero or less unchanged.
        if (months > 0 && ini.day() > fim.day())
            --months;
    } else if (ini.day() > fim.day()) {
        // The short rule takes the month off in fewer cases: from December to January, or when the
        // day after the start falls in the end month. 31 January to 28 February gives 0, but 30
        // January to 28 February stays 1.
        if (ini.month() == 12 && fim.month() == 1)
            --months;
        else if (ini.addDays(1).month() == fim.month())
            --months;
    }
    return months;
}

std::optional<qint64> fInteiroSemSinal(const QString& cTexto, qint64 nMaximo)
{
    const QStringView t = QStringView(cTexto).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qint64 valor = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digito = c.unicode() - u'0';
        // Tested before multiplying, so the product cannot overflow. With a maximum of 255 and 25
        // read so far, a 5 passes (250 / 10 = 25) and a 6 is refused (249 / 10 = 24).
        if (valor > (nMaximo - digito) / 10)
            return std::nullopt;
        valor = valor * 10 + digito;
    }
    return valor;
}
