// esocial-dbbuilder [--demo] [--scripts <dir>] [--user <name>] <path | host/port:path>
// Creates a new database (dialect 3, WIN1252) and runs schema.sql, then
// demo.sql with --demo; a demo database is then brought up to date by the
// login's schema upgrade and gets the demo rows of the work tables the
// upgrade creates (demo-upgraded.sql). A server's password is read from the environment
// variable ESOCIAL_FB_PASSWORD (never from the command line).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseBuilder.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: esocial-dbbuilder [--demo] [--scripts <dir>] [--user <name>] <path | host/port:path>\n"
                 "  creates a fresh database and runs <scripts>/schema.sql (and demo.sql with --demo,\n"
                 "  then the schema upgrade and demo-upgraded.sql).\n"
                 "  For a server, the password is taken from ESOCIAL_FB_PASSWORD.\n");
    return 2;
}

QString defaultScripts()
{
    // Beside the executable first (an installed copy), else the source tree's.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("db"));
    if (QFileInfo::exists(QDir(beside).filePath(QStringLiteral("schema.sql"))))
        return beside;
    return QStringLiteral(ESOCIAL_DB_SCRIPTS_DIR);
}

// The schema upgrade the login runs, then the demo step after it.
bool atualizarDemo(const QString& target, const QString& scripts, const QStringList& params)
{
    db::Database database(target, params);
    database.open();
    {
        db::Transaction transaction(database);
        const TResultadoAtualizacao r = TAtualizacaoBanco(database, transaction).executar();
        if (!r.falhos.isEmpty()) {
            std::fprintf(stderr, "esocial-dbbuilder: upgrade statements failed: %s\n",
                         qPrintable(r.falhos.join(QStringLiteral(", "))));
            return false;
        }
    }
    db::runDemoAfterUpgrade(database, scripts);
    database.close();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool demo = false;
    QString scripts;
    QString user = QStringLiteral("SYSDBA");
    QString target;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--demo") {
            demo = true;
        } else if (a == u"--scripts" && i + 1 < args.size()) {
            scripts = args[++i];
        } else if (a == u"--user" && i + 1 < args.size()) {
            user = args[++i];
        } else if (a == u"-h" || a == u"--help") {
            return usage();
        } else if (a.startsWith(u"--") || !target.isEmpty()) {
            return usage();
        } else {
            target = a;
        }
    }
    if (target.isEmpty())
        return usage();
    if (scripts.isEmpty())
        scripts = defaultScripts();

    QStringList params{QStringLiteral("user_name=") + user, QStringLiteral("lc_ctype=WIN1252")};
    const QString password = qEnvironmentVariable("ESOCIAL_FB_PASSWORD");
    if (db::Database::isRemoteName(target) && !password.isEmpty())
        params << QStringLiteral("password=") + password;
    try {
        // A file of this machine is built under a temporary name and renamed
        // when complete; a server's database is built in place.
        if (db::Database::isRemoteName(target))
            db::buildDatabase(target, scripts, demo, params);
        else
            db::buildDatabaseFile(target, scripts, demo, params);
        if (demo && !atualizarDemo(target, scripts, params))
            return 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "esocial-dbbuilder: %s\n", e.what());
        return 1;
    }
    std::printf("Database created: %s%s\n", qPrintable(target), demo ? " (with demo data)" : "");
    return 0;
}
