// The payments builder over a small payroll: worker 345 of company 12, whose
// July payslip is paid on 5 August and whose vacation is paid on 10 August,
// with three alimony beneficiaries; the company's first competence of the
// periodic events is May 2018.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DaoTestSupport.h"
#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "payroll/dao/T1210DAO.h"
#include "support/QtPrint.h"

namespace {

// Expected amounts are written as decimal text so that a figure such as 189.59 reaches Currency
// without first being rounded as a binary double.
Currency reais(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

// Builds the header row of one payslip of company 12. The arg calls fill the lowest placeholders
// still open, so their order must follow the numbering in the text. Values go in exactly as given,
// between quotes, so they have to be free of quotes and of percent signs followed by digits.
QString folha(int funci, const char* compe, const char* tppgt, int itemf, const char* dtpgt)
{
    return QStringLiteral("Insert Into TABFPFICC (EMPRE_FICC, FUNCI_FICC, COMPE_FICC, TPPGT_FICC, ITEMF_FICC, DTPGT_FICC)"
                          " Values (12, %1, '%2', '%3', %4, '%5')")
        .arg(funci)
        .arg(QString::fromLatin1(compe), QString::fromLatin1(tppgt))
        .arg(itemf)
        .arg(QString::fromLatin1(dtpgt));
}

// Builds one line of a payslip. The first four arguments must repeat those given to folha, since
// they are what ties the line to its header. The amount comes before the reference in the
// parameter list but after it in the statement, which is why the last arg call swaps them. Both
// are inserted unquoted and have to be valid SQL numbers with a decimal point.
QString item(int funci, const char* compe, const char* tppgt, int itemf, int evento, const char* valor,
             const char* refer = "0")
{
    return QStringLiteral("Insert Into TABFPFICI (EMPRE_FICI, FUNCI_FICI, COMPE_FICI, TPPGT_FICI, ITEMF_FICI, EVENT_FICI,"
                          " REFER_FICI, VALOR_FICI) Values (12, %1, '%2', '%3', %4, %5, %6, %7)")
        .arg(funci)
        .arg(QString::fromLatin1(compe), QString::fromLatin1(tppgt))
        .arg(itemf)
        .arg(evento)
        .arg(QString::fromLatin1(refer), QString::fromLatin1(valor));
}

// Holds the database and the obligation setting that the builder reads behind its arguments. Tests
// add or change rows through pdb first and call pagamentos afterwards, as the builder sees
// whatever is stored at the time of the call.
class T1210DAOTest : public ::testing::Test {
protected:
    // The work sits in montar rather than here so that a test running through a table of cases can
    // rebuild the same starting point between them.
    void SetUp() override { montar(); }

    // A fresh database with the fixture's rows.
    void montar()
    {
        // Destroys the previous database before the next one is constructed. With the assignment
        // alone, the new object would be built while the old one still lived, and the old one's
        // destructor would run last.
        pdb.reset();
        pdb = std::make_unique<payrolltest::PayrollDatabase>();
        pLimparContextoLogin();
        // Set after the context is cleared, so that clearing cannot undo it. The receipt test
        // depends on this environment: it expects rows with AMBIE 1 to be found and the one with 0
        // to be passed over.
        StrUsuarioLogado = QStringLiteral("NINGUEM");  // no user row: restricted production
        // The last number of an event row is its income tax incidence, which decides whether a
        // payslip line is reported. The beneficiaries' percentages, 30, 30 and 40, add up to 100.
        // Where a literal has no comma after it, the next one continues the same statement.
        for (const char* sql : {
                 "Insert Into TABGREMPR (CODIG_EMPR, RAZAO_EMPR, NOCGC_EMPR) Values (12, 'DOZE', '12345678000190')",
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC, NOCPF_FUNC) Values (12, 345, 'ANA', '11122233344')",
                 "Insert Into TABFPFUN3 (EMPRE_FUN3, CODIG_FUN3, CATEG_FUN3, LOTAC_FUN3, MATRI_FUN3) Values (12, 345, 101, 7, '0012.000345')",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (1, 'SALARIO', '01', 11)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (50, 'HORA EXTRA 50%', '15', 31)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (100, 'FERIAS', '01', 13)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (520, 'IRRF', '01', 31)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (521, 'IRRF FERIAS', '01', 33)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (552, 'PENSAO', '01', 51)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (700, 'SEM INCIDENCIA', '01', 99)",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, ROTIN_EVEN, IIRRF_EVEN) Values (930, 'BASE IRRF', '01', 11)",
                 "Insert Into TABFPPENS (EMPRE_PENS, FUNCI_PENS, ITEMP_PENS, BENEF_PENS, NOCPF_PENS, DTNAS_PENS, REFER_PENS)"
                 " Values (12, 345, 1, 'PEDRO', '22233344455', '2010-01-02', 30)",
                 "Insert Into TABFPPENS (EMPRE_PENS, FUNCI_PENS, ITEMP_PENS, BENEF_PENS, NOCPF_PENS, DTNAS_PENS, REFER_PENS)"
                 " Values (12, 345, 2, 'PAULA', '33344455566', '2012-03-04', 30)",
                 "Insert Into TABFPPENS (EMPRE_PENS, FUNCI_PENS, ITEMP_PENS, BENEF_PENS, NOCPF_PENS, DTNAS_PENS, REFER_PENS)"
                 " Values (12, 345, 3, 'JOAO', '44455566677', '2014-05-06', 40)",
                 "Insert Into TABFPFERI (EMPRE_FERI, FUNCI_FERI, ITEMF_FERI, GOZO1_FERI, DIASF_FERI) Values (12, 345, 1, '2018-08-13', 30)",
             })
            pdb->exec(QString::fromUtf8(sql));
        // The July payslip paid in August, and the vacation paid in August.
        for (const QString& sql : {
                 // July carries the net pay in 903 and the dependants' deduction in 927, neither
                 // of which has an event row. The vacation has no 927, so its deduction must come
                 // out as zero. Its 903 holds 3700, the same as 4000 less 300, so both ways of
                 // reaching the net agree on that payslip.
                 folha(345, "201807", "01", 1, "2018-08-05"),
                 item(345, "201807", "01", 1, 1, "3000", "30"),
                 item(345, "201807", "01", 1, 520, "200"),
                 item(345, "201807", "01", 1, 552, "1000"),
                 item(345, "201807", "01", 1, 700, "10"),
                 item(345, "201807", "01", 1, 903, "1800"),
                 item(345, "201807", "01", 1, 927, "189.59"),
                 folha(345, "201808", "03", 1, "2018-08-10"),
                 item(345, "201808", "03", 1, 100, "4000", "30"),
                 item(345, "201808", "03", 1, 521, "300"),
                 item(345, "201808", "03", 1, 903, "3700"),
             })
            pdb->exec(sql);
    }

    // The competence passed is the month in which the money was paid, not the payslip's own. That
    // is how July's payslip turns up when 201808 is asked for.
    a_Esocial_S1210 pagamentos(int funci = 345) { return T1210DAO().f_Esocial_S1210(12, funci, QStringLiteral("201808")); }

    // A pointer, because montar has to destroy and rebuild the database within a single test.
    std::unique_ptr<payrolltest::PayrollDatabase> pdb;
    // As a member it is in force before SetUp runs and stays so through all rebuilds. It sets the
    // boundary used below: a 201804 payslip counts as an earlier period, a 201806 one does not.
    payrolltest::ScopedObrigacao obrigacao{QStringLiteral("201805")};
};

// Comparing the whole list of codes checks order, extra lines and missing lines at once. Codes
// come back padded to three digits, so event 1 reads "001" and event 50 reads "050".
QStringList codigos(const r_Esocial_S1210_Pagto& p)
{
    QStringList c;
    for (const auto& v : p.detVerbas)
        c << v.codRubr;
    return c;
}

// Follows both payslips field by field. Payments come out in order of payment date, so index 0 is
// the one of the 5th and index 1 the one of the 10th; the cases in the next test count on the same
// order when they look for an added payment at index 2.
TEST_F(T1210DAOTest, MonthlyPaymentAndVacationOfTheMonth)
{
    const a_Esocial_S1210 rs = pagamentos();
    // The fatal form of the check is needed here, as the indexing below would run past the end of
    // a shorter list.
    ASSERT_EQ(rs.size(), 2);

    const r_Esocial_S1210& mensal = rs[0];
    EXPECT_EQ(mensal.cpfBenef, QStringLiteral("11122233344"));
    EXPECT_EQ(mensal.matricula, QStringLiteral("0012.000345"));
    EXPECT_EQ(mensal.codCateg, QStringLiteral("101"));
    EXPECT_EQ(mensal.dtPgto, QStringLiteral("05/08/2018"));
    EXPECT_EQ(mensal.tpPgto, QStringLiteral("1"));
    // Taken from item 927 of the July payslip.
    EXPECT_EQ(mensal.vrDedDep, reais("189.59"));
    EXPECT_TRUE(mensal.indResBr.isEmpty());
    ASSERT_EQ(mensal.infoPagto.size(), 1);
    const r_Esocial_S1210_Pagto& fl = mensal.infoPagto[0];
    EXPECT_EQ(fl.infoPagto, QStringLiteral("detPgtoFl"));
    EXPECT_EQ(fl.perRef, QStringLiteral("2018-07"));  // July's payslip, paid in August
    // The identifier is the payslip type, company in four digits, worker in six, item in two, then
    // the payment date. The competence is not part of it. These widths are what the refusal test
    // runs into.
    EXPECT_EQ(fl.ideDmDev, QStringLiteral("01-0012.000345.01-05/08/2018"));
    EXPECT_EQ(fl.indPgtoTt, QStringLiteral("S"));
    EXPECT_EQ(fl.vrLiq, reais("1800.00"));  // the net pay item
    // A type 1 payment refers to no termination, so there is no receipt to look up.
    EXPECT_TRUE(fl.nrRecArq.isEmpty());
    // The salary (IRRF 11) is no withheld amount; 700 is outside the statement's incidences.
    EXPECT_EQ(codigos(fl), (QStringList{"520", "552"}));
    EXPECT_EQ(fl.detVerbas[0].tpBcIRRF, QStringLiteral("31"));
    EXPECT_EQ(fl.detVerbas[0].vrBcIRRF, reais("200.00"));
    EXPECT_TRUE(fl.detVerbas[0].detPenAlim.isEmpty());
    // The alimony shared 30/30/40 between the three beneficiaries.
    const auto& pensao = fl.detVerbas[1].detPenAlim;
    ASSERT_EQ(pensao.size(), 3);
    EXPECT_EQ(pensao[0].nmBenefic, QStringLiteral("PEDRO"));
    EXPECT_EQ(pensao[0].cpfBenef, QStringLiteral("22233344455"));
    EXPECT_EQ(pensao[0].dtNasctoBenef, TDateTime::fromDate(QDate(2010, 1, 2)));
    // Item 552 is 1000.00, so 30 % gives 300.00 and 40 % gives 400.00. The shares follow the
    // beneficiaries' item numbers.
    EXPECT_EQ(pensao[0].vlrPensao, reais("300.00"));
    EXPECT_EQ(pensao[1].vlrPensao, reais("300.00"));
    EXPECT_EQ(pensao[2].nmBenefic, QStringLiteral("JOAO"));
    EXPECT_EQ(pensao[2].vlrPensao, reais("400.00"));

    const r_Esocial_S1210& ferias = rs[1];
    EXPECT_EQ(ferias.dtPgto, QStringLiteral("10/08/2018"));
    EXPECT_EQ(ferias.tpPgto, QStringLiteral("7"));
    EXPECT_TRUE(ferias.vrDedDep.isZero());
    ASSERT_EQ(ferias.infoPagto.size(), 1);
    const r_Esocial_S1210_Pagto& fer = ferias.infoPagto[0];
    EXPECT_EQ(fer.infoPagto, QStringLiteral("detPgtoFer"));
    EXPECT_EQ(fer.perRef, QStringLiteral("2018-08"));
    EXPECT_EQ(fer.ideDmDev, QStringLiteral("03-0012.000345.01-10/08/2018"));
    // The start and the number of days come from the vacation row, not from the payslip line: once
    // that row is deleted, as a later case does, the start is empty and the days are 0 although
    // the line still has a reference of 30.
    EXPECT_EQ(fer.dtIniGoz, TDateTime::fromDate(QDate(2018, 8, 13)));
    EXPECT_EQ(fer.qtDias, 30);
    EXPECT_EQ(fer.vrLiq, reais("3700.00"));  // 4000.00 earned less 300.00 withheld; 903 not counted
    // Unlike the monthly payment, a vacation also lists what was earned, so event 100 with
    // incidence 13 appears beside the withheld 521.
    EXPECT_EQ(codigos(fer), (QStringList{"100", "521"}));
    EXPECT_DOUBLE_EQ(fer.detVerbas[0].qtdRubr, 30);
    // The unit value is the amount divided by the reference, 4000 / 30 or about 133.33, and is not
    // rounded to cents.
    EXPECT_DOUBLE_EQ(fer.detVerbas[0].vrUnit, 4000.0 / 30);
    EXPECT_EQ(fer.detVerbas[0].tpBcIRRF, QStringLiteral("13"));

    // Nothing was paid in September, and that gives an empty list rather than an error.
    EXPECT_TRUE(T1210DAO().f_Esocial_S1210(12, 345, QStringLiteral("201809")).isEmpty());
}

// Changes to the fixture, and what they make of the month's payments.
TEST_F(T1210DAOTest, PaymentTypesEntriesAndShares)
{
    // One case: the label shown on failure, the statements run over a fresh fixture, and the
    // checks on the resulting payments. The checks return nothing because the fatal assertions
    // need a void function; such a failure leaves just that function, and the loop goes on to the
    // next case.
    struct Caso {
        const char* nome;
        QStringList sql;
        std::function<void(const a_Esocial_S1210&)> esperado;
    };
    const Caso casos[] = {
        {"two payslips paid the same day with the same type: one payment, two entries",
         {folha(345, "201808", "01", 2, "2018-08-05"), item(345, "201808", "01", 2, 1, "500"),
          item(345, "201808", "01", 2, 520, "20"), item(345, "201808", "01", 2, 903, "480")},
         [](const a_Esocial_S1210& rs) {
             // Payments are grouped by date and type. The added payslip shares the 5th and type 1
             // with July's, so the count stays at 2 and the first payment gains an entry.
             ASSERT_EQ(rs.size(), 2);
             ASSERT_EQ(rs[0].infoPagto.size(), 2);
             EXPECT_EQ(rs[0].infoPagto[1].ideDmDev, QStringLiteral("01-0012.000345.02-05/08/2018"));
             EXPECT_EQ(rs[0].infoPagto[1].perRef, QStringLiteral("2018-08"));
             EXPECT_EQ(rs[0].infoPagto[1].vrLiq, reais("480.00"));
             // The added salary of 500 has incidence 11 and is left out here just as in July; the
             // net comes from its own item 903.
             EXPECT_EQ(codigos(rs[0].infoPagto[1]), QStringList{"520"});
             EXPECT_EQ(rs[0].infoPagto[0].vrLiq, reais("1800.00"));
         }},
        {"payslips of two competences with the same type and item paid the same day stay apart",
         {folha(345, "201806", "01", 1, "2018-08-05"), item(345, "201806", "01", 1, 520, "15"),
          item(345, "201806", "01", 1, 903, "85")},
         [](const a_Esocial_S1210& rs) {
             // Both payslips are type 01, item 1, paid on the 5th, so their identifiers are the
             // same text. Telling entries apart by identifier alone would merge 85.00 and 1800.00
             // into one; the competence has to take part. Entries come out with the older
             // competence first.
             ASSERT_EQ(rs.size(), 2);
             ASSERT_EQ(rs[0].infoPagto.size(), 2);
             EXPECT_EQ(rs[0].infoPagto[0].perRef, QStringLiteral("2018-06"));
             EXPECT_EQ(rs[0].infoPagto[0].vrLiq, reais("85.00"));
             EXPECT_EQ(rs[0].infoPagto[1].perRef, QStringLiteral("2018-07"));
             EXPECT_EQ(rs[0].infoPagto[1].vrLiq, reais("1800.00"));
         }},
        {"a payslip of a competence before the company's obligation: an earlier period's payment",
         {folha(345, "201804", "01", 1, "2018-08-20"), item(345, "201804", "01", 1, 1, "100", "1"),
          item(345, "201804", "01", 1, 903, "100")},
         [](const a_Esocial_S1210& rs) {
             // April precedes the first competence, May 2018, and that overrides the type 01 that
             // would otherwise make it a type 1 payment.
             ASSERT_EQ(rs.size(), 3);
             EXPECT_EQ(rs[2].tpPgto, QStringLiteral("9"));
             EXPECT_EQ(rs[2].infoPagto[0].infoPagto, QStringLiteral("detPgtoAnt"));
             EXPECT_EQ(rs[2].infoPagto[0].perRef, QStringLiteral("2018-04"));
             EXPECT_EQ(codigos(rs[2].infoPagto[0]), QStringList{"001"});  // every incidence of the statement
             EXPECT_EQ(rs[2].infoPagto[0].vrLiq, reais("100.00"));
         }},
        {"a 13th-salary payslip refers to its year",
         {folha(345, "201808", "06", 1, "2018-08-30"), item(345, "201808", "06", 1, 520, "5"),
          item(345, "201808", "06", 1, 903, "495")},
         [](const a_Esocial_S1210& rs) {
             // The reference is cut to the year although the payslip is stored under 201808.
             // Payment type and entry kind remain those of a monthly payslip.
             ASSERT_EQ(rs.size(), 3);
             EXPECT_EQ(rs[2].tpPgto, QStringLiteral("1"));
             EXPECT_EQ(rs[2].infoPagto[0].infoPagto, QStringLiteral("detPgtoFl"));
             EXPECT_EQ(rs[2].infoPagto[0].perRef, QStringLiteral("2018"));
         }},
        {"a termination in the vacation's competence makes it an employee's termination payment",
         {"Insert Into TABFPRESC (EMPRE_RESC, FUNCI_RESC, COMPE_RESC, TIPOR_RESC) Values (12, 345, '201808', 0)"},
         [](const a_Esocial_S1210& rs) {
             // The termination row turns the August vacation payslip from type 7 into type 2. The
             // match is by competence, so July's payslip, paid in the same month, is unaffected.
             ASSERT_EQ(rs.size(), 2);
             EXPECT_EQ(rs[1].tpPgto, QStringLiteral("2"));
             const r_Esocial_S1210_Pagto& p = rs[1].infoPagto[0];
             EXPECT_EQ(p.infoPagto, QStringLiteral("detPgtoFl"));
             EXPECT_EQ(p.vrLiq, reais("3700.00"));  // now the net pay item
             // As an ordinary payslip entry it keeps just the withheld amounts, so the earned
             // event 100 drops out and the vacation dates are not filled in.
             EXPECT_EQ(codigos(p), QStringList{"521"});
             EXPECT_TRUE(p.dtIniGoz.isEmpty());
             EXPECT_EQ(rs[0].tpPgto, QStringLiteral("1"));  // July has no termination
         }},
        {"a worker without bond's termination",
         {"Insert Into TABFPRESC (EMPRE_RESC, FUNCI_RESC, COMPE_RESC, TIPOR_RESC) Values (12, 345, '201808', 0)",
          "Update TABFPFUN3 Set CATEG_FUN3 = 721"},
         [](const a_Esocial_S1210& rs) {
             // The category picks between the two termination types: 101 gave 2 in the case
             // before, 721 gives 3. The update needs no condition because the fixture has a single
             // complement row.
             ASSERT_EQ(rs.size(), 2);
             EXPECT_EQ(rs[1].tpPgto, QStringLiteral("3"));
             EXPECT_EQ(rs[1].codCateg, QStringLiteral("721"));
         }},
        {"a termination of another type does not count",
         {"Insert Into TABFPRESC (EMPRE_RESC, FUNCI_RESC, COMPE_RESC, TIPOR_RESC) Values (12, 345, '201808', 1)"},
         [](const a_Esocial_S1210& rs) {
             ASSERT_EQ(rs.size(), 2);
             EXPECT_EQ(rs[1].tpPgto, QStringLiteral("7"));
         }},
        {"a missing vacation row leaves the start empty for validation to report",
         {"Delete From TABFPFERI"},
         [](const a_Esocial_S1210& rs) {
             ASSERT_EQ(rs.size(), 2);
             EXPECT_TRUE(rs[1].infoPagto[0].dtIniGoz.isEmpty());
             EXPECT_EQ(rs[1].infoPagto[0].qtDias, 0);
         }},
        {"a beneficiary at 0 %: equal shares that add up to the amount",
         {"Update TABFPPENS Set REFER_PENS = 0 Where ITEMP_PENS = 2"},
         [](const a_Esocial_S1210& rs) {
             // One zero percentage sets all of them aside. 1000.00 / 3 is 333.33, three times that
             // is 999.99, and the last beneficiary takes the missing 0.01.
             const auto& p = rs[0].infoPagto[0].detVerbas[1].detPenAlim;
             ASSERT_EQ(p.size(), 3);
             EXPECT_EQ(p[0].vlrPensao, reais("333.33"));
             EXPECT_EQ(p[1].vlrPensao, reais("333.33"));
             EXPECT_EQ(p[2].vlrPensao, reais("333.34"));
         }},
        {"a single beneficiary takes the whole amount; none leaves the shares empty",
         {"Delete From TABFPPENS Where ITEMP_PENS > 1"},
         [](const a_Esocial_S1210& rs) {
             // The remaining beneficiary is registered at 30 % but receives 1000.00, not 300.00:
             // with one person the percentage is not applied.
             const auto& p = rs[0].infoPagto[0].detVerbas[1].detPenAlim;
             ASSERT_EQ(p.size(), 1);
             EXPECT_EQ(p[0].vlrPensao, reais("1000.00"));
         }},
        {"no beneficiary",
         {"Delete From TABFPPENS"},
         [](const a_Esocial_S1210& rs) { EXPECT_TRUE(rs[0].infoPagto[0].detVerbas[1].detPenAlim.isEmpty()); }},
        {"a worker without complement row is kept, with what validation will refuse",
         {"Delete From TABFPFUN3"},
         [](const a_Esocial_S1210& rs) {
             // The payments must survive the absent row. The missing category becomes 0 padded to
             // three digits.
             ASSERT_EQ(rs.size(), 2);
             EXPECT_TRUE(rs[0].matricula.isEmpty());
             EXPECT_EQ(rs[0].codCateg, QStringLiteral("000"));
         }},
        {"items from 800 up always give a line; routine 15 takes its factor from the description",
         {item(345, "201807", "01", 1, 930, "2000"), item(345, "201807", "01", 1, 50, "60", "2")},
         [](const a_Esocial_S1210& rs) {
             // Event 930 has incidence 11, which keeps the salary out, yet it is listed because of
             // its number. Items 903 and 927, without an event row, are not. Lines are ordered by
             // code, not by insertion.
             EXPECT_EQ(codigos(rs[0].infoPagto[0]), (QStringList{"050", "520", "552", "930"}));
             // The factor 50 is read out of the text "HORA EXTRA 50%", and the quantity 2 is the
             // line's reference.
             EXPECT_DOUBLE_EQ(rs[0].infoPagto[0].detVerbas[0].fatorRubr, 50);
             EXPECT_DOUBLE_EQ(rs[0].infoPagto[0].detVerbas[0].qtdRubr, 2);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rebuilding first keeps the cases independent; otherwise a deletion in one would carry
        // over into those after it.
        montar();
        for (const QString& sql : c.sql)
            pdb->exec(sql);
        c.esperado(pagamentos());
    }
}

// The bad rows can share one database because each call names the worker whose row it should trip
// over. In the last case worker 345 still has the payslip with item 100, so the expected message
// also shows that the requested competence is checked before any payslip is formatted. Its two
// spaces appear trimmed in the message.
TEST_F(T1210DAOTest, RowsThatCannotBeReportedAreRefusedByName)
{
    pdb->exec(QStringLiteral("Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC) Values (12, 1234567, 'LONGO')"));
    pdb->exec(folha(1234567, "201808", "01", 1, "2018-08-31"));
    pdb->exec(item(1234567, "201808", "01", 1, 903, "10"));
    pdb->exec(folha(345, "201808", "01", 100, "2018-08-31"));
    pdb->exec(item(345, "201808", "01", 100, 903, "10"));
    // This worker has no complement row, yet the message still names matricula digits 0012.000346:
    // the identifier is composed from the company and worker codes.
    pdb->exec(QStringLiteral("Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC) Values (12, 346, 'SEM COMPETENCIA')"));
    pdb->exec(folha(346, "", "01", 1, "2018-08-31"));
    pdb->exec(item(346, "", "01", 1, 903, "10"));

    const struct {
        const char* nome;
        std::function<void()> chamada;
        const char* mensagem;
    } casos[] = {
        {"a worker code wider than the matricula's",
         [] { T1210DAO().f_Esocial_S1210(12, 1234567, QStringLiteral("201808")); },
         "O funcionário 1234567 não cabe em 6 dígitos do identificador do eSocial"},
        {"a payslip item wider than its two digits",
         [] { T1210DAO().f_Esocial_S1210(12, 345, QStringLiteral("201808")); },
         "O item da folha 100 não cabe em 2 dígitos do identificador do eSocial"},
        {"a payslip without competence",
         [] { T1210DAO().f_Esocial_S1210(12, 346, QStringLiteral("201808")); },
         "O contracheque 01-0012.000346.01-31/08/2018 tem a competência \"\", que não é um mês válido (aaaamm)"},
        {"a blank competence asked for",
         [] { T1210DAO().f_Esocial_S1210(12, 345, QStringLiteral("  ")); },
         "A competência \"\" dos pagamentos não é um mês válido (aaaamm)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.chamada();
            // Without this, a call that returned normally would pass unnoticed. An exception of an
            // unrelated type is not caught here and fails the test through the framework.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // Both sides are decoded as UTF-8, since the messages contain accented letters.
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST_F(T1210DAOTest, WithoutAnObligationCompetenceNoPaymentIsOfAnEarlierPeriod)
{
    // Declared inside the test, it replaces the fixture's setting and is destroyed before the
    // fixture's own object, so the two end in reverse order of creation.
    payrolltest::ScopedObrigacao semObrigacao{QString()};
    pdb->exec(folha(345, "201804", "01", 1, "2018-08-20"));
    pdb->exec(item(345, "201804", "01", 1, 903, "100"));
    const a_Esocial_S1210 rs = pagamentos();
    ASSERT_EQ(rs.size(), 3);
    // The same April payslip is type 9 when the obligation starts in May 2018; with no start to
    // compare against it is an ordinary type 1.
    EXPECT_EQ(rs[2].tpPgto, QStringLiteral("1"));
    EXPECT_EQ(rs[2].infoPagto[0].perRef, QStringLiteral("2018-04"));
}

TEST_F(T1210DAOTest, ReceiptOfTheTerminationThePaymentRefersTo)
{
    struct Linha {
        int evento, filia, codigo, ambie, statu;
        const char* dtpro;
        const char* recibo;
    };
    // R2 is the right answer for 2299, being later than R1. The rows R3 to R6 each differ from it
    // in one respect and carry later dates, so dropping any one of those conditions would let the
    // wrong receipt win.
    const Linha linhas[] = {
        {2299, 12, 345, 1, 4, "2018-09-01 10:00:00", "R1"}, {2299, 12, 345, 1, 4, "2018-09-05 10:00:00", "R2"},
        {2299, 12, 345, 0, 4, "2018-09-09 10:00:00", "R3"},  // production
        {2299, 12, 345, 1, 1, "2018-09-10 10:00:00", "R4"},  // not finished
        {2299, 12, 346, 1, 4, "2018-09-11 10:00:00", "R5"},  // another worker
        {2299, 13, 345, 1, 4, "2018-09-12 10:00:00", "R6"},  // another branch
        {2399, 12, 345, 1, 4, "2018-09-03 10:00:00", "S1"},
    };
    int seque = 0;
    // The event number fills the table name and all column suffixes at once, as one placeholder
    // may occur many times. A running number keeps the sequence distinct.
    for (const Linha& l : linhas)
        pdb->exec(QStringLiteral("Insert Into TABFP%1 (EMPRE_%1, FILIA_%1, CODIG_%1, CPRES_%1, TPRES_%1, COMPE_%1, DTOPE_%1,"
                                " OPERA_%1, AMBIE_%1, SEQUE_%1, STATU_%1, DTPRO_%1, RECIB_%1)"
                                " Values (12, %2, %3, '201808', 0, '201808', '2018-08-31', 0, %4, %5, %6, '%7', '%8')")
                     .arg(l.evento)
                     .arg(l.filia)
                     .arg(l.codigo)
                     .arg(l.ambie)
                     .arg(++seque)
                     .arg(l.statu)
                     .arg(QString::fromLatin1(l.dtpro), QString::fromLatin1(l.recibo)));
    const T1210DAO dao;
    // Payment type 2 looks in the 2299 rows and type 3 in the 2399 rows.
    EXPECT_EQ(dao.ObterNrRecArq(12, 12, 345, QStringLiteral("201808"), QStringLiteral("2")), QStringLiteral("R2"));
    EXPECT_EQ(dao.ObterNrRecArq(12, 12, 345, QStringLiteral("201808"), QStringLiteral("3")), QStringLiteral("S1"));
    // No matching row gives an empty receipt, not an exception.
    EXPECT_EQ(dao.ObterNrRecArq(12, 12, 999, QStringLiteral("201808"), QStringLiteral("2")), QString());

    // Other payment types give nothing without reading: a detached database stays detached.
    Dm->IdbKorven.close();
    for (const char* tipo : {"1", "7", "9", ""})
        EXPECT_EQ(dao.ObterNrRecArq(12, 12, 345, QStringLiteral("201808"), QString::fromLatin1(tipo)), QString()) << tipo;
    // Had any of the four calls queried the database, it would be connected again, as the next two
    // lines show for type 2.
    EXPECT_FALSE(Dm->IdbKorven.connected());
    EXPECT_EQ(dao.ObterNrRecArq(12, 12, 345, QStringLiteral("201808"), QStringLiteral("2")), QStringLiteral("R2"));
    EXPECT_TRUE(Dm->IdbKorven.connected());
}

}  // namespace
