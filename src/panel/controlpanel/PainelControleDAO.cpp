/*
 * Composes and runs the panel's queries on the work tables. Table and column names cannot be bound
 * as parameters, so they are built from the event number, which must be in the export's list;
 * values are bound. The queries share one base condition and one filling step and differ in the
 * status clause. A failure ends in a warning and a neutral result, 0 or false, so the controller's
 * loop carries on with the next table.
 */
#include "panel/controlpanel/PainelControleDAO.h"

#include "export/codes/TabelasEventos.h"
#include "foundation/records/ExportRecords.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"

#include <stdexcept>

namespace panel {

namespace {

QString fColuna(const char* stem, int nTabela)
{
    // For "EMPRE" and 1010 this gives "EMPRE_1010", with the double quotes as part of the SQL
    // identifier.
    return QStringLiteral("\"%1_%2\"").arg(QString::fromLatin1(stem)).arg(nTabela);
}

QString fCondicaoBase(int nTabela)
{
    QString condicao = QStringLiteral(" Where %1 = :Empresa And %2 = :Ambiente")
                           .arg(fColuna("EMPRE", nTabela), fColuna("AMBIE", nTabela));
    // Decides whether :Competencia exists in the statement at all; pPreencher relies on that.
    if (TPainelControleDAO::fContaPorCompetencia(nTabela))
        condicao += QStringLiteral(" And %1 = :Competencia").arg(fColuna("COMPE", nTabela));
    return condicao;
}

void pPreencher(db::Query& q, const TBuscarDadosPainel& dados)
{
    q.param(QStringLiteral("Empresa")).setInteger(dados.Empresa);
    // Non-periodic events have no such parameter, so it is filled only when the statement contains
    // it.
    if (q.hasParam(QStringLiteral("Competencia")))
        q.param(QStringLiteral("Competencia")).setString(dados.Competencia);
    q.param(QStringLiteral("Ambiente")).setInteger(dados.Ambiente);
}

}  // namespace

QString fTabelaPainelSql(int nTabela)
{
    // The callers run this inside their try blocks, so an unlisted number ends as a warning and a
    // neutral result.
    if (!TTabelasEventos::getListaTabelaseSocial().contains(QString::number(nTabela)))
        throw std::invalid_argument("Evento fora da lista: " + std::to_string(nTabela));
    return QStringLiteral("\"TABFP%1\"").arg(nTabela);
}

bool TPainelControleDAO::fContaPorCompetencia(int nTabela)
{
    return TTabelasEventos::getTipoGrupo(nTabela) == GrupoPeriodicos;
}

QString TPainelControleDAO::MsgNaoLocalizado()
{
    return QStringLiteral("Não foi possível localizar o registro");
}

int TPainelControleDAO::fContar(const TBuscarDadosPainel& dados, const QString& condicao, bool bStatus) const
{
    try {
        auto q = CriarQuery(QStringLiteral("Select Count(*) as Total From ") + fTabelaPainelSql(dados.Tabela)
                            + fCondicaoBase(dados.Tabela)
                            + (condicao.isEmpty() ? QString() : condicao.arg(fColuna("STATU", dados.Tabela))));
        pPreencher(*q, dados);
        // bStatus must be true exactly when the condition mentions :Status, so that the parameter
        // is both present and filled.
        if (bStatus)
            q->param(QStringLiteral("Status")).setInteger(static_cast<int>(TStatusExportacao::Finalizado));
        q->open();
        // A count without grouping yields one row even for an empty table, so no end-of-data check
        // is needed.
        return q->field(QStringLiteral("Total")).asInteger();
    } catch (const std::exception&) {
        plat::messages().warning(MsgNaoLocalizado());
        return 0;
    }
}

int TPainelControleDAO::fBuscarQtdRegistros(const TBuscarDadosPainel& dados) const
{
    return fContar(dados, QString(), false);
}

int TPainelControleDAO::fBuscarQtdFinalizados(const TBuscarDadosPainel& dados) const
{
    return fContar(dados, QStringLiteral(" And %1 = :Status"), true);
}

int TPainelControleDAO::fBuscarQtdComErrosPendentes(const TBuscarDadosPainel& dados) const
{
    // One arg call replaces both %1 marks with the status column. The null test is needed because
    // in SQL a comparison with null is not true, and rows without a status would drop out.
    return fContar(dados, QStringLiteral(" And (%1 <> :Status Or %1 Is Null)"), true);
}

bool TPainelControleDAO::fVerificarSeExiteDadosParaExportar(const TBuscarDadosPainel& dados) const
{
    try {
        // Only whether a row exists: no column (and no XML) is fetched.
        auto q = CriarQuery(QStringLiteral("Select First 1 1 From ") + fTabelaPainelSql(dados.Tabela)
                            + fCondicaoBase(dados.Tabela)
                            + QStringLiteral(" And (%1 <> :Status Or %1 Is Null)").arg(fColuna("STATU", dados.Tabela)));
        pPreencher(*q, dados);
        // Here the status comes from the caller, whereas the counts use Finalizado themselves.
        q->param(QStringLiteral("Status")).setInteger(static_cast<int>(dados.Status));
        q->open();
        // Not being at the end right after opening means that at least one row matched.
        return !q->eof();
    } catch (const std::exception&) {
        plat::messages().warning(MsgNaoLocalizado());
        return false;
    }
}

}  // namespace panel
