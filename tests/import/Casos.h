#pragma once
// One case of an importer's table: the rows it starts from, the document,
// the options, the result lines expected and what the tables hold after it.
#include "ImportDb.h"

#include <QList>
#include <QPair>
#include <functional>

namespace importtest {

template <class Opcoes>
struct Caso {
    const char* nome;
    QStringList preparo;         // statements run first
    QByteArray documento;        // imported as "doc.xml"
    Opcoes opcoes;
    QStringList linhas;          // the result lines after the header
    QList<QPair<QString, QString>> tabelas;  // select -> its first row (ImportDb::linha)
};

// Runs each case on a fresh database.
template <class Opcoes>
void rodarCasos(const QList<Caso<Opcoes>>& casos,
                const std::function<QStringList(const QString&, const QStringList&, const Opcoes&)>& importar)
{
    for (const Caso<Opcoes>& c : casos) {
        SCOPED_TRACE(c.nome);
        ImportDb base;
        base.exec(c.preparo);
        base.arquivo(QStringLiteral("doc.xml"), c.documento);
        const QStringList linhas = importar(base.pasta(), {QStringLiteral("doc.xml")}, c.opcoes);
        EXPECT_EQ(linhas, QStringList{QStringLiteral("[doc.xml]")} + c.linhas);
        for (const auto& [consulta, esperado] : c.tabelas)
            EXPECT_EQ(base.linha(consulta), esperado) << consulta.toStdString();
        EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    }
}

}  // namespace importtest
