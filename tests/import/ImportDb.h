#pragma once
// The foundation's test database brought up to date by the login's schema
// upgrade, logged in as a supervisor of every company in competence 11/2018,
// with messages recorded and helpers to write documents to a folder and read
// what was stored.
#include "foundation/FoundationDb.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace importtest {

class ImportDb : public testsupport::FoundationDb {
public:
    // Demo: the demo employer and its data; otherwise the schema alone.
    explicit ImportDb(bool demo = false)
        : FoundationDb(demo ? testsupport::TestDatabase::Content::SchemaAndDemo
                            : testsupport::TestDatabase::Content::Schema,
                       testsupport::upgradedTemplate())
    {
        StrFiltroEmpresas = foundation::CompanyFilter::all();
        pDefinirCompetencia(QStringLiteral("201811"));
        IntEmpresaAtual = 1;
        const TResultadoAtualizacao r = pAtualizarBanco();
        EXPECT_TRUE(r.falhos.isEmpty()) << r.falhos.join(QStringLiteral(", ")).toStdString();
        m_mensagens->clear();
    }

    plat::RecordingMessageService& mensagens() { return *m_mensagens; }
    QString pasta() const { return m_pasta.path() + u'/'; }

    // Writes a document into the folder.
    void arquivo(const QString& nome, const QByteArray& bytes)
    {
        QFile f(pasta() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    using FoundationDb::exec;
    void exec(const QString& statement) { exec(QStringList{statement}); }
    // The first row with its fields joined by "|" ("" when no row; "<null>" for NULL).
    QString linha(const QString& sql)
    {
        const QStringList todas = linhas(sql);
        return todas.isEmpty() ? QString() : todas.first();
    }
    // Every row, each as linha gives it.
    QStringList linhas(const QString& sql)
    {
        if (Dm->ItrKorven.inTransaction())
            Dm->ItrKorven.commit();
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven, sql);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i)
                campos << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString().trimmed());
            out << campos.join(u'|');
        }
        return out;
    }
    int contar(const QString& tabela) { return linha(QStringLiteral("Select Count(*) From ") + tabela).toInt(); }

private:
    plat::ScopedRecordingMessages m_mensagens;
    testsupport::TempFolder m_pasta;
};

}  // namespace importtest
