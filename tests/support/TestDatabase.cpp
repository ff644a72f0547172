#include "TestDatabase.h"

#include "BuiltOnce.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>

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
    const QString folder = qEnvironmentVariable("ESOCIAL_TEST_DB_CACHE");
    if (folder.isEmpty())
        return sharedTestFolder(QStringLiteral("esocial-test-db"));
    if (!QDir().mkpath(folder))
        throw db::Error(QStringLiteral("Cannot create the test database templates folder %1.").arg(folder));
    return folder;
}

QString contentName(TestDatabase::Content content)
{
    return content == TestDatabase::Content::SchemaAndDemo ? QStringLiteral("demo") : QStringLiteral("schema");
}

// The template file of a content, built now when no process has built it yet.
QString templateFile(TestDatabase::Content content)
{
    const QString file =
        QDir(templateFolder()).filePath(QStringLiteral("%1-%2.fdb").arg(digestOfTheBuild(), contentName(content)));
    buildOnce(file, [content](const QString& partial) {
        db::buildDatabase(partial, TestDatabase::scriptsFolder(), content == TestDatabase::Content::SchemaAndDemo,
                          {QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")}, false);
    });
    return file;
}

// A derived template is made by the program's own code: its name carries the
// size and time of the program's file, so a new build of the program makes a
// new one, and the digest of its path, by which the templates of an older
// build of the same program are found and removed. Names are
// "<scripts>-<content>-<derived>-<build>-<path>.fdb".
QString digestOf(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(12));
}

QString derivedTemplateFile(TestDatabase::Content content, const TestDatabase::Derived& derived)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plainName.match(derived.name).hasMatch())
        throw db::Error(QStringLiteral("The derived test database template name \"%1\" is not letters and digits.")
                            .arg(derived.name));
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString build = digestOf(QByteArray::number(program.size()) + ' ' +
                                   QByteArray::number(program.lastModified().toMSecsSinceEpoch()));
    const QString path = digestOf(program.absoluteFilePath().toUtf8());
    const QString folder = templateFolder();
    const QString base = templateFile(content);
    const QString file = QDir(folder).filePath(
        QStringLiteral("%1-%2-%3-%4.fdb").arg(QFileInfo(base).completeBaseName(), derived.name, build, path));
    buildOnce(file, [&](const QString& partial) {
        if (!QFile::copy(base, partial))
            throw db::Error(QStringLiteral("Cannot copy the test database template to %1.").arg(partial));
        QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        derived.build(partial);
        for (const QFileInfo& older : QDir(folder).entryInfoList({QStringLiteral("*.fdb")}, QDir::Files)) {
            const QStringList parts = older.completeBaseName().split(u'-');
            if (parts.size() == 5 && parts.at(1) == contentName(content) && parts.at(2) == derived.name &&
                parts.at(4) == path && parts.at(3) != build)
                QFile::remove(older.absoluteFilePath());
        }
    });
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

TestDatabase::TestDatabase(Content content, DbEngine engine) : TestDatabase(content, nullptr, engine) {}

TestDatabase::TestDatabase(Content content, const Derived& derived, DbEngine engine)
    : TestDatabase(content, &derived, engine)
{
}

TestDatabase::TestDatabase(Content content, const Derived* derived, DbEngine engine) : m_engine(engine)
{
    if (derived && content == Content::Empty)
        throw db::Error(QStringLiteral("A derived test database template starts from the schema."));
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
        const QString source = derived ? derivedTemplateFile(content, *derived) : templateFile(content);
        if (!QFile::copy(source, m_file))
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
