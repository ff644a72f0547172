#pragma once
// Tables of cases for the builders: each case a small change to the demo data
// (statements, work-table rows), the rows a builder turns into events, what
// is read from the built events and what is expected; or, for a value the
// builder cannot write, the text that the list of fields without value must
// hold (the lot is then not signed). And the filling validation of events
// already built, with a value outside its code list set in each.
#include "ExportDb.h"
#include "LinhasTrabalhoTeste.h"
#include "esocial/service/QzeSocial.h"
#include "export/builders/ConstrutorEvento.h"
#include "export/validation/ValidarEventosController.h"

#include <QSet>

#include <functional>
#include <memory>

namespace exporttest {

struct Caso {
    const char* nome;
    QStringList sql;
    int codigo;  // the builder
    int tabela;  // the rows' event
    TArrExportacao linhas;
    std::function<QString(esocial::TQzeSocial&)> ler;
    QString esperado;
    QString semValor = {};
    // Work-table rows inserted before building (the changes the operations registry records).
    QList<LinhaTeste> trabalho = {};
};

// How a table of cases uses the database.
enum class Base {
    // A fresh database for each case; its statements are committed.
    PorCaso,
    // One database for the table: each case's statements run in the data
    // module's transaction, undone after the case, and its work rows are deleted.
    Unica,
};

// Builds one case on the database and checks what the builder made of it.
inline void construir(const Caso& c)
{
    esocial::TQzeSocial q;
    std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(c.codigo);
    ASSERT_TRUE(construtor);
    ASSERT_TRUE(construtor->fAddDados(q, c.linhas, c.tabela));
    const QString listado = construtor->CamposSemValor().fMensagem(c.tabela);
    if (c.semValor.isEmpty()) {
        EXPECT_TRUE(listado.isEmpty()) << listado.toStdString();
        EXPECT_EQ(c.ler(q), c.esperado);
    } else {
        EXPECT_TRUE(listado.contains(c.semValor)) << listado.toStdString();
    }
}

// Runs the cases; preparo are statements run on every database made, before its cases.
inline void executar(const QList<Caso>& casos, Base modo = Base::PorCaso, const QStringList& preparo = {})
{
    const auto novaBase = [&preparo] {
        auto base = std::make_unique<ExportDb>();
        if (!preparo.isEmpty())
            base->exec(preparo);
        return base;
    };
    std::unique_ptr<ExportDb> unica = modo == Base::Unica ? novaBase() : nullptr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<ExportDb> propria = unica ? nullptr : novaBase();
        ExportDb& base = unica ? *unica : *propria;
        for (const LinhaTeste& l : c.trabalho)
            inserir(base, l);
        if (unica) {
            db::Query q(Dm->IdbKorven, &Dm->ItrKorven);
            q.setParamCheck(false);
            for (const QString& sql : c.sql) {
                q.setSql(sql);
                q.exec();
            }
        } else if (!c.sql.isEmpty()) {
            base.exec(c.sql);
        }
        construir(c);
        if (unica) {
            if (Dm->ItrKorven.inTransaction())
                Dm->ItrKorven.rollback();
            QSet<int> tabelas;
            for (const LinhaTeste& l : c.trabalho)
                tabelas.insert(l.tabela);
            for (int t : tabelas)
                base.exec(QStringLiteral("Delete From %1").arg(TTabelasEventos::tabelaSql(t)));
        }
        EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// A value outside its code list set in an event already built (estragar):
// the events of the list of that event, in the state the builders left them.
struct Estrago {
    int tabela;
    esocial::TColecaoEventosBase* lista;
    std::function<void()> estragar;
    QString esperado;
};

// The filling validation passes every list as built; after each change in
// turn it refuses the list and names the group and type of the value.
inline void validarPreenchimento(const QList<Estrago>& casos)
{
    for (const Estrago& c : casos) {
        QString cMsg;
        EXPECT_TRUE(TValidarEventosController().fValidarDadosExportacao(c.lista, c.tabela, cMsg)) << cMsg.toStdString();
    }
    for (const Estrago& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        QString cMsg;
        c.estragar();
        EXPECT_FALSE(TValidarEventosController().fValidarDadosExportacao(c.lista, c.tabela, cMsg));
        EXPECT_TRUE(cMsg.contains(c.esperado)) << cMsg.toStdString();
    }
}

inline QString sn(esocial::tpSimNao v) { return v == esocial::tpSim ? QStringLiteral("S") : QStringLiteral("N"); }
inline QString data(TDateTime d) { return d.date().toString(Qt::ISODate); }
inline QString valor(Currency c) { return QString::number(c.toDouble(), 'f', 2); }

}  // namespace exporttest
