#pragma once
// A private connection cloned from another one's settings, with a
// transaction of its own (read_committed, rec_version, wait). It connects on
// first use; freeing it rolls back what was not committed (quietly, also
// when the connection is already gone) and closes the connection.
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

class TConexao {
public:
    explicit TConexao(const db::Database& AIBDatabase);
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    db::Database IBDatabase;
    db::Transaction IBTransaction;

    // Opens the connection when it is not open yet.
    void conectar();
};
