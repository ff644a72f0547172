// The grid's rows of an event as the export screen orders them: by its
// identifying column, then by date, nulls first, equal keys in the order
// they were read; each value as the list reads it from the row.
#include "export/screens/ModeloRegistrosExportacao.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TLinhaExportacao linha(const QVariant& funcionario, const QString& dtope, int seque)
{
    TLinhaExportacao l;
    if (funcionario.isValid())
        l.Exibicao.insert(QStringLiteral("FUNCIONARIO"), funcionario);
    if (!dtope.isEmpty())
        l.Registro.Dados.Dtope = TDateTime::fromDate(QDate::fromString(dtope, Qt::ISODate));
    l.Registro.Dados.Seque = seque;
    return l;
}

}  // namespace

TEST(ModeloRegistros, OrderedByTheIdentifyingColumnThenDateNullsFirstAndStable)
{
    // Read order (seque) against the expected order: texts compared by their
    // characters (upper case before accented, "10" after "02"), a row without
    // its name first, equal names by date, equal keys as read.
    TModeloRegistrosExportacao m;
    m.pCarregar(1200, {linha(QStringLiteral("0001.000010 - BRUNO"), QStringLiteral("2018-11-20"), 1),
                       linha(QStringLiteral("0001.000002 - ÁLVARO"), QStringLiteral("2018-11-25"), 2),
                       linha(QStringLiteral("0001.000002 - ÁLVARO"), QStringLiteral("2018-11-05"), 3),
                       linha(QVariant(), QStringLiteral("2018-11-20"), 4),
                       linha(QStringLiteral("0001.000002 - BRUNO"), QStringLiteral("2018-11-20"), 5),
                       linha(QStringLiteral("0001.000010 - BRUNO"), QStringLiteral("2018-11-20"), 6),
                       linha(QStringLiteral("0001.000002 - ÁLVARO"), QString(), 7)});
    m.pOrdenar({QStringLiteral("FUNCIONARIO"), QStringLiteral("DTOPE_1200"), QStringLiteral("DTREC_1200")});
    QStringList ordem;
    for (int i = 0; i < m.rowCount(); ++i)
        ordem << QString::number(m.valor(i, QStringLiteral("SEQUE_1200")).toInt());
    EXPECT_EQ(ordem.join(u','), QStringLiteral("4,5,7,3,2,1,6"));
    // The values travel with their rows.
    EXPECT_FALSE(m.valor(0, QStringLiteral("FUNCIONARIO")).isValid());
    EXPECT_EQ(m.valor(3, QStringLiteral("FUNCIONARIO")).toString(), QStringLiteral("0001.000002 - ÁLVARO"));
    EXPECT_EQ(m.valor(3, QStringLiteral("DTOPE_1200")).toDate(), QDate(2018, 11, 5));
    EXPECT_EQ(m.linha(3).Registro.Dados.Seque, 3);
}
