#pragma once
// A data module on a fresh stand-in payroll database brought up to date by the
// login's schema upgrade (so all 25 work tables exist) and given the demo rows
// of the tables the upgrade creates, logged in as ADMIN of the demo data, with
// the export's registries installed and messages recorded.
#include "export/ExportacaoInstalacao.h"
#include "foundation/FoundationDb.h"
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"
#include "support/QtPrint.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace exporttest {

class ExportDb : public testsupport::FoundationDb {
public:
    // Completa: the demo payroll and the demo rows of the work tables the
    // upgrade creates (finished October, registry rows); by default the
    // work tables start empty.
    enum class Demo { Completa, SemTabelasTrabalho };
    // The upgrade (and the demo rows of its tables) ran once on the program's
    // template (testsupport::upgradedTemplate); the login's upgrade that runs
    // here finds every object there.
    explicit ExportDb(Demo demo = Demo::SemTabelasTrabalho)
        : FoundationDb(testsupport::TestDatabase::Content::SchemaAndDemo,
                       testsupport::upgradedTemplate(demo == Demo::Completa))
    {
        StrFiltroEmpresas = fFiltroEmpresasUsuario();
        pDefinirCompetencia(QStringLiteral("201811"));
        IntEmpresaAtual = 1;
        const TResultadoAtualizacao r = pAtualizarBanco();
        EXPECT_TRUE(r.falhos.isEmpty()) << r.falhos.join(QStringLiteral(", ")).toStdString();
        pInstalarExportacao();
        plat::Clock::setFixed(QDateTime(QDate(2018, 11, 20), QTime(9, 30, 0)));
    }
    ~ExportDb() { plat::Clock::reset(); }

    plat::RecordingMessageService& mensagens() { return *m_mensagens; }

    using FoundationDb::exec;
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
    plat::ScopedRecordingMessages m_mensagens;
};

}  // namespace exporttest
