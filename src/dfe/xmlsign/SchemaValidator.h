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

// Whether a schema file is there, read once for the validation that follows.
// While the check lives, a validation of the same file on the same thread
// takes the file's state from it instead of reading it again (every new check
// reads the file: a changed or removed file is seen at once). Checks of the
// same file nest: an inner one takes the outer one's state.
class SchemaFileCheck {
public:
    explicit SchemaFileCheck(const QString& schemaFile);
    ~SchemaFileCheck();
    SchemaFileCheck(const SchemaFileCheck&) = delete;
    SchemaFileCheck& operator=(const SchemaFileCheck&) = delete;

    bool exists() const { return m_exists; }

private:
    bool m_exists = false;
    bool m_owner = false;
};

}  // namespace dfe::xmlsign
