// The remuneration builder over a small payroll: worker 345 of company 12 with
// a monthly payslip, a 13th-salary payslip and a vacation-advance payslip.
#include <gtest/gtest.h>

#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/T1200DAO.h"
#include "support/QtPrint.h"

namespace {

// Inserts a small payroll by plain SQL and checks the records that T1200DAO builds from it, either
// for one worker with f_Esocial_S1200 or for a set through T1200Conjunto. The last argument
// chooses the payslips: 1 takes type "01", 2 takes type "06", and type "07" comes out in neither.
// SetUp gives each test the same rows; a test then adds, changes or deletes some before it asks
// for records. Expected amounts are made from text, so they are exact Currency values and not
// rounded doubles.
Currency reais(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

class T1200DAOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No competence is set afterwards, because the builder gets it as an argument.
        pLimparContextoLogin();
        // Adjacent literals join into one statement, and a comma ends it; a missing comma would
        // run two inserts together.
        for (const char* sql : {
                 "Insert Into TABGREMPR (CODIG_EMPR, RAZAO_EMPR, NOCGC_EMPR) Values (12, 'DOZE', '12.345.678/0001-90')",
                 "Insert Into TABFIEMPR (CODIG_EMPR, COMPE_EMPR, SIMPN_EMPR) Values (12, '201808', '1')",
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC, NOCPF_FUNC, NOPIS_FUNC, OCORR_FUNC)"
                 " Values (12, 345, 'ANA', '11122233344', '12345678901', '06')",
                 "Insert Into TABFPFUN2 (EMPRE_FUN2, CODIG_FUN2, ATVSN_FUN2) Values (12, 345, 3)",
                 "Insert Into TABFPFUN3 (EMPRE_FUN3, CODIG_FUN3, CATEG_FUN3, LOTAC_FUN3) Values (12, 345, 101, 7)",
                 // A worker with no complement rows and a matricula too wide to be made.
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC) Values (12, 1234567, 'LONGO')",
                 "Insert Into TABFPLOCA (EMPRE_LOCA, CODIG_LOCA, S1005_LOCA, NOCEI_LOCA) Values (12, 5, '1', '12.345.67890/12')",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN, IINSS_EVEN) Values (1, 'SALARIO', '01', 11, 11)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN, IINSS_EVEN) Values (50, 'HORA EXTRA 50%', '15', 11, 11)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN, IINSS_EVEN) Values (350, 'SALARIO FAMILIA', '01', 11, 23)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN, IINSS_EVEN, NATUR_EVEN) Values (400, 'PLANO', '01', 11, 11, 9219)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (520, 'IRRF', '01', 31)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (903, 'LIQUIDO', '01', 0)",
                 "Insert Into TABFPFICC (EMPRE_FICC, FUNCI_FICC, COMPE_FICC, TPPGT_FICC, ITEMF_FICC, DTPGT_FICC, LOCAL_FICC) Values (12, 345, '201808', '01', 1, '2018-08-31', 5)",
                 "Insert Into TABFPFICC (EMPRE_FICC, FUNCI_FICC, COMPE_FICC, TPPGT_FICC, ITEMF_FICC, DTPGT_FICC) Values (12, 345, '201808', '06', 1, '2018-12-20')",
                 "Insert Into TABFPFICC (EMPRE_FICC, FUNCI_FICC, COMPE_FICC, TPPGT_FICC, ITEMF_FICC, DTPGT_FICC) Values (12, 345, '201808', '07', 1, '2018-11-30')",
                 "Insert Into TABFPFICC (EMPRE_FICC, FUNCI_FICC, COMPE_FICC, TPPGT_FICC, ITEMF_FICC, DTPGT_FICC) Values (12, 1234567, '201808', '01', 1, '2018-08-31')",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '01', 1, 1, 30, 3000)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '01', 1, 50, 10, 300)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '01', 1, 350, 0, 10)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '01', 1, 400, 0, 150)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '01', 1, 520, 0, 200)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '01', 1, 903, 0, 2800)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '06', 1, 1, 8, 2000)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201808', '07', 1, 1, 30, 3000)",
                 "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 1234567, '201808', '01', 1, 1, 30, 3000)",
                 // Two operators: holder and a dependant with operator A, holder with operator B.
                 "Insert Into TABFPDEPE (EMPRE_DEPE, FUNCI_DEPE, ITEMD_DEPE, NOMED_DEPE, DTNAS_DEPE, NOCPF_DEPE, TESOC_DEPE) Values (12, 345, 2, 'FILHO', '2010-05-04', '55566677788', 3)",
                 "Insert Into TABFPBENE (CODIG_BENE, NOCGC_BENE, RGANS_BENE, EVENT_BENE) Values (1, '11111111000111', '111111', 400)",
                 "Insert Into TABFPBENE (CODIG_BENE, NOCGC_BENE, RGANS_BENE, EVEAN_BENE) Values (2, '22222222000122', '222222', '140401')",
                 "Insert Into TABFPMBEN (EMPRE_MBEN, FUNCI_MBEN, COMPE_MBEN, CODIG_MBEN, SEQUE_MBEN) Values (12, 345, '201808', 1, 1)",
                 "Insert Into TABFPMBEN (EMPRE_MBEN, FUNCI_MBEN, COMPE_MBEN, CODIG_MBEN, SEQUE_MBEN) Values (12, 345, '201808', 2, 1)",
                 "Insert Into TABFPCBEN (EMPRE_CBEN, FUNCI_CBEN, COMPE_CBEN, CODIG_CBEN, SEQUE_CBEN, TITUL_CBEN, VLFUN_CBEN) Values (12, 345, '201808', 1, 1, -1, 100)",
                 "Insert Into TABFPCBEN (EMPRE_CBEN, FUNCI_CBEN, COMPE_CBEN, CODIG_CBEN, SEQUE_CBEN, TITUL_CBEN, VLFUN_CBEN) Values (12, 345, '201808', 1, 1, 2, 50)",
                 "Insert Into TABFPCBEN (EMPRE_CBEN, FUNCI_CBEN, COMPE_CBEN, CODIG_CBEN, SEQUE_CBEN, TITUL_CBEN, VLFUN_CBEN) Values (12, 345, '201808', 2, 1, -1, 80)",
             })
            pdb.exec(QString::fromUtf8(sql));
    }

    payrolltest::PayrollDatabase pdb;
};

