#pragma once
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A temporary folder removed at the end of the test.
class TempFolder {
public:
    TempFolder() = default;
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The folder of the official schemas shared beside the repository.
inline QString officialSchemasFolder() { return QStringLiteral(ESOCIAL_SCHEMAS_DIR) + QStringLiteral("/eSocial"); }
inline QString sourceFolder() { return QStringLiteral(ESOCIAL_SOURCE_DIR); }

}  // namespace testsupport
