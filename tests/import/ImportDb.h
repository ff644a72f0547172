#pragma once
// A data module on a fresh stand-in payroll database brought up to date by
// the login's schema upgrade, logged in as a supervisor in competence
// 11/2018, with messages recorded and helpers to write documents to a folder,
// run statements and read what was stored.
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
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

class ImportDb {
public:
    // Demo: the demo employer and its data; otherwise the schema alone with
    // the reference rows an import needs.
    explicit ImportDb(bool demo = false)
        : m_database(std::make_unique<testsupport::TestDatabase>(demo ? testsupport::TestDatabase::Content::SchemaAndDemo
                                                                      : testsupport::TestDatabase::Content::Schema))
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
        StrFiltroEmpresas = foundation::CompanyFilter::all();
        pDefinirCompetencia(QStringLiteral("201811"));
        IntEmpresaAtual = 1;
        const TResultadoAtualizacao r = pAtualizarBanco();
        EXPECT_TRUE(r.falhos.isEmpty()) << r.falhos.join(QStringLiteral(", ")).toStdString();
        m_mensagens->clear();
    }
    ~ImportDb()
    {
        m_scope.reset();
        pLimparContextoLogin();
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
    void limparPasta()
    {
        for (const QString& nome : QDir(pasta()).entryList(QDir::Files))
            QFile::remove(pasta() + nome);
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
    void exec(const QString& statement) { exec(QStringList{statement}); }
    // The fields of the first row joined by "|" ("" when no row; "<null>" for NULL).
    QString linha(const QString& sql)
    {
        if (Dm->ItrKorven.inTransaction())
            Dm->ItrKorven.commit();
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven, sql);
        q.open();
        if (q.eof())
            return {};
        QStringList campos;
        for (int i = 0; i < q.fieldCount(); ++i)
            campos << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString().trimmed());
        return campos.join(u'|');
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
    std::unique_ptr<testsupport::TestDatabase> m_database;
    std::unique_ptr<TDmScope> m_scope;
    plat::ScopedRecordingMessages m_mensagens;
    testsupport::TempFolder m_pasta;
};

}  // namespace importtest
