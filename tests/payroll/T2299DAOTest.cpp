// The termination builder over a small payroll: worker 345 of company 12
// dismissed in 201808 with the monthly payslip and the termination payslip,
// and worker 346 dismissed without any payslip.
#include <gtest/gtest.h>

#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/T2299DAO.h"
#include "support/QtPrint.h"

namespace {

// Reads an amount from text with a decimal point, such as 150.00, so that no binary fraction gets
// into the comparison.
Currency reais(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

class T2299BuilderTest : public ::testing::Test {
protected:
    // Every test starts from the same rows, with the login context cleared first.
    void SetUp() override
    {
        pLimparContextoLogin();
        // Worker 345 has two payslips in 201808: 01 with salary 2000 and plan 150, and 05 with
        // salary 1000 and alimony 500. Keeping plan and alimony on different payslips lets the
        // test see whether an amount leaks from one to the other. Worker 346 has a termination but
        // neither payslip nor complement row.
        for (const char* sql : {
                 "Insert Into TABGREMPR (CODIG_EMPR, RAZAO_EMPR, NOCPF_EMPR) Values (12, 'DOZE', '111.222.333-44')",
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC, NOCPF_FUNC, NOPIS_FUNC) Values (12, 345, 'ANA', '11122233344', '12345678901')",
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC, NOCPF_FUNC) Values (12, 346, 'BIA', '99988877766')",
                 "Insert Into TABFPFUN3 (EMPRE_FUN3, CODIG_FUN3, LOTAC_FUN3, MATRI_FUN3) Values (12, 345, 7, 'M-1')",
                 // The company's alimony list wins over the general one.
                 "Insert Into TABFPPARG (MODUL_PARG, CODIG_PARG, EMPRE_PARG, VALOR_PARG) Values ('FECH', '01', 0, '001')",
                 "Insert Into TABFPPARG (MODUL_PARG, CODIG_PARG, EMPRE_PARG, VALOR_PARG) Values ('FECH', '01', 12, '600552')",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (1, 'SALARIO', '01', 11)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN, NATUR_EVEN) Values (400, 'PLANO', '01', 11, 9219)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (552, 'PENSAO', '01', 51)",
                 "Insert Into TABFPRESC (EMPRE_RESC, FUNCI_RESC, COMPE_RESC, TIPOR_RESC, DTRES_RESC, TPAVI_RESC, MOESO_RESC, PROJE_RESC, CEROB_RESC)"
                 " Values (12, 345, '201808', 0, '2018-08-20', '1', 2, '2018-09-19', '')",
                 "Insert Into TABFPRESC (EMPRE_RESC, FUNCI_RESC, COMPE_RESC, TIPOR_RESC, DTRES_RESC, TPAVI_RESC, MOESO_RESC)"
                 " Values (12, 346, '201808', 0, '2018-08-10', '2', 7)",
                 "Insert Into TABFPFICC (EMPRE_FICC, FUNCI_FICC, COMPE_FICC, TPPGT_FICC, ITEMF_FICC, DTPGT_FICC) Values (12, 345, '201808', '01', 1, '2018-08-31')",
                 "Insert Into TABFPFICC (EMPRE_FICC, FUNCI_FICC, COMPE_FICC, TPPGT_FICC, ITEMF_FICC, DTPGT_FICC) Values (12, 345, '201808', '05', 1, '2018-08-30')",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '01', 1, 1, 20, 2000)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '01', 1, 400, 0, 150)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '05', 1, 1, 10, 1000)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '05', 1, 552, 0, 500)",
                 "Insert Into TABFPBENE (CODIG_BENE, NOCGC_BENE, RGANS_BENE, EVENT_BENE) Values (1, '11111111000111', '111111', 400)",
                 "Insert Into TABFPBENF (EMPRE_BENF, FUNCI_BENF, CODIG_BENF) Values (12, 345, 1)",
             })
            pdb.exec(QString::fromUtf8(sql));
    }

    payrolltest::PayrollDatabase pdb;
};

