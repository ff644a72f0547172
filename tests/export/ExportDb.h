#pragma once
// A data module on a fresh stand-in payroll database brought up to date by the
// login's schema upgrade (so all 25 work tables exist) and given the demo rows
// of the tables the upgrade creates, logged in as ADMIN of the demo data, with
// the export's registries installed and messages recorded.
#include "export/ExportacaoInstalacao.h"
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/db/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "support/QtPrint.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace exporttest {

class ExportDb {
public:
    // Completa: the demo payroll and the demo rows of the work tables the
    // upgrade creates (finished October, registry rows); by default the
    // work tables start empty.
    enum class Demo { Completa, SemTabelasTrabalho };
    explicit ExportDb(Demo demo = Demo::SemTabelasTrabalho)
        : m_database(std::make_unique<testsupport::TestDatabase>(testsupport::TestDatabase::Content::SchemaAndDemo))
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
        StrFiltroEmpresas = fFiltroEmpresasUsuario();
        pDefinirCompetencia(QStringLiteral("201811"));
        IntEmpresaAtual = 1;
        const TResultadoAtualizacao r = pAtualizarBanco();
        EXPECT_TRUE(r.falhos.isEmpty()) << r.falhos.join(QStringLiteral(", ")).toStdString();
        if (demo == Demo::Completa)
            db::runDemoAfterUpgrade(Dm->IdbKorven, testsupport::TestDatabase::scriptsFolder());
        pInstalarExportacao();
        plat::Clock::setFixed(QDateTime(QDate(2018, 11, 20), QTime(9, 30, 0)));
    }
    ~ExportDb()
    {
        plat::Clock::reset();
        m_scope.reset();
        pLimparContextoLogin();
    }

    plat::RecordingMessageService& mensagens() { return *m_mensagens; }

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
    void exec(const QString& statement) { exec(QStringList{statement}); }
    // The first field of the first row of a select ("" when no row; "<null>" for NULL).
    QString scalar(const QString& sql)
    {
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven, sql);
        q.open();
        if (q.eof())
            return {};
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString().trimmed();
    }
    QByteArray bytes(const QString& sql)
    {
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven, sql);
        q.open();
        return q.eof() ? QByteArray() : q.field(0).asBytes();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    // The logged user's environment: 0 production, 1 restricted production.
    void ambienteUsuario(int ambiente)
    {
        exec(QStringLiteral("Update TabFpUser Set Impre_User = '%1' Where Descr_User = 'ADMIN'").arg(ambiente + 1));
    }

private:
    std::unique_ptr<testsupport::TestDatabase> m_database;
    std::unique_ptr<TDmScope> m_scope;
    plat::ScopedRecordingMessages m_mensagens;
};

}  // namespace exporttest
