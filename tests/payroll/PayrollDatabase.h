#pragma once
// A fresh stand-in payroll database with the columns the login's schema
// upgrade adds, and the data module attached to it.
#include <QString>
#include <memory>

#include "foundation/data/DataModule.h"
#include "support/TestDatabase.h"

namespace payrolltest {

class PayrollDatabase {
public:
    // The schema (and, when asked, the demo data) brought up to date by the login's upgrade.
    explicit PayrollDatabase(testsupport::TestDatabase::Content content = testsupport::TestDatabase::Content::Schema);
    ~PayrollDatabase();

    // The fixture's own connection (setting up rows, reading what was stored).
    db::Database& database() { return m_db.database(); }
    db::Transaction& transaction() { return m_db.transaction(); }
    testsupport::TestDatabase& testDatabase() { return m_db; }

    // Runs a statement on the fixture's connection and commits (the
    // data-access objects' next read sees it).
    void exec(const QString& sql);
    // Commits what the fixture's connection holds and starts reading afresh.
    void refresh();

    // Declared length of a text column (0 when the column is not text).
    int textWidth(const QString& table, const QString& column);

private:
    void applyUpgrade();

    testsupport::TestDatabase m_db;
    std::unique_ptr<TDmScope> m_dm;
};

}  // namespace payrolltest
