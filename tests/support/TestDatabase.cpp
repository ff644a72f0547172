#include "TestDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QUuid>
#include <unistd.h>

#include "platform/db/DatabaseBuilder.h"
#include "platform/db/Error.h"
#include "platform/db/ScriptRunner.h"

namespace testsupport {

namespace {

// Building the schema and the demo rows from the scripts takes most of a
// database test's time, and every test wants a fresh copy. So each content is
// built once, as a template in a folder the test processes of this user share,
// and copied for each test. The template's name carries a digest of the
// scripts and of the code that runs them: a change to either builds a new one.
QString digestOfTheBuild()
{
    static const QString digest = [] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const QString source = QStringLiteral(ESOCIAL_SOURCE_DIR);
        for (const QString& folder : {source + QStringLiteral("/db"), source + QStringLiteral("/src/platform/db")}) {
            QStringList files;
            QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
            files.sort();
            for (const QString& file : files) {
                QFile f(file);
                if (!f.open(QIODevice::ReadOnly))
                    throw db::Error(QStringLiteral("Cannot read %1 for the test database templates.").arg(file));
                hash.addData(file.toUtf8());
                hash.addData(f.readAll());
            }
        }
        return QString::fromLatin1(hash.result().toHex().left(16));
    }();
    return digest;
}

QString templateFolder()
{
    QString folder = qEnvironmentVariable("ESOCIAL_TEST_DB_CACHE");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("esocial-test-db-%1").arg(getuid()));
    if (!QDir().mkpath(folder))
        throw db::Error(QStringLiteral("Cannot create the test database templates folder %1.").arg(folder));
    return folder;
}

// The template file of a content, built now when no process has built it yet.
QString templateFile(TestDatabase::Content content)
{
    const bool demo = content == TestDatabase::Content::SchemaAndDemo;
    const QString folder = templateFolder();
    const QString file = QDir(folder).filePath(
        QStringLiteral("%1-%2.fdb").arg(digestOfTheBuild(), demo ? QStringLiteral("demo") : QStringLiteral("schema")));
    if (QFileInfo::exists(file))
        return file;
    QLockFile lock(file + QStringLiteral(".lock"));
    lock.setStaleLockTime(10 * 60 * 1000);
    if (!lock.lock())
        throw db::Error(QStringLiteral("Cannot lock the test database template %1.").arg(file));
    if (QFileInfo::exists(file))
        return file;
    // Built under another name and renamed when complete, so that no process
    // ever copies half a template.
    const QString partial = file + QStringLiteral(".parcial-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(partial);
    try {
        db::buildDatabase(partial, TestDatabase::scriptsFolder(), demo,
                          {QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")}, false);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (!QFile::rename(partial, file)) {
        QFile::remove(partial);
        throw db::Error(QStringLiteral("Cannot put the test database template %1 in place.").arg(file));
    }
    return file;
}

}  // namespace

const char* dbEngineName(DbEngine engine)
{
    return engine == DbEngine::Embedded ? "Embedded" : "Server";
}

bool TestDatabase::serverAvailable()
{
    return !qEnvironmentVariableIsEmpty("ESOCIAL_FB_SERVER");
}

QString TestDatabase::scriptsFolder()
{
    return sourceFolder() + QStringLiteral("/db");
}

TestDatabase::TestDatabase(Content content, DbEngine engine) : m_engine(engine)
{
    const QString unique = QStringLiteral("test-%1-%2.fdb")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    if (engine == DbEngine::Server) {
        if (!serverAvailable())
            throw db::Error(QStringLiteral("ESOCIAL_FB_SERVER is not set: no Firebird server for tests."));
        QString data = qEnvironmentVariable("ESOCIAL_FB_DATA");
        if (data.isEmpty())
            data = m_folder.path();
        m_file = QDir(data).filePath(unique);
        m_name = qEnvironmentVariable("ESOCIAL_FB_SERVER") + u':' + m_file;
        m_params = {QStringLiteral("user_name=SYSDBA"),
                    QStringLiteral("password=") + qEnvironmentVariable("ESOCIAL_FB_PASSWORD"),
                    QStringLiteral("lc_ctype=WIN1252")};
    } else {
        m_file = m_folder.file(unique);
        m_name = m_file;
        m_params = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")};
    }
    // Throwaway databases: no forced writes.
    if (content == Content::Empty) {
        db::Database::create(m_name, m_params, 8192, false);
    } else {
        QFile::remove(m_file);
        if (!QFile::copy(templateFile(content), m_file))
            throw db::Error(QStringLiteral("Cannot copy the test database template to %1.").arg(m_file));
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    m_database = std::make_unique<db::Database>(m_name, m_params);
    m_transaction = std::make_unique<db::Transaction>(*m_database);
    m_database->setDefaultTransaction(m_transaction.get());
    m_database->open();
}

TestDatabase::~TestDatabase()
{
    m_transaction.reset();
    m_database.reset();
    QFile::remove(m_file);
}

std::unique_ptr<db::Database> TestDatabase::newConnection() const
{
    return std::make_unique<db::Database>(m_name, m_params);
}

void TestDatabase::runScript(const QString& script)
{
    db::ScriptRunner(*m_database).run(script, QStringLiteral("test script"));
}

}  // namespace testsupport
