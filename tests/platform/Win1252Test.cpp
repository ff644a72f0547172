/*
 * Checks the conversion between text and Windows-1252 bytes in both directions. Every byte has
 * exactly one character, so decoding never fails and encoding gives the same bytes back. The other
 * way, a character without a byte is refused with an error that names it and its position, and is
 * not replaced silently.
 */
#include <gtest/gtest.h>

#include "platform/Win1252.h"
#include "support/QtPrint.h"

using plat::Win1252;

TEST(Win1252, EveryByteDecodesAndEncodesBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Win1252::decode(all);
    // One character for each byte, so a position in the text is also a position in the bytes.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Win1252::encode(text), all);
}

TEST(Win1252, MapsTheHighTableToItsCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    // 0x81 and 0x9D have no printable character in the code page; each maps to the control
    // character of the same number, which keeps the round trip complete.
    const Case cases[] = {
        {0x80, u'€'}, {0x82, u'‚'}, {0x83, u'ƒ'}, {0x84, u'„'}, {0x85, u'…'}, {0x86, u'†'}, {0x87, u'‡'},
        {0x88, u'ˆ'}, {0x89, u'‰'}, {0x8A, u'Š'}, {0x8B, u'‹'}, {0x8C, u'Œ'}, {0x8E, u'Ž'}, {0x91, u'‘'},
        {0x92, u'’'}, {0x93, u'“'}, {0x94, u'”'}, {0x95, u'•'}, {0x96, u'–'}, {0x97, u'—'}, {0x98, u'˜'},
        {0x99, u'™'}, {0x9A, u'š'}, {0x9B, u'›'}, {0x9C, u'œ'}, {0x9E, u'ž'}, {0x9F, u'Ÿ'}, {0xC7, u'Ç'},
        {0xE3, u'ã'}, {0xA0, u'\u00A0'}, {0x81, u'\u0081'}, {0x9D, u'\u009D'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(Win1252::charOf(c.byte), c.character);
        EXPECT_EQ(Win1252::byteOf(c.character), c.byte);
    }
    EXPECT_EQ(Win1252::encode(QStringLiteral("Ação ç € ‡ ƒ")),
              QByteArray("A\xE7\xE3o \xE7 \x80 \x87 \x83"));
}

TEST(Win1252, RefusesCharactersWithoutAWindows1252FormNamingThem)
{
    struct Case {
        QString text;
        char32_t character;
        // Counted in UTF-16 units from zero: in "Ação 😀" the emoji takes two units and is reported
        // at the first, 5.
        qsizetype position;
        QString named;
    };
    const Case cases[] = {
        {QStringLiteral("a→b"), U'→', 1, QStringLiteral("U+2192")},
        {QStringLiteral("Ação 😀"), U'😀', 5, QStringLiteral("U+1F600")},
        {QStringLiteral("\u0080"), U'\u0080', 0, QStringLiteral("U+0080")},  // C1 control 0x80 is "€" in 1252
        {QStringLiteral("Ωmega"), U'Ω', 0, QStringLiteral("U+03A9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        qsizetype bad = -1;
        EXPECT_FALSE(Win1252::canEncode(c.text, &bad));
        EXPECT_EQ(bad, c.position);
        try {
            Win1252::encode(c.text);
            // Reached only if encode did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const plat::EncodingError& e) {
            EXPECT_EQ(e.character(), c.character);
            EXPECT_EQ(e.position(), c.position);
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
            // A question mark here would mean that the message itself had lost the character on
            // the way to bytes.
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(u'?'));
        }
    }
    EXPECT_TRUE(Win1252::canEncode(QStringLiteral("Conceição – “ok”")));
}
