/*
 * Converts XML text to its stored form and back. Writing goes from UTF-8 through zlib to Base64
 * cut into lines; reading drops the line breaks, checks the Base64 shape, decodes, inflates and
 * reads the result as UTF-8. Blank input gives an empty result in both directions, and the other
 * failures handled here are raised as ECompactacaoError. The service keeps no state between calls.
 */
#include "foundation/compression/CompactacaoService.h"

#include <zlib.h>

namespace {

const QByteArray crlf = QByteArrayLiteral("\r\n");

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QByteArray deflateZlib(const QByteArray& input)
{
    // compressBound gives the worst-case length, so the output fits in one call. compress2 then
    // overwrites size with the length really used.
    uLongf size = compressBound(static_cast<uLong>(input.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(input.constData()),
                             static_cast<uLong>(input.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw ECompactacaoError("Falha ao compactar o XML (zlib " + std::to_string(rc) + ")");
    // Cuts off the uninitialized tail beyond the compressed bytes.
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

// The stored form does not record the original length, so the output is collected in pieces of
// 16384 bytes until zlib reports the end of the stream. Both error exits release the stream before
// throwing.
QByteArray inflateZlib(const QByteArray& input)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw ECompactacaoError("Falha ao iniciar a descompactação do XML");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = static_cast<uInt>(input.size());
    QByteArray out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const std::string why = stream.msg ? stream.msg : "dados inválidos";
            inflateEnd(&stream);
            throw ECompactacaoError("Falha ao descompactar o XML: " + why);
        }
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        // Input used up with room left in the buffer means that the stream stops before its end
        // mark. A full buffer proves nothing, as more output may be waiting, so the loop goes
        // round again.
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            throw ECompactacaoError("Falha ao descompactar o XML: dados incompletos");
        }
    }
    inflateEnd(&stream);
    return out;
}

// Expects line breaks to be removed already. Padding may stand only in the last two places with
// nothing but padding after it: "QQ==" passes, "QQ=Q" and "Q=Q=" do not. XML fails at its first
// "<".
bool base64Shape(const QByteArray& withoutBreaks)
{
    if (withoutBreaks.isEmpty() || withoutBreaks.size() % 4 != 0)
        return false;
    const qsizetype n = withoutBreaks.size();
    bool padding = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = withoutBreaks.at(i);
        if (c == '=') {
            if (i < n - 2)
                return false;
            padding = true;
            continue;
        }
        if (padding)
            return false;
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                              || c == '+' || c == '/';
        if (!alphabet)
            return false;
    }
    return true;
}

}  // namespace

QByteArray TCompactacaoService::compactarXML(const QString& AXML) const
{
    if (isBlank(AXML))
        return {};
    const QByteArray encoded = deflateZlib(AXML.toUtf8()).toBase64();
    QByteArray out;
    out.reserve(encoded.size() + (encoded.size() / LineLength + 1) * 2);
    for (qsizetype pos = 0; pos < encoded.size(); pos += LineLength) {
        // The break goes before each line except the first, so the value never ends in one: 200
        // characters become lines of 76, 76 and 48 with two breaks.
        if (pos > 0)
            out.append(crlf);
        out.append(encoded.mid(pos, LineLength));
    }
    return out;
}

QString TCompactacaoService::descompactarXML(const QByteArray& AXML) const
{
    if (AXML.trimmed().isEmpty())
        return {};
    QByteArray joined = AXML;
    // Only CR LF pairs are removed; a lone LF or a space stays and fails the shape check.
    joined.replace(crlf, QByteArray());
    if (!base64Shape(joined))
        throw ECompactacaoError("O XML armazenado não é um Base64 válido");
    auto decoded = QByteArray::fromBase64Encoding(joined, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw ECompactacaoError("O XML armazenado não é um Base64 válido");
    return QString::fromUtf8(inflateZlib(*decoded));
}

QString TCompactacaoService::descompactarXML(const QString& AXML) const
{
    if (isBlank(AXML))
        return {};
    if (!isValidBase64(AXML))
        throw ECompactacaoError("O XML armazenado não é um Base64 válido");
    return descompactarXML(AXML.toLatin1());
}

bool TCompactacaoService::isValidBase64(const QByteArray& aValue)
{
    QByteArray joined = aValue;
    joined.replace(crlf, QByteArray());
    return base64Shape(joined);
}

bool TCompactacaoService::isValidBase64(const QString& aValue)
{
    // Characters above 255 have no Latin-1 form and toLatin1 does not define their result, so they
    // are refused before the conversion.
    for (const QChar c : aValue)
        if (c.unicode() > 255)
            return false;
    return isValidBase64(aValue.toLatin1());
}
