// esocial-dbbuilder [--demo] [--scripts <dir>] [--user <name>] <path | host/port:path>
// Creates a new database (dialect 3, WIN1252) and runs schema.sql, then, with
// --demo, demo.sql, the eSocial module's schema upgrade (as the first login
// would) and demo-upgraded.sql, the demo rows of the tables the upgrade
// creates. A server's password is read from the environment variable
// ESOCIAL_FB_PASSWORD (never from the command line).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "platform/db/Database.h"
#include "platform/db/DatabaseBuilder.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "foundation/upgrade/AtualizacaoBanco.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: esocial-dbbuilder [--demo] [--scripts <dir>] [--user <name>] <path | host/port:path>\n"
                 "  creates a fresh database and runs <scripts>/schema.sql (and, with --demo, demo.sql,\n"
                 "  the schema upgrade and demo-upgraded.sql).\n"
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
    // The schema upgrade before the demo rows of the tables it creates.
    const db::AfterDemo atualizar = [](db::Database& database) {
        db::Transaction transacao(database);
        const TResultadoAtualizacao r = TAtualizacaoBanco(database, transacao).executar();
        if (!r.falhos.isEmpty())
            throw db::Error(QStringLiteral("The schema upgrade failed at %1.").arg(r.falhos.join(QStringLiteral(", "))));
    };
    try {
        // A file of this machine is built under a temporary name and renamed
        // when complete; a server's database is built in place.
        if (db::Database::isRemoteName(target))
            db::buildDatabase(target, scripts, demo, params, true, atualizar);
        else
            db::buildDatabaseFile(target, scripts, demo, params, atualizar);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "esocial-dbbuilder: %s\n", e.what());
        return 1;
    }
    std::printf("Database created: %s%s\n", qPrintable(target), demo ? " (with demo data)" : "");
    return 0;
}
