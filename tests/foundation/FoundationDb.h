#pragma once
// A data module connected to a fresh stand-in payroll database (db/*.sql),
// optionally brought up to date by the schema upgrade, with the login context
// of a user of the demo data.
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "platform/db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class FoundationDb {
public:
    explicit FoundationDb(TestDatabase::Content content = TestDatabase::Content::SchemaAndDemo)
        : m_database(std::make_unique<TestDatabase>(content))
    {
        m_database->database().close();
        m_scope = std::make_unique<TDmScope>();
        Dm->IdbKorven.setDatabaseName(m_database->name());
        Dm->IdbKorven.setParams(m_database->params());
        Dm->IdbKorven.open();
        pLimparContextoLogin();
        StrUsuarioLogado = QStringLiteral("ADMIN");
        StrSistema = QStringLiteral("FP");
        BolSupervisor = true;
    }
    ~FoundationDb()
    {
        m_scope.reset();
        pLimparContextoLogin();
    }

    // Runs statements, each committed on its own.
    void exec(const QStringList& statements)
    {
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven);
        q.setParamCheck(false);
        for (const QString& sql : statements) {
            q.setSql(sql);
            q.exec();
            Dm->ItrKorven.commit();
        }
    }
    // The first field of the first row of a select ("" when no row).
    QString scalar(const QString& sql)
    {
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven, sql);
        q.open();
        return q.eof() ? QString() : q.field(0).asString();
    }

private:
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<TDmScope> m_scope;
};

}  // namespace testsupport
