/*
 * Turns payroll codes into display names with bound queries and remembers the answers. The
 * single-name lookups hand a cache key, an SQL text and its values to texto(), which answers from
 * FCache or runs the query and stores the result. pCarregarFuncionarios() fills that same cache
 * ahead of funcionario(), while processo() reads two columns and bypasses it. Since one cache
 * serves all the tables, each key needs a prefix of its own.
 */
#include "export/rows/DescricaoRegistrosDAO.h"

#include "platform/db/Query.h"

namespace {

// Both funcionario() and pCarregarFuncionarios() build their keys here, because a preloaded name
// is found only if the two texts match exactly. Company 2 with employee 15 gives "FUNC|2|15"; the
// bars keep 1 and 23 apart from 12 and 3.
QString chaveFuncionario(int nEmpresa, int nCodigo)
{
    return QStringLiteral("FUNC|%1|%2").arg(nEmpresa).arg(nCodigo);
}

}  // namespace

// Values are bound by position: the first goes to :P1, the second to :P2, so the SQL must number
// its parameters from 1 in the order of the list.
QString TDescricaoRegistrosDAO::texto(const QString& chave, const QString& sql, const QList<QVariant>& valores)
{
    const auto achado = FCache.constFind(chave);
    if (achado != FCache.constEnd())
        return *achado;
    auto q = CriarQuery(sql);
    for (int i = 0; i < valores.size(); ++i) {
        const QString nome = QStringLiteral("P%1").arg(i + 1);
        if (valores.at(i).typeId() == QMetaType::Int)
            q->param(nome).setInteger(valores.at(i).toInt());
        else
            q->param(nome).setString(valores.at(i).toString());
    }
    q->open();
    // A code without a row gives an empty text that is cached as well, so a missing code is not
    // queried again by this object.
    const QString resultado = q->eof() ? QString() : q->field(0).asString().trimmed();
    FCache.insert(chave, resultado);
    return resultado;
}

QString TDescricaoRegistrosDAO::razaoEmpresa(int nEmpresa)
{
    return texto(QStringLiteral("EMPR|%1").arg(nEmpresa),
                 QStringLiteral("Select Razao_Empr From TabGrEmpr Where Codig_Empr = :P1"), {nEmpresa});
}

QString TDescricaoRegistrosDAO::localTrabalho(int nEmpresa, int nCodigo)
{
    return texto(QStringLiteral("LOCA|%1|%2").arg(nEmpresa).arg(nCodigo),
                 QStringLiteral("Select Descr_Loca From TabFpLoca Where Empre_Loca = :P1 And Codig_Loca = :P2"),
                 {nEmpresa, nCodigo});
}

QString TDescricaoRegistrosDAO::rubrica(int nCodigo)
{
    // Code 800 is still read from TabFpEven and 801 from TabFpBasu; the key prefix changes along
    // with the table.
    if (nCodigo <= 800)
        return texto(QStringLiteral("EVEN|%1").arg(nCodigo),
                     QStringLiteral("Select Descr_Even From TabFpEven Where Codig_Even = :P1"), {nCodigo});
    return texto(QStringLiteral("BASU|%1").arg(nCodigo),
                 QStringLiteral("Select Descr_Basu From TabFpBasu Where Codig_Basu = :P1"), {nCodigo});
}

QString TDescricaoRegistrosDAO::lotacao(int nEmpresa, int nCodigo)
{
    return texto(QStringLiteral("LOTA|%1|%2").arg(nEmpresa).arg(nCodigo),
                 QStringLiteral("Select Descr_Lota From TabFpLota Where Empre_Lota = :P1 And Codig_Lota = :P2"),
                 {nEmpresa, nCodigo});
}

QString TDescricaoRegistrosDAO::cargo(int nCodigo)
{
    return texto(QStringLiteral("CARG|%1").arg(nCodigo),
                 QStringLiteral("Select Descr_Carg From TabFpCarg Where Codig_Carg = :P1"), {nCodigo});
}

QString TDescricaoRegistrosDAO::jornada(int nCodigo)
{
    return texto(QStringLiteral("JOR1|%1").arg(nCodigo),
                 QStringLiteral("Select Descr_Jor1 From TabFpJor1 Where Codig_Jor1 = :P1"), {nCodigo});
}

QString TDescricaoRegistrosDAO::ambiente(int nEmpresa, int nCodigo)
{
    return texto(QStringLiteral("AMB1|%1|%2").arg(nEmpresa).arg(nCodigo),
                 QStringLiteral("Select Descr_Amb1 From TabFpAmb1 Where Empre_Amb1 = :P1 And Codig_Amb1 = :P2"),
                 {nEmpresa, nCodigo});
}

QString TDescricaoRegistrosDAO::funcionario(int nEmpresa, int nCodigo)
{
    return texto(chaveFuncionario(nEmpresa, nCodigo),
                 QStringLiteral("Select Nomef_Func From TabFpFunc Where Empre_Func = :P1 And Codig_Func = :P2"),
                 {nEmpresa, nCodigo});
}

void TDescricaoRegistrosDAO::pCarregarFuncionarios(const QSet<int>& empresas)
{
    // Only employees that have a row enter the cache. For another code funcionario() still runs
    // its own query and then caches the empty text.
    for (int empresa : empresas) {
        auto q = CriarQuery(QStringLiteral("Select Codig_Func, Nomef_Func From TabFpFunc Where Empre_Func = :P1"));
        q->param(QStringLiteral("P1")).setInteger(empresa);
        q->open();
        for (q->first(); !q->eof(); q->next())
            FCache.insert(chaveFuncionario(empresa, q->field(0).asInteger()), q->field(1).asString().trimmed());
    }
}

std::optional<TProcessoFolha> TDescricaoRegistrosDAO::processo(int nEmpresa, const QString& cNumero)
{
    // The number may exist in the company and in several of its establishments. The order makes
    // the lowest company code win: with rows for 1 and 3, the one for 1 is returned.
    auto q = CriarQuery(QStringLiteral(
        "Select P.Empre_Proc, P.Tipop_Proc From TabFpProc P Where P.Numer_Proc = :Numero And ( P.Empre_Proc = :Empresa "
        "Or P.Empre_Proc In ( Select E.Codig_Empr From TabGrEmpr E Where E.Matri_Empr = :Empresa ) ) "
        "Order By P.Empre_Proc"));
    q->param(QStringLiteral("Numero")).setString(cNumero);
    q->param(QStringLiteral("Empresa")).setInteger(nEmpresa);
    q->open();
    if (q->eof())
        return std::nullopt;
    TProcessoFolha p;
    p.Empresa = q->field(QStringLiteral("EMPRE_PROC")).asInteger();
    // A null type becomes 0, which the process label turns into an empty text.
    p.Tipo = q->field(QStringLiteral("TIPOP_PROC")).isNull() ? 0 : q->field(QStringLiteral("TIPOP_PROC")).asInteger();
    return p;
}
