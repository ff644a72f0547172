// The rural-production builder over the entries of company 12 in 201807:
// suppliers F1 (CPF), F2 (CNPJ), F3 (CPF, no producer number) and F4 (no
// inscription at all).
#include <gtest/gtest.h>

#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/T1250DAO.h"
#include "support/QtPrint.h"

namespace {

Currency reais(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

// The database is a plain member here: the framework creates a new fixture object for each test,
// and neither test needs to rebuild it midway.
class T1250DAOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pLimparContextoLogin();
        // Supplier 10 is inserted before supplier 5 so that sorting by code is visible in the
        // results. Of the entries of supplier 10, 3 is cancelled, 4 is outgoing and 8 belongs to
        // the next month, leaving 1000 and 500. Inscriptions are stored with and without
        // punctuation, and supplier 30 has a CPF of one space, which must count as none.
        for (const char* sql : {
                 "Insert Into TABGRFORN (PLANO_FORN, CODIG_FORN, NOCPF_FORN, NOCGC_FORN, NORUR_FORN) Values (1, 10, '111.222.333-44', '', '1')",
                 "Insert Into TABGRFORN (PLANO_FORN, CODIG_FORN, NOCGC_FORN, NORUR_FORN) Values (1, 5, '12.345.678/0001-90', '2')",
                 "Insert Into TABGRFORN (PLANO_FORN, CODIG_FORN, NOCPF_FORN, NORUR_FORN) Values (1, 20, '55566677788', '')",
                 "Insert Into TABGRFORN (PLANO_FORN, CODIG_FORN, NOCPF_FORN, NOCGC_FORN, NORUR_FORN) Values (1, 30, ' ', '', '3')",
                 "Insert Into TABFILANC (EMPRE_LANC, SEQUE_LANC, COMPE_LANC, MOVIM_LANC, SITNF_LANC, PLANO_LANC, FORNE_LANC, NFINI_LANC, SERIE_LANC, DTEMI_LANC, VALOR_LANC)"
                 " Values (12, 1, '201807', 'E', '1', 1, 10, '101', 'A', '2018-07-02', 1000)",
                 "Insert Into TABFILANC (EMPRE_LANC, SEQUE_LANC, COMPE_LANC, MOVIM_LANC, SITNF_LANC, PLANO_LANC, FORNE_LANC, NFINI_LANC, SERIE_LANC, DTEMI_LANC, VALOR_LANC)"
                 " Values (12, 2, '201807', 'E', Null, 1, 10, '102', 'A', '2018-07-03', 500)",
                 "Insert Into TABFILANC (EMPRE_LANC, SEQUE_LANC, COMPE_LANC, MOVIM_LANC, SITNF_LANC, PLANO_LANC, FORNE_LANC, NFINI_LANC, VALOR_LANC)"
                 " Values (12, 3, '201807', 'E', '3', 1, 10, '103', 700)",
                 "Insert Into TABFILANC (EMPRE_LANC, SEQUE_LANC, COMPE_LANC, MOVIM_LANC, SITNF_LANC, PLANO_LANC, FORNE_LANC, NFINI_LANC, VALOR_LANC)"
                 " Values (12, 4, '201807', 'S', '1', 1, 10, '104', 900)",
                 "Insert Into TABFILANC (EMPRE_LANC, SEQUE_LANC, COMPE_LANC, MOVIM_LANC, SITNF_LANC, PLANO_LANC, FORNE_LANC, NFINI_LANC, VALOR_LANC)"
                 " Values (12, 5, '201807', 'E', '1', 1, 5, '201', 1200)",
                 "Insert Into TABFILANC (EMPRE_LANC, SEQUE_LANC, COMPE_LANC, MOVIM_LANC, SITNF_LANC, PLANO_LANC, FORNE_LANC, NFINI_LANC, VALOR_LANC)"
                 " Values (12, 6, '201807', 'E', '1', 1, 20, '301', 300)",
                 "Insert Into TABFILANC (EMPRE_LANC, SEQUE_LANC, COMPE_LANC, MOVIM_LANC, SITNF_LANC, PLANO_LANC, FORNE_LANC, NFINI_LANC, VALOR_LANC)"
                 " Values (12, 7, '201807', 'E', '1', 1, 30, '401', 50)",
                 "Insert Into TABFILANC (EMPRE_LANC, SEQUE_LANC, COMPE_LANC, MOVIM_LANC, SITNF_LANC, PLANO_LANC, FORNE_LANC, NFINI_LANC, VALOR_LANC)"
                 " Values (12, 8, '201808', 'E', '1', 1, 10, '501', 80)",
             })
            pdb.exec(QString::fromUtf8(sql));
    }

