#pragma once
// Windows-1252 ("ANSI") text: the character set of the payroll database's
// connection and of the "ANSI" files other layers read and write. Every one of
// the 256 bytes decodes to one character (the five bytes Windows leaves
// undefined, 0x81 0x8D 0x8F 0x90 0x9D, decode to the C1 controls of the same
// number and encode back), so decode followed by encode gives the same bytes.
// A character with no Windows-1252 form is refused, never replaced by "?".
#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace plat {

// Raised by Win1252::encode for a character that has no Windows-1252 form.
class EncodingError : public std::runtime_error {
public:
    EncodingError(const QString& message, char32_t character, qsizetype position);
    QString message() const { return m_message; }
    char32_t character() const { return m_character; }  // the refused code point
    qsizetype position() const { return m_position; }   // its index in the text (UTF-16 units)

private:
    QString m_message;
    char32_t m_character;
    qsizetype m_position;
};

class Win1252 {
public:
    static QString decode(const QByteArray& bytes);
    static QString decode(const char* data, qsizetype size);
    // Throws EncodingError naming the first character without a Windows-1252 form.
    static QByteArray encode(const QString& text);
    // True when every character of the text has a Windows-1252 form; when it
    // does not and badPosition is given, it receives the first offending index.
    static bool canEncode(const QString& text, qsizetype* badPosition = nullptr);
    // The byte of one character, or -1 when it has none.
    static int byteOf(char32_t character);
    static char16_t charOf(unsigned char byte);
};

}  // namespace plat