TEST_F(T1200DAOTest, MonthlyPayslipWithItsLinesAndPlanContributions)
{
    const a_Esocial_S1200 rs = T1200DAO().f_Esocial_S1200(12, 345, QStringLiteral("201808"), 1);
    ASSERT_EQ(rs.size(), 1);  // "06" and "07" are not monthly remuneration
    // Refers into rs, which must stay alive as long as r is used.
    const r_Esocial_S1200& r = rs[0];
    EXPECT_EQ(r.cpfTrab, QStringLiteral("11122233344"));
    EXPECT_EQ(r.nisTrab, QStringLiteral("12345678901"));
    // Made from company and worker code, padded to four and six digits, since this worker has no
    // MATRI_FUN3.
    EXPECT_EQ(r.matricula, QStringLiteral("0012.000345"));
    EXPECT_EQ(r.codCateg, 101);
    EXPECT_EQ(r.grauExp, QStringLiteral("2"));
    EXPECT_EQ(r.indSimples, QStringLiteral("2"));
    EXPECT_EQ(r.ideEstabLot_tpInsc, QStringLiteral("4"));
    // The digits of NOCEI_LOCA from location 5, which the payslip names, and not the company's
    // CNPJ.
    EXPECT_EQ(r.ideEstabLot_nrInsc, QStringLiteral("123456789012"));
    // Company 12 and LOTAC_FUN3 7, each padded to four digits.
    EXPECT_EQ(r.ideEstabLot_codLotacao, QStringLiteral("0012.0007"));
    // Payslip type, company and worker, item number and payment date. Two payslips of a worker get
    // different identifiers as long as one of these parts differs.
    EXPECT_EQ(r.ideDmDev, QStringLiteral("01-0012.000345.01-31/08/2018"));
    // 350 (INSS 23), 520 (withheld IRRF) and 903 (a base that is no pay item) give no line.
    QStringList codigos;
    for (const auto& v : r.detVerbas)
        codigos << v.codRubr;
    // Also checks the order of the lines and that event codes are padded to three digits.
    EXPECT_EQ(codigos, (QStringList{"001", "050", "400"}));
    // Value by reference: 3000 / 30 = 100.
    EXPECT_DOUBLE_EQ(r.detVerbas[0].vrUnit, 100);
    EXPECT_DOUBLE_EQ(r.detVerbas[1].fatorRubr, 50);
    EXPECT_EQ(r.detVerbas[2].vrRubr, reais("150.00"));
    // One entry for each contribution row: 100 for the holder and 50 for the dependant with the
    // first operator, 80 for the holder with the second.
    ASSERT_EQ(r.detPlano.size(), 3);
    EXPECT_TRUE(r.detPlano[0].detOper);
    EXPECT_EQ(r.detPlano[0].cnpjOper, QStringLiteral("11111111000111"));
    EXPECT_EQ(r.detPlano[0].vrPgTit, reais("100.00"));
    // detOper is true only on the first entry of an operator. The dependant belongs to the
    // operator opened by the entry before, so the order of the entries carries meaning.
    EXPECT_FALSE(r.detPlano[1].detOper);
    // TITUL_CBEN 2 leads to the dependant with ITEMD_DEPE 2, whose row supplies type, CPF, name
    // and birth date; -1 marks the holder.
    EXPECT_EQ(r.detPlano[1].tpDep, QStringLiteral("3"));
    EXPECT_EQ(r.detPlano[1].cpfDep, QStringLiteral("55566677788"));
    EXPECT_EQ(r.detPlano[1].nmDep, QStringLiteral("FILHO"));
    EXPECT_EQ(r.detPlano[1].dtNascto, TDateTime::fromDate(QDate(2010, 5, 4)));
    EXPECT_EQ(r.detPlano[1].vlrPgDep, reais("50.00"));
    // A dependant's share goes into vlrPgDep only. In vrPgTit as well, the 50 would count twice.
    EXPECT_TRUE(r.detPlano[1].vrPgTit.isZero());
    EXPECT_TRUE(r.detPlano[2].detOper);
    EXPECT_EQ(r.detPlano[2].regANS, QStringLiteral("222222"));
    EXPECT_EQ(r.detPlano[2].vrPgTit, reais("80.00"));
}