    payrolltest::PayrollDatabase pdb;
};

// No row in TABGREMP2 says that the company takes part in the programme, so this covers the
// default as well: a missing row means outside.
TEST_F(T1250DAOTest, OutsideTheProgrammeOnlyNaturalPersonsUnderIndicatorOne)
{
    const a_Esocial_S1250 rs = T1250DAO().f_Esocial_S1250(12, QStringLiteral("201807"));
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs[0].indAquis, QStringLiteral("1"));
    // 1000.00 and 500.00 from supplier 10. The excluded suppliers' 1200, 300 and 50 must be absent
    // from the total, not just from the producer list.
    EXPECT_EQ(rs[0].vlrTotAquis, reais("1500.00"));
    ASSERT_EQ(rs[0].ideProdutor.size(), 1);  // F2 has a CNPJ, F3 no producer number, F4 no inscription
    const auto& p = rs[0].ideProdutor[0];
    EXPECT_EQ(p.tpInscProd, QStringLiteral("2"));
    // Stored as 111.222.333-44; the dots and the dash are removed.
    EXPECT_EQ(p.nrInscProd, QStringLiteral("11122233344"));
    EXPECT_EQ(p.vlrBruto, reais("1500.00"));
    ASSERT_EQ(p.nfs.size(), 2);  // the invoice without situation is kept; cancelled and outgoing ones are not
    EXPECT_EQ(p.nfs[0].nrDocto, QStringLiteral("101"));
    EXPECT_EQ(p.nfs[0].serie, QStringLiteral("A"));
    EXPECT_EQ(p.nfs[0].dtEmisNF, TDateTime::fromDate(QDate(2018, 7, 2)));
    EXPECT_EQ(p.nfs[1].nrDocto, QStringLiteral("102"));
    // This is the entry whose situation is null. In SQL a plain comparison with null is not true,
    // so a simple "different from cancelled" condition would lose it and the total would be
    // 1000.00.
    EXPECT_EQ(p.nfs[1].vlrBruto, reais("500.00"));
}

TEST_F(T1250DAOTest, ProgrammeEntityGetsLegalEntitiesAndNaturalPersonsInSupplierOrder)
{
    // Has to be stored before the builder runs, which is what switches the indicators below.
    pdb.exec("Insert Into TABGREMP2 (CODIG_EMP2, ENPAA_EMP2) Values (12, 'S')");
    const a_Esocial_S1250 rs = T1250DAO().f_Esocial_S1250(12, QStringLiteral("201807"));
    // Groups follow the supplier codes: supplier 5, with a CNPJ, opens the group with indicator 3,
    // and supplier 10, with a CPF, the one with indicator 2. The indicators are therefore not in
    // ascending order.
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs[0].indAquis, QStringLiteral("3"));
    ASSERT_EQ(rs[0].ideProdutor.size(), 1);
    EXPECT_EQ(rs[0].ideProdutor[0].tpInscProd, QStringLiteral("1"));
    EXPECT_EQ(rs[0].ideProdutor[0].nrInscProd, QStringLiteral("12345678000190"));
    EXPECT_EQ(rs[0].vlrTotAquis, reais("1200.00"));
    EXPECT_EQ(rs[1].indAquis, QStringLiteral("2"));
    // Suppliers 20 and 30 stay out inside the programme too, so the natural persons' total is
    // still 1500.00.
    EXPECT_EQ(rs[1].vlrTotAquis, reais("1500.00"));
    // A month without entries gives no group at all, rather than one with a zero total.
    EXPECT_TRUE(T1250DAO().f_Esocial_S1250(12, QStringLiteral("201806")).isEmpty());
}

}  // namespace
