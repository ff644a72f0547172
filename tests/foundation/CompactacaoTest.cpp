// The stored form of the event XML: UTF-8, zlib, Base64 in lines of 76 characters.
#include "foundation/compression/CompactacaoService.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <random>

namespace {

// An event of about the given size, with accented text and varied content so
// that it does not compress to a few bytes.
QString bigEvent(int approximateSize)
{
    // The fixed seed gives the same text in every run, so a failure can be repeated.
    std::mt19937 random(1234);
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial><evtRemun Id=\"ID1\">");
    int item = 0;
    // size() counts UTF-16 units, and the accented letters take two bytes each in UTF-8, so the
    // encoded event is longer than the size asked for. The last item and the closing tags also go
    // beyond it.
    while (xml.size() < approximateSize) {
        xml += QStringLiteral("<dmDev><ideDmDev>%1</ideDmDev><nome>Conceição Açaí Ñandú %2</nome><vrRubr>%3.%4</vrRubr></dmDev>")
                   .arg(item++)
                   .arg(random())
                   .arg(random() % 100000)
                   .arg(random() % 100, 2, 10, QLatin1Char('0'));
    }
    return xml + QStringLiteral("</evtRemun></eSocial>");
}

// Nothing in gives nothing out, in both directions and without an exception, although an empty
// value does not count as valid Base64.
TEST(Compactacao, BlankTextsGiveEmpty)
{
    TCompactacaoService service;
    EXPECT_TRUE(service.compactarXML(QString()).isEmpty());
    EXPECT_TRUE(service.compactarXML(QStringLiteral("   \r\n ")).isEmpty());
    EXPECT_TRUE(service.descompactarXML(QByteArray()).isEmpty());
    EXPECT_TRUE(service.descompactarXML(QString()).isEmpty());
}

TEST(Compactacao, RoundTripKeepsAccentsAndCharactersBeyondWindows1252)
{
    TCompactacaoService service;
    // The euro sign exists in Windows-1252 but not in Latin-1, the second text fits neither, "x"
    // is the smallest case and the big event spans several lines.
    for (const QString& xml : {QStringLiteral("<a>Ação São João ÇÉÍÓÚ €</a>"), QStringLiteral("<a>ŁódźДом</a>"),
                               QStringLiteral("x"), bigEvent(5000)}) {
        const QByteArray stored = service.compactarXML(xml);
        EXPECT_TRUE(TCompactacaoService::isValidBase64(stored));
        EXPECT_EQ(service.descompactarXML(stored), xml);
        // The overload that takes text must agree with the one for bytes. Base64 is plain ASCII,
        // so fromLatin1 loses nothing.
        EXPECT_EQ(service.descompactarXML(QString::fromLatin1(stored)), xml);
    }
}

TEST(Compactacao, LinesOfExactly76CharactersJoinedByCrLf)
{
    TCompactacaoService service;
    const QByteArray stored = service.compactarXML(bigEvent(200 * 1024));
    // Splitting at the LF leaves the CR at the end of every line but the last, hence 77 characters
    // below.
    const QList<QByteArray> lines = stored.split('\n');
    ASSERT_GT(lines.size(), 2);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].endsWith('\r')) << "line " << i;
        ASSERT_EQ(lines[i].size(), 77) << "line " << i;  // 76 characters and the CR
    }
    // The last line holds 1 to 76 characters and no line end follows it, even when the data fills
    // its lines exactly.
    EXPECT_FALSE(lines.last().contains('\r'));
    EXPECT_GT(lines.last().size(), 0);
    EXPECT_LE(lines.last().size(), 76);
    EXPECT_FALSE(stored.endsWith("\r\n"));
}

TEST(Compactacao, ShortDataIsOneLine)
{
    TCompactacaoService service;
    // Four bytes become about 12 with the zlib header and checksum, which is 16 Base64 characters
    // and far below one line.
    const QByteArray stored = service.compactarXML(QStringLiteral("<a/>"));
    EXPECT_FALSE(stored.contains('\r'));
    EXPECT_FALSE(stored.contains('\n'));
}

