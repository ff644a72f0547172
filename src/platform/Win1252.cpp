/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte per character. Bytes outside 0x80
 * to 0x9F equal their code point, so a single 32-entry table serves both directions: charOf
 * indexes it and byteOf searches it. Both encode and canEncode run through convert, so they agree
 * on what is refused; only encode builds bytes and throws.
 */
#include "Win1252.h"

#include <array>

namespace plat {

namespace {
// 0x80..0x9F; the five bytes Windows leaves undefined map to the C1 control of the same number.
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Control characters are shown by number alone, since they would be invisible or disturb the
// message.
QString describe(char32_t c)
{
    QString hex = QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0');
    QString shown = (c < 0x20 || (c >= 0x7F && c < 0xA0)) ? QString() : QString::fromUcs4(&c, 1);
    if (shown.isEmpty())
        return QStringLiteral("U+%1").arg(hex);
    return QStringLiteral("\"%1\" (U+%2)").arg(shown, hex);
}
}  // namespace

EncodingError::EncodingError(const QString& message, char32_t character, qsizetype position)
    : std::runtime_error(message.toStdString()), m_message(message), m_character(character), m_position(position)
{
}

char16_t Win1252::charOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return high[byte - 0x80];
    return byte;
}

int Win1252::byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    // The position in the table gives the byte: U+20AC is at index 0, so it returns 0x80. U+0080
    // is not in the table and gives -1, while U+0081 maps to itself.
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return 0x80 + i;
    return -1;
}

QString Win1252::decode(const char* data, qsizetype size)
{
    // The buffer may start uninitialized because the loop writes each of its positions.
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = QChar(charOf(static_cast<unsigned char>(data[i])));
    return out;
}

QString Win1252::decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

namespace {
// Returns the index of the first character without a byte, or -1; fills out when given.
qsizetype convert(const QString& text, QByteArray* out, char32_t* bad)
{
    const qsizetype n = text.size();
    if (out)
        out->resize(n);
    for (qsizetype i = 0; i < n; ++i) {
        char16_t u = text.at(i).unicode();
        int b = u < 0x80 ? u : Win1252::byteOf(u);
        if (b < 0) {
            char32_t c = u;
            // A surrogate half never has a byte, so the pair is joined only to report the real
            // code point. The returned index is that of the high half.
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode()))
                c = QChar::surrogateToUcs4(u, text.at(i + 1).unicode());
            if (bad)
                *bad = c;
            return i;
        }
        if (out)
            (*out)[i] = static_cast<char>(b);
    }
    return -1;
}
}  // namespace

QByteArray Win1252::encode(const QString& text)
{
    QByteArray out;
    char32_t bad = 0;
    qsizetype at = convert(text, &out, &bad);
    // The message counts positions from 1, while the exception keeps the index from 0.
    if (at >= 0)
        throw EncodingError(QStringLiteral("O caractere %1 na posição %2 não existe em Windows-1252 e não pode ser gravado.")
                                .arg(describe(bad))
                                .arg(at + 1),
                            bad, at);
    return out;
}

bool Win1252::canEncode(const QString& text, qsizetype* badPosition)
{
    qsizetype at = convert(text, nullptr, nullptr);
    if (at >= 0 && badPosition)
        *badPosition = at;
    return at < 0;
}

}  // namespace plat
