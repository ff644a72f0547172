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
    if (IBTransaction.inTransaction())
        IBTransaction.rollback();
    IBDatabase.close();
}

void TConexao::conectar()
{
    if (!IBDatabase.connected())
        IBDatabase.open();
}