TEST_F(T1200DAOTest, ThirteenthSalaryPeriodTakesOnlyItsPayslip)
{
    const a_Esocial_S1200 rs = T1200DAO().f_Esocial_S1200(12, 345, QStringLiteral("201808"), 2);
    ASSERT_EQ(rs.size(), 1);
    // The date is that of the payment, in December, although the payslip belongs to competence
    // 201808.
    EXPECT_EQ(rs[0].ideDmDev, QStringLiteral("06-0012.000345.01-20/12/2018"));
    // The plan contributions of 201808 exist, but they go with the monthly record and must not be
    // repeated here.
    EXPECT_TRUE(rs[0].detPlano.isEmpty());
    // A competence without payslips gives an empty list, not an error.
    EXPECT_TRUE(T1200DAO().f_Esocial_S1200(12, 345, QStringLiteral("201809"), 1).isEmpty());
}

TEST_F(T1200DAOTest, PlanWithoutContributionsFallsBackToTheItemsPlanAndMatriculaIsPreferred)
{
    // With no contribution rows left, the builder has to find the plan from the worker's plans in
    // TABFPBENF and the payslip's lines.
    pdb.exec("Delete From TABFPCBEN");
    pdb.exec("Update TABFPFUN3 Set MATRI_FUN3 = 'M-77' Where CODIG_FUN3 = 345");
    // Plan 2 is inserted before plan 1, so that taking simply the first plan found would give the
    // wrong operator.
    pdb.exec("Insert Into TABFPBENF (EMPRE_BENF, FUNCI_BENF, CODIG_BENF) Values (12, 345, 2)");
    pdb.exec("Insert Into TABFPBENF (EMPRE_BENF, FUNCI_BENF, CODIG_BENF) Values (12, 345, 1)");
    const a_Esocial_S1200 rs = T1200DAO().f_Esocial_S1200(12, 345, QStringLiteral("201808"), 1);
    ASSERT_EQ(rs.size(), 1);
    // The stored matricula is used as it stands, in place of the one made from the codes.
    EXPECT_EQ(rs[0].matricula, QStringLiteral("M-77"));
    // Plan 2 lists "140" and "401" but not 400: only plan 1 (by its item) matches.
    ASSERT_EQ(rs[0].detPlano.size(), 1);
    EXPECT_EQ(rs[0].detPlano[0].cnpjOper, QStringLiteral("11111111000111"));
    // The whole value of the payslip line of event 400 goes to the holder, as nothing tells how it
    // is shared.
    EXPECT_EQ(rs[0].detPlano[0].vrPgTit, reais("150.00"));
    EXPECT_TRUE(rs[0].detPlano[0].detOper);
}

