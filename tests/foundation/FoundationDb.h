#pragma once
// A data module connected to a fresh stand-in payroll database (db/*.sql),
// optionally brought up to date by the schema upgrade, with the login context
// of a user of the demo data.
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/db/DatabaseBuilder.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// The template of a content brought up to date by the login's schema upgrade
// (on a data module of its own) and, with the demo rows of the upgrade, given
// the demo rows of the tables the upgrade creates. The upgrade takes most of
// a fixture's time: it runs once per build of the test program, and each test
// gets a copy of its result. A statement of the upgrade that fails fails every
// test that asks for the template, with the statements' ids.
inline TestDatabase::Derived upgradedTemplate(bool demoRowsOfTheUpgrade = false)
{
    return {demoRowsOfTheUpgrade ? QStringLiteral("atualizadoDemo") : QStringLiteral("atualizado"),
            [demoRowsOfTheUpgrade](const QString& file) {
                TDmScope scope;
                Dm->IdbKorven.setDatabaseName(file);
                Dm->IdbKorven.open();
                const TResultadoAtualizacao r = pAtualizarBanco();
                if (!r.falhos.isEmpty())
                    throw db::Error(QStringLiteral("The schema upgrade failed: ") + r.falhos.join(QStringLiteral(", ")));
                if (demoRowsOfTheUpgrade)
                    db::runDemoAfterUpgrade(Dm->IdbKorven, TestDatabase::scriptsFolder());
                if (Dm->ItrKorven.inTransaction())
                    Dm->ItrKorven.commit();
                Dm->IdbKorven.close();
            }};
}

class FoundationDb {
public:
    explicit FoundationDb(TestDatabase::Content content = TestDatabase::Content::SchemaAndDemo)
        : FoundationDb(std::make_unique<TestDatabase>(content))
    {
    }
    // A copy of the content as the derived template left it.
    FoundationDb(TestDatabase::Content content, const TestDatabase::Derived& derived)
        : FoundationDb(std::make_unique<TestDatabase>(content, derived))
    {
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
    explicit FoundationDb(std::unique_ptr<TestDatabase> database) : m_database(std::move(database))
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

    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<TDmScope> m_scope;
};

}  // namespace testsupport
