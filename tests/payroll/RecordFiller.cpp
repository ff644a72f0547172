/*
 * Fills a record's columns with values near the limits of their types and, where room allows,
 * different from column to column, so that a round trip through the database shows truncated or
 * swapped values. The constructor takes the column descriptions from the table, and fill() walks
 * the record's metadata, choosing a value by kind, defined width and description. Stream buffers
 * stay in m_buffers and records get only plain pointers to them, so the filler must outlive any
 * use of those streams.
 */
#include "RecordFiller.h"

#include "payroll/records/RecordIO.h"

namespace payrolltest {

// These widths take precedence over the database's: PASCT_EMP2 is filled with 100 characters
// although its column must hold at least 500. The entries for NUMERIC columns count digits, and
// fill() uses a width only for text kinds.
const QHash<QString, int>& definedWidths()
{
    static const QHash<QString, int> widths{
        {"CDATI_EMP2", 7},
        {"PISFO_EMP2", 1},
        {"REIRP_EMP2", 6},
        {"RECSL_EMP2", 6},
        {"RECOF_EMP2", 6},
        {"REIPI_EMP2", 6},
        {"REPIS_EMP2", 6},
        {"REPAT_EMP2", 6},
        {"RGANS_EMP2", 6},
        {"NCNES_EMP2", 7},
        {"NDDD2_EMP2", 4},
        {"NTEL2_EMP2", 15},
        {"CERTI_EMP2", 100},
        {"SIAFI_EMP2", 6},
        {"ISORG_EMP2", 70},
        {"ISCER_EMP2", 40},
        {"ISPRO_EMP2", 40},
        {"NOMEF_EMP2", 100},
        {"RGETT_EMP2", 30},
        {"VSUEF_EMP2", 15},  // NUMERIC(15,2)
        {"NOMCT_EMP2", 70},
        {"CPFCT_EMP2", 11},
        {"FIXCT_EMP2", 13},
        {"EMACT_EMP2", 60},
        {"CELCT_EMP2", 13},
        {"INTAP_EMP2", 1},
        {"PROAP_EMP2", 21},
        {"PRODF_EMP2", 21},
        {"RPPEF_EMP2", 1},
        {"CNPEF_EMP2", 14},
        {"PFXCT_EMP2", 200},
        {"PASCT_EMP2", 100},
        {"ENTED_EMP2", 300},
        {"CAEPF_EMP2", 15},
        {"ESOCI_EMP2", 1},
        {"EDUCA_EMP2", 1},
        {"HRSEM_FUN3", 5},  // NUMERIC(5,2)
        {"ALVAR_FUN3", 21},
        {"NMPAI_FUN3", 60},
        {"NMMAE_FUN3", 60},
        {"NODDD_FUN3", 4},
        {"NOTEL_FUN3", 15},
        {"POSTA_FUN3", 10},
        {"EMAIL_FUN3", 200},
        {"DFISI_FUN3", 1},
        {"DVISU_FUN3", 1},
        {"DAUDI_FUN3", 1},
        {"DMENT_FUN3", 1},
        {"DINTE_FUN3", 1},
        {"DREAB_FUN3", 1},
        {"NORIC_FUN3", 14},
        {"ORRIC_FUN3", 20},
        {"ORCNH_FUN3", 20},
        {"UFCNH_FUN3", 2},
        {"NORNE_FUN3", 14},
        {"ORRNE_FUN3", 20},
        {"CBRAS_FUN3", 1},
        {"CLASS_FUN3", 14},
        {"ORCLA_FUN3", 20},
        {"DEFIC_FUN3", 255},
        {"CNPJS_FUN3", 14},
        {"MATRS_FUN3", 30},
        {"MATRI_FUN3", 20},
        {"DESCR_BASU", 40},
        {"VALOR_BASU", 15},  // NUMERIC(15,2)
    };
    return widths;
}

RecordFiller::RecordFiller(db::Database& database, db::Transaction& transaction, const QString& table)
{
    // The condition is never true, so no row is fetched, but opening the query still describes the
    // columns. The table may be empty.
    db::Query q(database, &transaction, QStringLiteral("Select * From ") + payroll::quoted(table) +
                                            QStringLiteral(" Where 1 = 0"));
    q.open();
    m_fields = q.fields();
}

// The pointer refers into m_fields and is valid as long as the filler. It is null when the table
// lacks the column, a case fill() has to handle.
const db::FieldInfo* RecordFiller::field(const QString& column) const
{
    for (const db::FieldInfo& f : m_fields) {
        if (f.name.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

namespace {

// A text of exactly n characters with accented letters and no blank at either end.
QString textOf(int n, int seed)
{
    // The seed sits inside the pattern, so textOf(5, 12) gives "Çãé12". Up to three characters the
    // seed is cut off and the texts are alike.
    const QString pattern = QStringLiteral("Çãé%1Xz-").arg(seed);
    QString s;
    while (s.size() < n)
        s += pattern;
    s.truncate(n);
    return s;
}

}  // namespace

void RecordFiller::fill(TRecord& record, int seed)
{
    using payroll::ColumnKind;
    // Counts up per column, so the first one gets seed + 1. Another seed shifts the numbers and
    // dates of the same column.
    int i = seed;
    for (const payroll::ColumnInfo& c : record.meta().columns) {
        ++i;
        const QString name = c.columnName();
        const db::FieldInfo* f = field(name);
        const int defined = definedWidths().value(name, 0);
        switch (c.kind) {
        case ColumnKind::Text:
        case ColumnKind::RawText: {
            // The defined width comes first, then the database's size, then 10 for a column
            // neither knows.
            int width = defined > 0 ? defined : (f ? f->size : 10);
            QString value;
            // A width of 21 gives 19 characters between two blanks. Below 3 there would be no room
            // for text between them.
            if (c.kind == ColumnKind::RawText && width >= 3)
                value = QLatin1Char(' ') + textOf(width - 2, i) + QLatin1Char(' ');  // blanks must survive
            else
                value = textOf(width, i);
            record.setValue(name, value);
            break;
        }
        case ColumnKind::Integer:
            // With i = 4 a text column gets 1000004, seven characters, and others get 1999996000,
            // which still fits in 32 bits.
            if (f && f->type == db::FieldType::Text)  // a number kept in a text column
                record.setValue(name, 1000000 + i);
            else
                record.setValue(name, 2000000000 - i * 1000);  // beyond SMALLINT
            break;
        case ColumnKind::Date:
            record.setValue(name, QVariant::fromValue(TDateTime(43000 + i)));
            break;
        case ColumnKind::Decimal: {
            // Two decimals; beyond 32 bits where the column is a wide one.
            const bool wide = !f || f->size >= 8;
            const std::int64_t cents = wide ? 12345678901234LL + i : 99999 - i;
            record.setValue(name, QVariant::fromValue(Currency::fromScaled(cents, 2)));
            break;
        }
        case ColumnKind::Currency:
            record.setValue(name, QVariant::fromValue(Currency::fromRaw(12345 + i)));  // four decimals
            break;
        case ColumnKind::Int64:
            record.setValue(name, QVariant::fromValue<qint64>(9000000000LL + i));
            break;
        case ColumnKind::Char:
            record.setValue(name, QVariant::fromValue(QChar(u'Ç')));
            break;
        case ColumnKind::Stream: {
            m_buffers.emplace_back();
            QBuffer& buffer = m_buffers.back();
            QByteArray bytes;
            // Subtype 1 is a text blob and gets line breaks and a number. Others get all 256 byte
            // values, zero included, so a conversion or an early stop at zero would show.
            if (f && f->subType == 1) {
                bytes = QByteArray("linha 1\r\nlinha 2 ") + QByteArray::number(i);
            } else {
                for (int b = 0; b < 256; ++b)
                    bytes.append(char(b));
            }
            // The pointer is then written straight into the member through its address, not by
            // setValue; the record doesn't own the buffer.
            buffer.setData(bytes);
            *static_cast<QBuffer**>(c.address(record)) = &buffer;
            break;
        }
        }
    }
}

// Leaves other kinds of column untouched. On a record already filled, it swaps the filled streams
// for empty ones.
void RecordFiller::attachEmptyStreams(TRecord& record)
{
    for (const payroll::ColumnInfo& c : record.meta().columns) {
        if (c.kind != payroll::ColumnKind::Stream)
            continue;
        m_buffers.emplace_back();
        *static_cast<QBuffer**>(c.address(record)) = &m_buffers.back();
    }
}

}  // namespace payrolltest
