#include "TestDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include "platform/db/DatabaseBuilder.h"
#include "platform/db/Error.h"
#include "platform/db/ScriptRunner.h"

namespace testsupport {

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
    if (content == Content::Empty)
        db::Database::create(m_name, m_params, 8192, false);
    else
        db::buildDatabase(m_name, scriptsFolder(), content == Content::SchemaAndDemo, m_params, false);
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
