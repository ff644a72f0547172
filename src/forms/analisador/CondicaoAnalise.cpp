/*
 * Builds the conditions of the analyser's rules and gives each one two readings. The static
 * functions make a condition with an operator, a column and values, or combine others into a tree;
 * avaliar then tests it on a record in memory, while sql writes it as text for the database. The
 * two must change together, as must faltando and fSqlCampoFaltando, since a record that the SQL
 * leaves out does not reach the test in memory.
 */
#include "forms/analisador/CondicaoAnalise.h"

#include "forms/analisador/LinhaAnalise.h"
#include "foundation/routines/NumberRoutines.h"

namespace {

QString lista(const QList<int>& valores)
{
    QStringList t;
    for (int v : valores)
        t << QString::number(v);
    return t.join(QLatin1Char(','));
}

// Quotes each text for an In list and doubles the quotes inside it, so D'Avila becomes 'D''Avila'.
// The loop copies each text because replace changes it in place.
QString textos(const QStringList& valores)
{
    QStringList t;
    for (QString v : valores)
        t << QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return t.join(QLatin1Char(','));
}

// The in-memory twin of fSqlCampoFaltando. For Integer1 the value 0 counts as an answer and -1 as
// missing; Especial is not missing in either twin, as it has no column to test.
bool faltando(const TLinhaAnalise& linha, const QString& coluna, TTipoCampo tipo)
{
    switch (tipo) {
    case TTipoCampo::Varchar:
        return linha.texto(coluna).isEmpty();
    case TTipoCampo::Date:
        return linha.nulo(coluna) || linha.texto(coluna).isEmpty();
    case TTipoCampo::Integer:
    case TTipoCampo::Numeric:
        return linha.zero(coluna);
    case TTipoCampo::Integer1:
        return linha.nulo(coluna) || linha.inteiro(coluna) == -1;
    case TTipoCampo::Especial:
        break;
    }
    return false;
}

} // namespace

QString fNomeTipoCampo(TTipoCampo tipo)
{
    switch (tipo) {
    case TTipoCampo::Varchar:
        return QStringLiteral("Varchar");
    case TTipoCampo::Date:
        return QStringLiteral("Date");
    case TTipoCampo::Integer:
        return QStringLiteral("Integer");
    case TTipoCampo::Numeric:
        return QStringLiteral("Numeric");
    case TTipoCampo::Integer1:
        return QStringLiteral("Integer1");
    case TTipoCampo::Especial:
        return QStringLiteral("Especial");
    }
    return {};
}

// Each text has its own brackets so that a Not in front covers all of it. The Is Null part makes
// the result true for a null column, where the comparison alone would be unknown.
QString fSqlCampoFaltando(const QString& coluna, TTipoCampo tipo)
{
    switch (tipo) {
    case TTipoCampo::Varchar:
        return QStringLiteral("(%1 Is Null Or Trim(%1) = '')").arg(coluna);
    case TTipoCampo::Date:
        return QStringLiteral("(%1 Is Null)").arg(coluna);
    case TTipoCampo::Integer:
    case TTipoCampo::Numeric:
        return QStringLiteral("(%1 Is Null Or %1 = 0)").arg(coluna);
    case TTipoCampo::Integer1:
        return QStringLiteral("(%1 Is Null Or %1 = -1)").arg(coluna);
    case TTipoCampo::Especial:
        break;
    }
    return QStringLiteral("(1 = 0)");
}

bool fCampoFaltando(const TLinhaAnalise& linha, const QString& coluna, TTipoCampo tipo)
{
    return faltando(linha, coluna, tipo);
}

TCondicao TCondicao::sempre()
{
    return {};
}

TCondicao TCondicao::preenchido(const QString& coluna, TTipoCampo tipo)
{
    TCondicao c;
    c.FOp = Op::Preenchido;
    c.FColuna = coluna;
    c.FTipo = tipo;
    return c;
}

// Needs at least one value, as does inteiroForaDe: an empty list would render as In (), which is
// not valid SQL.
TCondicao TCondicao::inteiroEm(const QString& coluna, QList<int> valores)
{
    TCondicao c;
    c.FOp = Op::InteiroEm;
    c.FColuna = coluna;
    c.FValores = std::move(valores);
    return c;
}

TCondicao TCondicao::inteiroForaDe(const QString& coluna, QList<int> valores)
{
    TCondicao c = inteiroEm(coluna, std::move(valores));
    c.FOp = Op::InteiroForaDe;
    return c;
}

TCondicao TCondicao::inteiroAte(const QString& coluna, int valor)
{
    TCondicao c = inteiroEm(coluna, {valor});
    c.FOp = Op::InteiroAte;
    return c;
}