// A set of several statement blocks (600 workers: blocks of 250) gives each worker the records
// of his own read: only his company's and competence's payslips, those without items left out.
TEST_F(T1200DAOTest, ASetOfSeveralBlocksGivesEachWorkerHisOwnRecords)
{
    // The foreign payslips carry event 50 with a value of 7. If company or competence were left
    // out of a condition, that amount would turn up in the lines checked below.
    for (const char* sql : {
             "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC) Values (12, 346, 'SEM ITENS')",
             "Insert Into TABFPFICC (EMPRE_FICC, FUNCI_FICC, COMPE_FICC, TPPGT_FICC, ITEMF_FICC, DTPGT_FICC) Values (12, 346, '201808', '01', 1, '2018-08-31')",
             // The same worker code in another company and in another competence.
             "Insert Into TABGREMPR (CODIG_EMPR, RAZAO_EMPR, NOCGC_EMPR) Values (13, 'TREZE', '98.765.432/0001-98')",
             "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC) Values (13, 345, 'OUTRA')",
             "Insert Into TABFPFICC (EMPRE_FICC, FUNCI_FICC, COMPE_FICC, TPPGT_FICC, ITEMF_FICC, DTPGT_FICC) Values (13, 345, '201808', '01', 1, '2018-08-31')",
             "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (13, 345, '201808', '01', 1, 50, 1, 7)",
             "Insert Into TABFPFICC (EMPRE_FICC, FUNCI_FICC, COMPE_FICC, TPPGT_FICC, ITEMF_FICC, DTPGT_FICC) Values (12, 345, '201807', '01', 1, '2018-07-31')",
             "Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI, REFER_FICI, VALOR_FICI) Values (12, 345, '201807', '01', 1, 50, 1, 7)",
         })
        pdb.exec(QString::fromUtf8(sql));
    // Codes run down from 600 to 1, and most of them have no worker. Cut in this order, the blocks
    // are 600 to 351, 350 to 101 and 100 to 1, so worker 345 is not in the first one.
    QList<int> funcionarios;
    for (int f = 600; f >= 1; --f)
        funcionarios << f;
    // Declared before conjunto, which is given it, and so destroyed after it.
    const T1200DAO dao;
    T1200Conjunto conjunto(dao, 12, funcionarios, QStringLiteral("201808"), 1);
    const a_Esocial_S1200 porConjunto = conjunto.Registros(345);
    // The single read serves as the measure for the set: both ways must give the same record.
    const a_Esocial_S1200 sozinho = dao.f_Esocial_S1200(12, 345, QStringLiteral("201808"), 1);
    ASSERT_EQ(porConjunto.size(), 1);
    ASSERT_EQ(sozinho.size(), 1);
    QStringList codigos;
    for (const auto& v : porConjunto[0].detVerbas)
        codigos << v.codRubr + QLatin1Char('=') + v.vrRubr.toString();
    // Amounts are part of the texts, so a line from another company or month would be noticed even
    // if its event code is the same.
    EXPECT_EQ(codigos, (QStringList{"001=3000.00", "050=300.00", "400=150.00"}));
    EXPECT_EQ(porConjunto[0].ideDmDev, sozinho[0].ideDmDev);
    EXPECT_EQ(porConjunto[0].detVerbas.size(), sozinho[0].detVerbas.size());
    ASSERT_EQ(porConjunto[0].detPlano.size(), 3);
    EXPECT_EQ(porConjunto[0].detPlano[2].vrPgTit, reais("80.00"));
    // Worker 346 has a payslip without items, which gives no record; the single read below must
    // agree.
    EXPECT_TRUE(conjunto.Registros(346).isEmpty());
    EXPECT_TRUE(dao.f_Esocial_S1200(12, 346, QStringLiteral("201808"), 1).isEmpty());
    // A code in the set without a worker row gives an empty list and does not disturb the others.
    EXPECT_TRUE(conjunto.Registros(600).isEmpty());
}

TEST_F(T1200DAOTest, WorkerWhoseCodeDoesNotFitIsRefusedByName)
{
    try {
        // Seven digits do not fit the six of the identifier. Cutting the code could give it the
        // identifier of another worker, so the call must throw, and its result is not needed.
        T1200DAO().f_Esocial_S1200(12, 1234567, QStringLiteral("201808"), 1);
        FAIL() << "no error";
    } catch (const payroll::EIdentificadorLongo& e) {
        // The message names the worker and the limit, so that the user can find the record; the
        // text is compared exactly.
        EXPECT_STREQ(e.what(), "O funcionário 1234567 não cabe em 6 dígitos do identificador do eSocial");
    }
}

}  // namespace
