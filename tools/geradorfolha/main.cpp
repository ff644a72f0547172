// esocial-geradorfolha <database> <employees>: builds a fresh payroll database
// with the demo data and adds that many generated employees (measurements).
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "GeradorFolha.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseBuilder.h"

// Returns 2 for a wrong argument count, 1 when a standard exception is caught and 0 otherwise.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so three means two given by the user.
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: esocial-geradorfolha <banco> <funcionarios>\n");
        return 2;
    }
    try {
        // Must precede the open and the inserts, since the generator creates no tables itself.
        db::buildDatabaseFile(args[1], QStringLiteral(ESOCIAL_DB_SCRIPTS_DIR), true, {QStringLiteral("user_name=SYSDBA")});
        db::Database banco;
        banco.setDatabaseName(args[1]);
        banco.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")});
        banco.open();
        // Text that is not a number converts to 0, which adds no employees.
        geradorfolha::gerarFuncionarios(banco, args[2].toInt());
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
    return 0;
}
