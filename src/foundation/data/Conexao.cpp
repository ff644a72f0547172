#include "Conexao.h"

TConexao::TConexao(const db::Database& AIBDatabase)
    : IBDatabase(AIBDatabase.databaseName(), AIBDatabase.params()),
      IBTransaction(IBDatabase, db::Transaction::defaultParams())
{
    IBDatabase.setLoginPrompt(false);
    IBDatabase.setDefaultTransaction(&IBTransaction);
}

TConexao::~TConexao()
{
    // Quietly: a connection already gone fails its rollback, and nothing may
    // leave a destructor. The engine undoes what was not committed.
    try {
        if (IBTransaction.inTransaction())
            IBTransaction.rollback();
    } catch (...) {
    }
    IBDatabase.close();
}

void TConexao::conectar()
{
    if (!IBDatabase.connected())
        IBDatabase.open();
}
