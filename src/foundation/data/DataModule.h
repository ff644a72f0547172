#pragma once
// The data module: the one main connection to the payroll database, the one
// transaction that nearly every statement of the program runs in, and the
// shared datasets. Created first at start-up and alive until the process ends.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

class TDm {
public:
    TDm();
    ~TDm();
    TDm(const TDm&) = delete;
    TDm& operator=(const TDm&) = delete;

    // The main connection; the login sets its name and parameters and opens it.
    db::Database IdbKorven;
    // The shared transaction (the server's default: snapshot, wait). Writers
    // commit or roll it back after each statement.
    db::Transaction ItrKorven;
    // Scratch dataset: the stored-procedure runner leaves its result here.
    db::Query IdsKorven;
    // Lists behind grids and the user-environment read.
    db::Query IdsConsulta;
    // Second scratch dataset.
    db::Query IdsAuxiliar;
    // Calls of procedures with named parameters.
    db::StoredProc IspKorven;

    // Connection parameters with the character set always WIN1252.
    static QStringList connectionParams(const QString& user, const QString& password);
};

// The process's data module (set by the main block and by test fixtures).
extern TDm* Dm;

// Creates the data module and makes it the process's one; frees it with itself.
class TDmScope {
public:
    TDmScope();
    ~TDmScope();
    TDm& dm() { return *m_dm; }

private:
    std::unique_ptr<TDm> m_dm;
    TDm* m_previous;
};
