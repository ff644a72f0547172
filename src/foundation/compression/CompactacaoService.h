#pragma once
// The stored form of the event XML kept in the work tables (sent XML and
// returned XML): the text as UTF-8, compressed as a zlib stream at the default
// level and written as Base64 in lines of 76 characters separated by CR LF.
// Older rows may still hold plain XML; isValidBase64 tells the two apart.
#include <QByteArray>
#include <QString>
#include <stdexcept>

// Raised when a stored value is not valid Base64 or not a valid zlib stream.
class ECompactacaoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCompactacaoService {
public:
    static constexpr int LineLength = 76;

    // Stored form of AXML; empty when AXML is blank.
    QByteArray compactarXML(const QString& AXML) const;
    // XML text of a stored form; empty when AXML is blank. Damaged data raises
    // ECompactacaoError.
    QString descompactarXML(const QByteArray& AXML) const;
    QString descompactarXML(const QString& AXML) const;
    // Whether the value has the shape of a stored form (plain XML never has).
    static bool isValidBase64(const QByteArray& aValue);
    static bool isValidBase64(const QString& aValue);
};
