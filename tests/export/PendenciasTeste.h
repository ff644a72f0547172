#pragma once
// The tests of the routines that make pending rows: the dispatcher that
// reaches each routine by its event code, and the table of cases of the
// facts, each on a fresh demo database changed by its statements.
#include "ExportDb.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "foundation/LoginContext.h"

#include <functional>

namespace exporttest {

// How the routines of one family run and how their rows are read.
struct RotinasPendentes {
    ExportDb::Demo demo;
    std::function<void(int tabela, int empresa)> executar;
    // The rows of a work table, in key order, as one text.
    std::function<QString(ExportDb&, int tabela)> chaves;
};

// The dispatcher reaches the routine of every event of the cases by its code.
template <class Casos>
void verificarDespachante(const Casos& casos)
{
    for (const auto& c : casos)
        EXPECT_NO_THROW(TBaseAddDadosExportacaoDAO().pAddDadoTab(nullptr, c.tabela, 0)) << c.tabela;
}

// Each routine on one database, run twice for every company: the rows the
// first run makes (esperado) and, when it makes any, what comuns checks of
// them; the second run makes nothing more.
template <class Casos>
void executarCadaRotina(const RotinasPendentes& rotinas, ExportDb& base, const Casos& casos,
                        const std::function<void(const QString& tabela)>& comuns)
{
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        rotinas.executar(c.tabela, 0);
        const QString primeira = rotinas.chaves(base, c.tabela);
        EXPECT_EQ(primeira, c.esperado);
        if (!primeira.isEmpty())
            comuns(QString::number(c.tabela));
        rotinas.executar(c.tabela, 0);
        EXPECT_EQ(rotinas.chaves(base, c.tabela), primeira) << "a second run inserts nothing";
    }
}

// One case: the demo data changed by the statements, the routine of the
// event run for the company given and the rows it made; with depois, the
// statements that change a fact once its row exists and the rows a second
// run leaves; otherwise a second run makes nothing more.
struct CasoPendente {
    const char* nome;
    // The competence in use, when not the demo's; all rows made are of it.
    QString competencia;
    QStringList sql;
    int tabela;
    int empresa;
    QString esperado;
    QStringList depois = {};
    QString esperadoDepois = {};
};

inline void executarCasos(const RotinasPendentes& rotinas, const QList<CasoPendente>& casos)
{
    for (const CasoPendente& c : casos) {
        SCOPED_TRACE(c.nome);
        ExportDb base(rotinas.demo);
        if (!c.competencia.isEmpty())
            pDefinirCompetencia(c.competencia);
        if (!c.sql.isEmpty())
            base.exec(c.sql);
        rotinas.executar(c.tabela, c.empresa);
        const QString primeira = rotinas.chaves(base, c.tabela);
        if (!c.competencia.isEmpty() && !primeira.isEmpty()) {
            EXPECT_EQ(base.scalar(QStringLiteral("Select List(Distinct Compe_%1) From TabFp%1").arg(c.tabela)),
                      c.competencia);
        }
        EXPECT_EQ(primeira, c.esperado);
        if (!c.depois.isEmpty()) {
            base.exec(c.depois);
            rotinas.executar(c.tabela, c.empresa);
            EXPECT_EQ(rotinas.chaves(base, c.tabela), c.esperadoDepois);
        } else {
            rotinas.executar(c.tabela, c.empresa);
            EXPECT_EQ(rotinas.chaves(base, c.tabela), primeira) << "a second run inserts nothing";
        }
        EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    }
}

}  // namespace exporttest
