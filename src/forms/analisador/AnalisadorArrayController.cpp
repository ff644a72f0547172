/*
 * Derives from the analysis rules the columns to read and the SQL that picks out rows with
 * something missing. fSqlRegraFaltando writes the test of one rule; fRetornaFiltrosSQL and
 * fRetornaClausulasSQL apply it to the rules without and with a condition, and
 * fRetornaPreSelecaoSQL joins both results. The functions keep no state and build their text anew
 * at each call.
 */
#include "forms/analisador/AnalisadorArrayController.h"

#include <vector>

rArraysErros TAnalisadorArrayController::fRetornaArraysErros(int nTabela)
{
    return {TAnalisadorArray::fArrayCampos(nTabela), TAnalisadorArray::fArrayTipos(nTabela),
            TAnalisadorArray::fArrayMensagensErro(nTabela)};
}

int TAnalisadorArrayController::fRetornaQuantidadeCampoObrigatorio(int nTabela)
{
    return TAnalisadorArray::fQuantidadeCampoObrigatorio(nTabela);
}

TArrBiStr TAnalisadorArrayController::fRetornaArrayErroAnalisadorQtd()
{
    // One entry per rule, so a column with two rules appears twice.
    TArrBiStr a;
    for (const TRegraAnalise& r : fTodasRegrasAnalise())
        a.append(QStringList{r.cCampo, QStringLiteral("0")});
    return a;
}

QStringList TAnalisadorArrayController::fRetornaColunasLidas(int nTabela)
{
    QStringList colunas;
    for (const TRegraAnalise& r : fRegrasAnalise(nTabela)) {
        // The cCampo of an Especial rule is not read as a column; its colunasEspeciais are.
        if (r.tipo != TTipoCampo::Especial && !colunas.contains(r.cCampo))
            colunas << r.cCampo;
        for (const QString& c : r.colunasEspeciais)
            if (!colunas.contains(c))
                colunas << c;
        r.exigido.colunas(colunas);
    }
    return colunas;
}

QString TAnalisadorArrayController::fRetornaCamposSQL(int nTabela)
{
    return fRetornaColunasLidas(nTabela).join(QStringLiteral(", "));
}

QString TAnalisadorArrayController::fSqlRegraFaltando(const TRegraAnalise& regra)
{
    if (regra.tipo != TTipoCampo::Especial)
        return fSqlCampoFaltando(regra.cCampo, regra.tipo);
    // Joined with And since an Especial rule counts as missing only when all its columns are
    // blank, as in the row check of AnalisadorController.cpp.
    QStringList partes;
    for (const QString& c : regra.colunasEspeciais)
        partes << fSqlCampoFaltando(c, TTipoCampo::Varchar);
    return QLatin1Char('(') + partes.join(QStringLiteral(" And ")) + QLatin1Char(')');
}

QString TAnalisadorArrayController::fRetornaFiltrosSQL(int nTabela)
{
    QStringList partes;
    for (const TRegraAnalise& r : fRegrasAnalise(nTabela))
        if (r.exigido.sempreVale())
            partes << fSqlRegraFaltando(r);
    return partes.join(QStringLiteral(" Or "));
}

QString TAnalisadorArrayController::fRetornaClausulasSQL(int nTabela)
{
    // Rules that share a condition share one clause, in the order of their first rule.
    std::vector<std::pair<TCondicao, QStringList>> grupos;
    for (const TRegraAnalise& r : fRegrasAnalise(nTabela)) {
        if (r.exigido.sempreVale())
            continue;
        // Searching the groups in sequence keeps first-seen order; rules A and B under one
        // condition C end as (C And (A Or B)).
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const auto& g) { return g.first == r.exigido; });
        if (it == grupos.end()) {
            grupos.push_back({r.exigido, {}});
            it = std::prev(grupos.end());
        }
        it->second << fSqlRegraFaltando(r);
    }
    QStringList clausulas;
    for (const auto& [condicao, faltas] : grupos)
        clausulas << QStringLiteral("(%1 And (%2))").arg(condicao.sql(), faltas.join(QStringLiteral(" Or ")));
    return clausulas.join(QStringLiteral(" Or "));
}

QString TAnalisadorArrayController::fRetornaPreSelecaoSQL(int nTabela)
{
    QStringList partes;
    const QString filtros = fRetornaFiltrosSQL(nTabela);
    const QString clausulas = fRetornaClausulasSQL(nTabela);
    if (!filtros.isEmpty())
        partes << filtros;
    if (!clausulas.isEmpty())
        partes << clausulas;
    // With no rules the result must still be valid SQL, so a condition that is never true selects
    // no row. Otherwise the outer parentheses keep the Ors together when the caller adds an And.
    if (partes.isEmpty())
        return QStringLiteral("(1 = 0)");
    return QLatin1Char('(') + partes.join(QStringLiteral(" Or ")) + QLatin1Char(')');
}
