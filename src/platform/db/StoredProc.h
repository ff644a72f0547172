#pragma once
// A stored procedure called by parameter name, in the shape of the IBX stored
// procedure component:
//
//   db::StoredProc sp(database, nullptr, "SPFPUSER_UPD");
//   sp.param("pSenha").setString(...);   // any order, names without regard to case
//   sp.param("pCodig").setInteger(7);
//   sp.execProc();                       // Execute Procedure: outputs as one row
//   int code = sp.field("RCODIG").asInteger();
//
// The input order comes from RDB$PROCEDURE_PARAMETERS (read once per
// database). Inputs not set are NULL, except trailing ones that have a
// declared default, which are left out so the procedure's defaults apply.
// open() calls a selectable procedure ("Select * From P(...)") and fetches
// every row.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace db {

class StoredProc {
public:
    explicit StoredProc(Database& database, Transaction* transaction = nullptr, const QString& procedureName = {});
    ~StoredProc();

    void setProcedureName(const QString& name);  // forgets the parameter values
    QString procedureName() const { return m_name; }

    QStringList inputNames();   // as the catalogue stores them, in declaration order
    QStringList outputNames();
    bool hasParam(const QString& name);
    ParamRef param(const QString& name);  // an input; throws db::Error for an unknown name
    void clearParams();

    void execProc();  // Execute Procedure; the outputs become the one row of result()
    void open();      // Select * From the procedure; every row fetched
    void close();

    // The result rows (outputs) and their navigation.
    Query& result() { return m_query; }
    const Query& result() const { return m_query; }
    Field field(const QString& name) const { return m_query.field(name); }
    bool eof() const { return m_query.eof(); }
    void first() { m_query.first(); }
    void next() { m_query.next(); }
    int recordCount() const { return m_query.recordCount(); }
    int rowsAffected() const { return m_query.rowsAffected(); }
    void setTransaction(Transaction* transaction) { m_query.setTransaction(transaction); }

private:
    const ProcedureInfo& info();
    void run(bool selectable);

    Database& m_database;
    QString m_name;
    Query m_query;
    std::vector<ParamValue> m_values;  // by input index
    bool m_loaded = false;
};

}  // namespace db