TEST_F(T2299BuilderTest, OneRecordPerPayslipWithTheTerminationFieldsAndItsOwnAlimony)
{
    // The last argument selects the termination by its TIPOR_RESC, which is 0 in both rows
    // inserted.
    const a_Esocial_S2299 rs = T2299DAO().f_Esocial_S2299(12, 345, QStringLiteral("201808"), 0);
    // Must stop the test on failure, because rs[0] and rs[1] are indexed below.
    ASSERT_EQ(rs.size(), 2);
    // The termination's own fields are repeated on every record, whichever payslip it stands for.
    for (const r_Esocial_S2299& r : rs) {
        EXPECT_EQ(r.cpfTrab, QStringLiteral("11122233344"));
        EXPECT_EQ(r.nisTrab, QStringLiteral("12345678901"));
        // Company 12 padded to four digits, a dot, and worker 345 padded to six; the row holds
        // M-1.
        EXPECT_EQ(r.matricula, QStringLiteral("0012.000345"));  // never the stored matricula
        EXPECT_EQ(r.mtvDeslig, QStringLiteral("2"));
        EXPECT_EQ(r.dtDeslig, TDateTime::fromDate(QDate(2018, 8, 20)));
        // Notice type 1 gives S, and the projected end date comes along with it. Worker 346, with
        // type 2, gets N.
        EXPECT_EQ(r.indPagtoAPI, QStringLiteral("S"));
        EXPECT_EQ(r.dtProjFimAPI, TDateTime::fromDate(QDate(2018, 9, 19)));
        EXPECT_FALSE(r.semContracheque);
        EXPECT_EQ(r.ideEstabLot_tpInsc, 2);  // no CNPJ nor CEI: the company's CPF digits
        EXPECT_EQ(r.ideEstabLot_nrInsc, QStringLiteral("11122233344"));
        // Company and allotment, each in four digits: 12 and 7 give 0012.0007.
        EXPECT_EQ(r.ideEstabLot_codLotacao, QStringLiteral("0012.0007"));
    }
    // Built from the payslip type 01, the matricula, the payslip item in two digits and the
    // payment date. The second record differs in type and date, which keeps the two identifiers
    // apart.
    EXPECT_EQ(rs[0].ideDmDev, QStringLiteral("01-0012.000345.01-31/08/2018"));
    // This payslip has no item from the company's alimony list, so the 500 of the other payslip
    // must not appear here.
    EXPECT_EQ(rs[0].pensAlim, 0);
    EXPECT_TRUE(rs[0].vlrAlim.isZero());
    // Item 400 is tied to a plan by TABFPBENE and the worker to that plan by TABFPBENF, so its 150
    // becomes the plan's amount.
    ASSERT_EQ(rs[0].detPlano.size(), 1);  // no contribution: the item's plan
    EXPECT_EQ(rs[0].detPlano[0].vrPgTit, reais("150.00"));
    EXPECT_EQ(rs[1].ideDmDev, QStringLiteral("05-0012.000345.01-30/08/2018"));
    // Item 552 is on the company's list, so its 500 is reported as alimony.
    EXPECT_EQ(rs[1].pensAlim, 2);
    EXPECT_EQ(rs[1].vlrAlim, reais("500.00"));
    ASSERT_EQ(rs[1].detVerbas.size(), 1);  // the alimony item itself has no line
    EXPECT_EQ(rs[1].detVerbas[0].codRubr, QStringLiteral("001"));
    // The plan item is on payslip 01 only.
    EXPECT_TRUE(rs[1].detPlano.isEmpty());
}

TEST_F(T2299BuilderTest, TerminationWithoutPayslipGivesItsSingleMarkedRecordAndAMissingOneNone)
{
    const a_Esocial_S2299 rs = T2299DAO().f_Esocial_S2299(12, 346, QStringLiteral("201808"), 0);
    ASSERT_EQ(rs.size(), 1);
    // With no payslip to make a record from, one record still carries the termination and this
    // mark. Its payslip identifier and its lines stay empty.
    EXPECT_TRUE(rs[0].semContracheque);
    EXPECT_TRUE(rs[0].ideDmDev.isEmpty());
    EXPECT_TRUE(rs[0].detVerbas.isEmpty());
    EXPECT_EQ(rs[0].cpfTrab, QStringLiteral("99988877766"));
    EXPECT_EQ(rs[0].mtvDeslig, QStringLiteral("7"));
    EXPECT_EQ(rs[0].indPagtoAPI, QStringLiteral("N"));
    EXPECT_EQ(rs[0].dtDeslig, TDateTime::fromDate(QDate(2018, 8, 10)));
    // A missing allotment counts as 0 and is padded like any other.
    EXPECT_EQ(rs[0].ideEstabLot_codLotacao, QStringLiteral("0012.0000"));  // no complement row: kept
    // The same worker and month with kind 1 match no termination, which gives an empty list and
    // not a marked record.
    EXPECT_TRUE(T2299DAO().f_Esocial_S2299(12, 346, QStringLiteral("201808"), 1).isEmpty());
}

TEST_F(T2299BuilderTest, WorkerWhoseCodeDoesNotFitTheMatriculaIsRefusedByName)
{
    // Seven digits, one more than the six the matricula holds for the worker.
    pdb.exec(QStringLiteral("Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC) Values (12, 1234567, 'LONGO')"));
    // Without a termination the result could simply be an empty list, so the row is needed for the
    // builder to reach the identifier.
    pdb.exec(QStringLiteral("Insert Into TABFPRESC (EMPRE_RESC, FUNCI_RESC, COMPE_RESC, TIPOR_RESC, DTRES_RESC)"
                            " Values (12, 1234567, '201808', 0, '2018-08-10')"));
    try {
        T2299DAO().f_Esocial_S2299(12, 1234567, QStringLiteral("201808"), 0);
        // Reached only when nothing is thrown. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "no error";
    } catch (const payroll::EIdentificadorLongo& e) {
        // The text is compared byte by byte, accents included, so both sides need the same
        // encoding.
        EXPECT_STREQ(e.what(), "O funcionário 1234567 não cabe em 6 dígitos do identificador do eSocial");
    }
}

}  // namespace