TCondicao TCondicao::textoEm(const QString& coluna, QStringList textos)
{
    TCondicao c;
    c.FOp = Op::TextoEm;
    c.FColuna = coluna;
    c.FTextos = std::move(textos);
    return c;
}

TCondicao TCondicao::naoNulo(const QString& coluna)
{
    TCondicao c;
    c.FOp = Op::NaoNulo;
    c.FColuna = coluna;
    return c;
}

TCondicao TCondicao::idadeMinima(const QString& coluna, int anos)
{
    TCondicao c;
    c.FOp = Op::IdadeMinima;
    c.FColuna = coluna;
    c.FValores = {anos};
    return c;
}

TCondicao TCondicao::algum(std::vector<TCondicao> partes)
{
    TCondicao c;
    c.FOp = Op::Algum;
    c.FPartes = std::move(partes);
    return c;
}

TCondicao TCondicao::todos(std::vector<TCondicao> partes)
{
    TCondicao c;
    c.FOp = Op::Todos;
    c.FPartes = std::move(partes);
    return c;
}

bool TCondicao::avaliar(const TLinhaAnalise& linha) const
{
    switch (FOp) {
    case Op::Sempre:
        return true;
    case Op::Preenchido:
        return !faltando(linha, FColuna, FTipo);
    case Op::InteiroEm:
        return FValores.contains(linha.inteiro(FColuna));
    case Op::InteiroForaDe:
        return !FValores.contains(linha.inteiro(FColuna));
    case Op::InteiroAte:
        return linha.inteiro(FColuna) <= FValores.value(0);
    case Op::TextoEm:
        return FTextos.contains(linha.texto(FColuna));
    case Op::NaoNulo:
        return !linha.nulo(FColuna);
    case Op::IdadeMinima: {
        if (linha.nulo(FColuna))
            return true;
        // Whole years come from integer division: 215 months give 17 and fail a minimum of 18,
        // while 216 give 18 and pass.
        const int meses = fMesesEntreDatas(false, linha.data(FColuna), TDateTime::fromDate(linha.hoje()));
        return meses / 12 >= FValores.value(0);
    }
    case Op::Algum:
        for (const TCondicao& p : FPartes)
            if (p.avaliar(linha))
                return true;
        return false;
    case Op::Todos:
        for (const TCondicao& p : FPartes)
            if (!p.avaliar(linha))
                return false;
        return true;
    }
    return false;
}

QString TCondicao::sql() const
{
    switch (FOp) {
    case Op::Sempre:
    // The age is tested only by avaliar, so the SQL lets the record through and leaves the
    // decision to the later check.
    case Op::IdadeMinima:
        return QStringLiteral("(1 = 1)");
    case Op::Preenchido:
        return QStringLiteral("(Not ") + fSqlCampoFaltando(FColuna, FTipo) + QLatin1Char(')');
    case Op::InteiroEm:
        // Coalesce gives a null the value 0, as the record's reading does; without it a null would
        // be unknown and match neither In nor Not In.
        return QStringLiteral("(Coalesce(%1, 0) In (%2))").arg(FColuna, lista(FValores));
    case Op::InteiroForaDe:
        return QStringLiteral("(Coalesce(%1, 0) Not In (%2))").arg(FColuna, lista(FValores));
    case Op::InteiroAte:
        return QStringLiteral("(Coalesce(%1, 0) <= %2)").arg(FColuna).arg(FValores.value(0));
    case Op::TextoEm:
        // Both places are filled in one arg call, so a %1 inside one of the texts is not taken for
        // a placeholder.
        return QStringLiteral("(Trim(%1) In (%2))").arg(FColuna, textos(FTextos));
    case Op::NaoNulo:
        return QStringLiteral("(%1 Is Not Null)").arg(FColuna);
    case Op::Algum:
    case Op::Todos: {
        QStringList p;
        for (const TCondicao& parte : FPartes)
            p << parte.sql();
        return QLatin1Char('(') + p.join(FOp == Op::Algum ? QStringLiteral(" Or ") : QStringLiteral(" And ")) +
               QLatin1Char(')');
    }
    }
    return QStringLiteral("(1 = 0)");
}

// Walks the tree and adds each column once, in the order first met. Columns already in destino are
// kept, so one list can gather several conditions.
void TCondicao::colunas(QStringList& destino) const
{
    if (!FColuna.isEmpty() && !destino.contains(FColuna))
        destino << FColuna;
    for (const TCondicao& p : FPartes)
        p.colunas(destino);
}
