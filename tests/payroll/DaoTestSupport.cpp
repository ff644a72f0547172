/*
 * Reads stored values and rows back from the fixture's database for comparison, and puts a fixed
 * answer in place of the object that gives the first competence of obligation. Single values and
 * row lists each refresh the fixture before opening their query; the table snapshots are built
 * from the row lists, and the refusal check takes one on each side of the write. The scoped
 * registration is set on construction and cleared on destruction, so it must outlive the code that
 * relies on it.
 */
#include "DaoTestSupport.h"

#include <QDate>

#include "foundation/routines/EsocialRoutines.h"

#include <gtest/gtest.h>

#include "platform/db/Query.h"
#include "support/QtPrint.h"

namespace payrolltest {

QVariant stored(PayrollDatabase& pdb, const QString& table, const QString& column, const QString& where)
{
    pdb.refresh();
    db::Query q(pdb.database(), &pdb.transaction(),
                QStringLiteral("Select %1 As V From %2 Where %3").arg(column, table, where));
    q.open();
    if (q.isEmpty())
        return QStringLiteral("<no row>");
    const db::Field f = q.field("V");
    if (f.isNull())
        return QVariant();
    switch (f.info().type) {
    case db::FieldType::Date: return QVariant::fromValue(f.asDate());
    default: break;
    }
    // Only a column with decimals becomes an amount; a whole number falls through to its text, so
    // a stored 4 compares as "4".
    if (f.info().scale > 0)
        return QVariant::fromValue(f.asCurrency());
    return f.asString();
}

QStringList rows(PayrollDatabase& pdb, const QString& select)
{
    pdb.refresh();
    db::Query q(pdb.database(), &pdb.transaction(), select);
    q.open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next()) {
        QStringList line;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const db::Field f = q.field(i);
            line << f.name() + QLatin1Char('=') + (f.isNull() ? QStringLiteral("<null>") : f.asString());
        }
        lines << line.join(QLatin1Char(' '));
    }
    return lines;
}

QStringList tableRows(PayrollDatabase& pdb, const QStringList& tables)
{
    QStringList all;
    // The order goes by position, so each table needs at least three columns.
    for (const QString& table : tables)
        all += rows(pdb, QStringLiteral("Select * From %1 Order By 1, 2, 3").arg(table));
    return all;
}

void expectRefused(PayrollDatabase& pdb, plat::RecordingMessageService& messages, const QStringList& tables,
                   const std::function<bool()>& write, const QString& warning)
{
    // Cleared first, so that the list compared below holds only what this write shows.
    messages.clear();
    const QStringList before = tableRows(pdb, tables);
    EXPECT_FALSE(write());
    EXPECT_EQ(messages.texts(), QStringList{warning});
    EXPECT_EQ(tableRows(pdb, tables), before);
}

namespace {

class ObrigacaoFixa : public ICompeObrigatoriedadeDAO {
public:
    explicit ObrigacaoFixa(QString competencia) : m_competencia(std::move(competencia)) {}
    int GetCompetenciaeSocial(int, int) override { return m_competencia.toInt(); }
    QString GetCompetenciaeSocialString(int, int) override { return m_competencia; }
    QString GetCompetenciaeSocialQuoted(int, int) override { return QLatin1Char('\'') + m_competencia + QLatin1Char('\''); }
    QString GetCompetenciaeSocialFormatada(int, int) override
    {
        // "201811" gives "2018-11".
        return m_competencia.left(4) + QLatin1Char('-') + m_competencia.mid(4, 2);
    }
    TDateTime GetDataObrigatoriedadeeSocial(int, int) override
    {
        // The date is the first of the month: "201705" gives 1 May 2017.
        return TDateTime::fromDate(QDate(m_competencia.left(4).toInt(), m_competencia.mid(4, 2).toInt(), 1));
    }

private:
    QString m_competencia;
};

}  // namespace

ScopedObrigacao::ScopedObrigacao(const QString& competencia)
{
    // The text is captured by value because the factory is called after the constructor's argument
    // may be gone.
    pRegistrarCompeObrigatoriedadeDAO([competencia] { return std::make_unique<ObrigacaoFixa>(competencia); });
}

ScopedObrigacao::~ScopedObrigacao()
{
    // This clears the registration and does not restore an earlier one, so two such scopes must
    // not overlap.
    pRegistrarCompeObrigatoriedadeDAO({});
}

}  // namespace payrolltest
