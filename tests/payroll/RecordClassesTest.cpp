// The record classes' own rules: trimming, empty values, owned and non-owned
// references, and metadata that matches the members.
#include <gtest/gtest.h>

#include <QSet>
#include <stdexcept>

#include "payroll/records/RecordIO.h"
#include "payroll/records/Records.h"
#include "support/QtPrint.h"

namespace {

// Despite its name, table holds the record's class name, such as "TTabGrEmpr", which metaOf
// compares with className.
struct TrimCase {
    const char* table;
    const char* column;
    QString input;
    QString expected;
};

// Compares exactly, including case, and returns nullptr for an unknown class, so callers must
// check before using the result.
const payroll::RecordMeta* metaOf(const char* className)
{
    for (const payroll::RecordMeta* m : payroll::allRecordMetas()) {
        if (qstrcmp(m->className, className) == 0)
            return m;
    }
    return nullptr;
}

// Trimming takes blanks and control characters from both ends and leaves inner ones: " Korven
// Ltda " keeps its double blank. The rule belongs to the column: ALVAR_FUN3 stays as given while
// ALVAR_FUNC is trimmed.
TEST(RecordText, TrimsExceptTheThreeUntrimmedColumns)
{
    // A no-break space must stay. QString::trimmed() would remove it and would leave the \x01 of
    // the case before, so it can't replace the records' own trimming.
    const QString nbsp = QString(QChar(0x00A0));
    const TrimCase cases[] = {
        {"TTabGrEmpr", "RAZAO_EMPR", " Korven  Ltda ", "Korven  Ltda"},
        {"TTabGrEmpr", "RAZAO_EMPR", "\t\r\nKorven\x01", "Korven"},
        {"TTabGrEmpr", "RAZAO_EMPR", nbsp + "Korven" + nbsp, nbsp + "Korven" + nbsp},
        {"TTabGrEmpr", "RAZAO_EMPR", "   ", ""},
        {"TTabFiEmpr", "COMPE_EMPR", " 201808 ", " 201808 "},
        {"TTabFpFun3", "ALVAR_FUN3", "  12345  ", "  12345  "},
        {"TTabFpAvis", "OBSEC_AVIS", " anotação ", " anotação "},
        {"TTabFpFunc", "ALVAR_FUNC", " S ", "S"},
        {"TTabFpAvis", "OBSER_AVIS", " anotação ", "anotação"},
    };
    for (const TrimCase& c : cases) {
        const payroll::RecordMeta* meta = metaOf(c.table);
        ASSERT_NE(meta, nullptr) << c.table;
        auto record = meta->create();
        ASSERT_TRUE(record->setValue(c.column, c.input)) << c.column;
        EXPECT_EQ(record->value(c.column).toString(), c.expected) << c.table << "." << c.column;
    }

    // The members themselves, as callers write them.
    TTabGrEmpr empresa;
    // Plain assignment trims as well, so the rule doesn't depend on going through setValue.
    empresa.RAZAO_EMPR = QStringLiteral("  Korven ");
    EXPECT_EQ(empresa.RAZAO_EMPR, "Korven");
    TTabFiEmpr fiscal;
    fiscal.COMPE_EMPR = QStringLiteral(" 201808 ");
    EXPECT_EQ(fiscal.COMPE_EMPR, QStringLiteral(" 201808 "));
}

TEST(RecordClasses, MetadataMatchesTheMembers)
{
    // Adding or removing a record class means changing this count; a class left out of the list
    // would otherwise escape the loops over allRecordMetas().
    ASSERT_EQ(payroll::allRecordMetas().size(), 33u);
    QSet<QString> tables;
    for (const payroll::RecordMeta* meta : payroll::allRecordMetas()) {
        EXPECT_FALSE(tables.contains(meta->table())) << meta->tableName;
        tables.insert(meta->table());
        auto record = meta->create();
        // Compares addresses: the record must return the very object that created it, not an equal
        // copy.
        EXPECT_EQ(&record->meta(), meta);
        QSet<QString> names;
        // Two columns bound to one member would overwrite each other on reading, and a check of
        // the names alone would not notice.
        QSet<void*> addresses;
        for (const payroll::ColumnInfo& c : meta->columns) {
            EXPECT_FALSE(names.contains(c.columnName())) << meta->className << " repeats " << c.name;
            names.insert(c.columnName());
            void* address = c.address(*record);
            EXPECT_FALSE(addresses.contains(address)) << meta->className << "." << c.name;
            addresses.insert(address);
        }
        // A key missing from the columns could not be read from the record or matched in a
        // statement.
        for (const QString& key : meta->keyColumns)
            EXPECT_TRUE(names.contains(key)) << meta->className << " key " << key.toStdString();
    }
}

TEST(RecordClasses, NewRecordsHoldEmptyValues)
{
    for (const payroll::RecordMeta* meta : payroll::allRecordMetas()) {
        auto record = meta->create();
        for (const payroll::ColumnInfo& c : meta->columns) {
            const QVariant v = record->value(c.columnName());
            // Empty depends on the kind: "" for texts, 0 for numbers, the empty date, a zero
            // amount, a null character and no bytes for a stream.
            switch (c.kind) {
            case payroll::ColumnKind::Text:
            case payroll::ColumnKind::RawText: EXPECT_EQ(v.toString(), QString()) << c.name; break;
            case payroll::ColumnKind::Integer:
            case payroll::ColumnKind::Int64: EXPECT_EQ(v.toLongLong(), 0) << c.name; break;
            case payroll::ColumnKind::Date: EXPECT_TRUE(v.value<TDateTime>().isEmpty()) << c.name; break;
            case payroll::ColumnKind::Decimal:
            case payroll::ColumnKind::Currency: EXPECT_TRUE(v.value<Currency>().isZero()) << c.name; break;
            case payroll::ColumnKind::Char: EXPECT_TRUE(v.value<QChar>().isNull()) << c.name; break;
            case payroll::ColumnKind::Stream: EXPECT_TRUE(v.toByteArray().isEmpty()) << c.name; break;
            }
        }
    }
    // Sub-records are not created along with their owner, so code must check for null before
    // following them.
    TTabGrEmpr empresa;
    EXPECT_EQ(empresa.TABGREMP2.get(), nullptr);
    EXPECT_EQ(empresa.TABFIEMPR.get(), nullptr);
}

// Access by name reports failure by its result, false or an invalid QVariant, whereas building an
// update with an unknown column throws.
TEST(RecordClasses, ByNameAccessRefusesUnknownColumnsAndWrongValues)
{
    TTabFpJor1 jornada;
    EXPECT_FALSE(jornada.setValue("NAO_EXISTE", 1));
    EXPECT_FALSE(jornada.value("NAO_EXISTE").isValid());
    EXPECT_FALSE(jornada.setValue("TEMPO_JOR1", QStringLiteral("abc")));
    EXPECT_TRUE(jornada.setValue("tempo_jor1", 45)) << "names without regard to case";
    EXPECT_EQ(jornada.TEMPO_JOR1, 45);
    TTabGrEmp2 grupo;
    // Amounts are 64-bit integers counting ten-thousandths. This one would need 10^19, above the
    // limit of about 9.22 * 10^18; the last value below is exactly that limit and must be
    // accepted.
    EXPECT_FALSE(grupo.setValue("VSUEF_EMP2", QStringLiteral("1000000000000000"))) << "past the range of an amount";
    EXPECT_FALSE(grupo.setValue("VSUEF_EMP2", QStringLiteral("99999999999999999999")));
    EXPECT_TRUE(grupo.setValue("VSUEF_EMP2", QStringLiteral("922337203685477.5807")));
    EXPECT_EQ(grupo.VSUEF_EMP2, Currency::max());
    EXPECT_THROW(payroll::sqlUpdate(TTabFpJor1::staticMeta(), {{"NAO_EXISTE"}}, {"CODIG_JOR1"}),
                 std::invalid_argument);
}

// Counts the records freed.
int freed = 0;
// The probes derive from the real record classes, so they can be assigned wherever those are
// expected. Deleting one through its base pointer still runs the override that counts.
struct ProbeEmp2 : TTabGrEmp2 {
    ~ProbeEmp2() override { ++freed; }
};
struct ProbeFiEmpr : TTabFiEmpr {
    ~ProbeFiEmpr() override { ++freed; }
};
struct ProbeMuni : TTabGrMuni {
    ~ProbeMuni() override { ++freed; }
};
struct ProbeFun2 : TTabFpFun2 {
    ~ProbeFun2() override { ++freed; }
};
struct ProbeFun3 : TTabFpFun3 {
    ~ProbeFun3() override { ++freed; }
};
struct ProbeEstg : TTabFpEstg {
    ~ProbeEstg() override { ++freed; }
};
struct ProbeCat2 : TTabFpCat2 {
    ~ProbeCat2() override { ++freed; }
};
struct ProbeCat3 : TTabFpCat3 {
    ~ProbeCat3() override { ++freed; }
};

// Assigning a raw pointer hands ownership to the record. Assigning null is ignored, not taken as a
// request to clear.
TEST(RecordOwnership, SettingASubRecordFreesTheOneHeldAndNullKeepsIt)
{
    freed = 0;
    {
        TTabGrEmpr empresa;
        auto* first = new ProbeEmp2;
        empresa.TABGREMP2 = first;
        empresa.TABGREMP2 = nullptr;
        EXPECT_EQ(empresa.TABGREMP2.get(), first) << "writing nil keeps the complement";
        // Without a check for the same object, this would free the record and keep a dangling
        // pointer to it.
        empresa.TABGREMP2 = first;
        EXPECT_EQ(freed, 0) << "writing the held object again changes nothing";
        auto* second = new ProbeEmp2;
        empresa.TABGREMP2 = second;
        EXPECT_EQ(freed, 1) << "a second complement frees the first";
        EXPECT_EQ(empresa.TABGREMP2.get(), second);
        empresa.TABFIEMPR = std::make_unique<ProbeFiEmpr>();
    }
    // One freed by replacement, then the second complement and the fiscal record with the company:
    // 1 + 2 = 3.
    EXPECT_EQ(freed, 3) << "freeing the company frees its complement and fiscal record";

    freed = 0;
    {
        TTabFpProc processo;
        processo.TABGRMUNI = new ProbeMuni;
        processo.TABGRMUNI = new ProbeMuni;
        EXPECT_EQ(freed, 1);
    }
    EXPECT_EQ(freed, 2);
}

TEST(RecordOwnership, AnEmployeeFreesItsComplementsAndThroughTheInternshipItsMunicipalities)
{
    freed = 0;
    // Declared outside the inner block so that it outlives the employee and can still be read
    // afterwards.
    QBuffer foto;
    foto.setData("JPEG");
    {
        TTabFpFunc funcionario;
        funcionario.TABFPFUN2 = new ProbeFun2;
        funcionario.TABFPFUN3 = new ProbeFun3;
        auto* estagio = new ProbeEstg;
        estagio->TABGRMUNI_IE = new ProbeMuni;
        estagio->TABGRMUNI_AI = new ProbeMuni;
        funcionario.TABFPESTG = estagio;
        funcionario.FOTOF_FUNC = &foto;
    }
    // The two complements, the internship and its two municipalities make 5; the latter are
    // reached only through the internship.
    EXPECT_EQ(freed, 5);
    EXPECT_EQ(foto.data(), QByteArray("JPEG")) << "the photo stream is left to whoever created it";
}

TEST(RecordOwnership, AnAccidentReportFreesNeitherBodyPartNorAgent)
{
    freed = 0;
    // These live on the stack and outlive the report, which merely refers to them. Deleting them
    // from its destructor would be an error.
    ProbeCat2 parte;
    ProbeCat3 agente;
    {
        TTabFpCat1 cat;
        cat.TABFPCAT2 = &parte;
        cat.TABFPCAT3 = &agente;
    }
    EXPECT_EQ(freed, 0);
}

}  // namespace