TEST(Compactacao, ShapeOfStoredValue)
{
    TCompactacaoService service;
    const QByteArray stored = service.compactarXML(bigEvent(3000));
    // Without a line break in the value the replacement below would change nothing and the check
    // after it would fail for the wrong reason.
    ASSERT_TRUE(stored.contains("\r\n"));
    EXPECT_TRUE(TCompactacaoService::isValidBase64(stored));
    QByteArray lfOnly = stored;
    lfOnly.replace("\r\n", "\n");
    EXPECT_FALSE(TCompactacaoService::isValidBase64(lfOnly));

    // The length must be a multiple of four, "=" may stand only at the very end and at most twice,
    // and "-" of the URL alphabet is refused. CRLF is accepted between groups but a lone CR is
    // not. The length of the lines is not checked: "QUJD" may be followed by a break after four
    // characters.
    const std::pair<const char*, bool> cases[] = {
        {"", false},         {"QUJD", true},     {"QUI=", true},   {"QQ==", true},   {"AB=C", false},
        {"Q===", false},     {"QUJ", false},     {"QU JD", false}, {"QUJD\r", false}, {"QUJD\r\nQUJD", true},
        {"<a>b</a>", false}, {"=QUJ", false},    {"QU-D", false},
    };
    for (const auto& [value, valid] : cases)
        EXPECT_EQ(TCompactacaoService::isValidBase64(QByteArray(value)), valid) << value;
    // One letter beyond Latin-1 and one within it: turning the text into bytes must not drop or
    // replace either so that the rest passes.
    EXPECT_FALSE(TCompactacaoService::isValidBase64(QStringLiteral("QUJDŁ")));
    EXPECT_FALSE(TCompactacaoService::isValidBase64(QStringLiteral("QUJÇ")));
}

TEST(Compactacao, PlainXmlIsRecognisedAsNotStored)
{
    // Older rows hold the XML itself; readers take it as it is when it is not a stored form.
    const QString plain = QStringLiteral("<?xml version=\"1.0\"?><eSocial><retornoEvento/></eSocial>");
    EXPECT_FALSE(TCompactacaoService::isValidBase64(plain));
    // The angle brackets are outside the Base64 alphabet, so any markup is enough to tell XML from
    // the stored form.
    EXPECT_FALSE(TCompactacaoService::isValidBase64(QStringLiteral("<a>abcd</a>")));
}

TEST(Compactacao, DamagedDataRaises)
{
    TCompactacaoService service;
    EXPECT_THROW(service.descompactarXML(QByteArray("QUJD")), ECompactacaoError);  // Base64 of "ABC", not zlib
    QByteArray stored = service.compactarXML(bigEvent(2000));
    // Cuts off the end of the compressed data, then goes on until the rest is well-formed Base64
    // again. The exception must come from the incomplete zlib stream, not from the shape of the
    // text.
    stored.chop(8);
    while (!TCompactacaoService::isValidBase64(stored))
        stored.chop(1);
    EXPECT_THROW(service.descompactarXML(stored), ECompactacaoError);
    // Plain XML is refused here too, so a reader of older rows has to ask isValidBase64 before
    // calling this.
    EXPECT_THROW(service.descompactarXML(QByteArray("<a/>")), ECompactacaoError);
}

TEST(Compactacao, ReadableByAnotherZlibAndBase64)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    testsupport::TempFolder folder;
    TCompactacaoService service;
    const QString xml = bigEvent(20000);
    QFile in(folder.file(QStringLiteral("stored.txt")));
    // Opened without the Text flag, so the CRLF pairs reach the file unchanged on every platform.
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(service.compactarXML(xml));
    // Closing writes out the buffer; the other process would otherwise find an incomplete file.
    in.close();

    // The doubled backslashes leave the escapes for Python to interpret. A failed assert ends the
    // script with a non-zero exit code and its text on the error output, which the test then
    // prints. encodebytes ends its lines with LF, so they are turned into CRLF and the final one
    // is stripped.
    const QString script = QStringLiteral(
        "import base64, sys, zlib\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "lines = data.split(b'\\r\\n')\n"
        "assert all(len(l) == 76 for l in lines[:-1]), 'line length'\n"
        "raw = base64.b64decode(b''.join(lines), validate=True)\n"
        "assert raw[0] == 0x78 and raw[1] == 0x9c, 'zlib header of the default level'\n"
        "open(sys.argv[2], 'wb').write(zlib.decompress(raw))\n"
        "with open(sys.argv[3], 'wb') as out:\n"
        "    out.write(base64.encodebytes(zlib.compress('<a>Ol\\u00e1</a>'.encode('utf-8'))).replace(b'\\n', b'\\r\\n').rstrip())\n");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, in.fileName(), folder.file(QStringLiteral("plain.xml")),
                           folder.file(QStringLiteral("theirs.txt"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    QFile out(folder.file(QStringLiteral("plain.xml")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(out.readAll()), xml);

    // And the other way round: their stored form is read by ours.
    QFile theirs(folder.file(QStringLiteral("theirs.txt")));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    EXPECT_EQ(service.descompactarXML(theirs.readAll()), QStringLiteral("<a>Olá</a>"));
}

}  // namespace
