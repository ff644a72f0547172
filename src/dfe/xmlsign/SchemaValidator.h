#pragma once
// Validation of a document against an XSD file with libxml2. Two sets of
// messages exist because the two signers report their failures in their own
// words; the invalid-document message is the same for both: the last libxml2
// error's code, " - " and its message.
#include <QByteArray>
#include <QString>

namespace dfe::xmlsign {

enum class ValidatorMessages { LibXml2, XmlSec };

// True when valid; otherwise false and the message in msgErro. Never raises.
// Schema files are read from disk with entity substitution but without network
// access (imports and includes must be local files).
bool validateAgainstSchema(const QByteArray& xml, const QString& schemaFile, ValidatorMessages messages,
                           QString& msgErro);

}  // namespace dfe::xmlsign
