#pragma once
// Brings the payroll database up to what this program needs, after every
// login: probes the catalogue and, when something is missing, runs the
// upgrade statements one by one, each in a transaction of its own, skipping
// those whose object is already there. A failing statement is rolled back and
// the next one still runs.
#include "foundation/upgrade/ScriptAtualizacao.h"

#include <QStringList>
#include <functional>

namespace db {
class Database;
class Transaction;
}

struct TResultadoAtualizacao {
    bool necessaria = false;   // some probe was false
    QStringList executados;    // ids of the statements that ran and were committed, in order
    QStringList falhos;        // ids of the statements that failed and were rolled back
};

class TAtualizacaoBanco {
public:
    TAtualizacaoBanco(db::Database& database, db::Transaction& transacao);

    TResultadoSondas sondar() const;
    // habilitarBotoes(false) before, habilitarBotoes(true) after (the login dialog's buttons).
    TResultadoAtualizacao executar(const std::function<void(bool)>& habilitarBotoes = {}) const;

private:
    db::Database& m_database;
    db::Transaction& m_transacao;
};

// The upgrade on the data module's main connection and transaction.
TResultadoAtualizacao pAtualizarBanco(const std::function<void(bool)>& habilitarBotoes = {});
