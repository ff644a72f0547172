#pragma once
// Tables of cases for the builders: each case a small change to the demo data
// (statements), the rows a builder turns into events, what is read from the
// built events and what is expected; or, for a value the builder cannot
// write, the text that the list of fields without value must hold (the lot
// is then not signed).
#include "ExportDb.h"
#include "esocial/service/QzeSocial.h"
#include "export/builders/ConstrutorEvento.h"

#include <functional>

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
};

inline void executar(const QList<Caso>& casos)
{
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExportDb base;
        if (!c.sql.isEmpty())
            base.exec(c.sql);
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
        EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    }
}

inline QString sn(esocial::tpSimNao v) { return v == esocial::tpSim ? QStringLiteral("S") : QStringLiteral("N"); }
inline QString data(TDateTime d) { return d.date().toString(Qt::ISODate); }
inline QString valor(Currency c) { return QString::number(c.toDouble(), 'f', 2); }

}  // namespace exporttest
