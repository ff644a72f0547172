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

TEST(ModeloRegistros, ValuesReadBeforeOrderingOrTickingFollowTheirRows)
{
    // A row's values are kept once read: rows read before the ordering (the first ones
    // shown) and rows never read must give the same values afterwards, ticks included.
    const auto carregar = [](TModeloRegistrosExportacao& m) {
        TListaLinhasExportacao linhas;
        for (int seque = 1; seque <= 6; ++seque) {
            TLinhaExportacao l = linha(QStringLiteral("0001.%1 - NOME").arg(7 - seque, 6, 10, QLatin1Char('0')),
                                       QStringLiteral("2018-11-20"), seque);
            if (seque != 4)
                l.Envio = false;  // row 4 may not be sent
            linhas.append(l);
        }
        m.pCarregar(1200, linhas);
    };
    for (const bool lerAntes : {false, true}) {
        SCOPED_TRACE(lerAntes ? "values read before ordering" : "values never read before");
        TModeloRegistrosExportacao m;
        carregar(m);
        const int envio = m.coluna(QStringLiteral("ENVIO"));
        ASSERT_GE(envio, 0);
        if (lerAntes) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(m.valor(i, QStringLiteral("SEQUE_1200")).toInt(), i + 1);
        }
        // Ticked before the ordering: the row read first (seque 1) and one not read (seque 5).
        EXPECT_TRUE(m.setData(m.index(0, envio), Qt::Checked, Qt::CheckStateRole));
        EXPECT_TRUE(m.setData(m.index(4, envio), Qt::Checked, Qt::CheckStateRole));
        m.pOrdenar({QStringLiteral("FUNCIONARIO")});
        QStringList ordem, marcadas;
        for (int i = 0; i < m.rowCount(); ++i) {
            const int seque = m.valor(i, QStringLiteral("SEQUE_1200")).toInt();
            EXPECT_EQ(m.linha(i).Registro.Dados.Seque, seque);
            EXPECT_EQ(m.valor(i, QStringLiteral("FUNCIONARIO")), m.linha(i).Exibicao.value(QStringLiteral("FUNCIONARIO")));
            ordem << QString::number(seque);
            if (m.data(m.index(i, envio), Qt::CheckStateRole).toInt() == Qt::Checked)
                marcadas << QString::number(seque);
        }
        EXPECT_EQ(ordem.join(u','), QStringLiteral("6,5,4,3,2,1"));
        EXPECT_EQ(marcadas.join(u','), QStringLiteral("5,1"));
        // Ticking every row that may be sent: row 4 keeps its greyed box.
        m.pMarcarTodos(true);
        for (int i = 0; i < m.rowCount(); ++i) {
            const bool podeEnviar = m.linha(i).Registro.Dados.Seque != 4;
            EXPECT_EQ(m.valor(i, QStringLiteral("ENVIO")).isValid(), podeEnviar) << i;
            EXPECT_EQ(m.data(m.index(i, envio), Qt::CheckStateRole).toInt(),
                      podeEnviar ? Qt::Checked : Qt::PartiallyChecked)
                << i;
        }
        EXPECT_EQ(m.linhasMarcadas().size(), 5);
    }
}
