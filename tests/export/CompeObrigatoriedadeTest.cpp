// Obligation competence per environment and group, its four other forms, and
// the shared wrappers reaching it once the export is installed.
#include "ExportDb.h"
#include "export/competence/CompeObrigatoriedadeDAO.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"

using exporttest::ExportDb;

// Checks the year and month from which each of groups 1 to 3 has to report, held as one integer
// such as 201807. The first test keeps the fixture's environment, where the answers are fixed; the
// other two call ambienteUsuario(0) first, where a start stored for the company moves all three
// groups. The other forms (text, dashed, quoted and date) are checked against the same integer.
// The last lines ask through the free functions, which need the fixture's installation to answer.
TEST(CompeObrigatoriedade, RestrictedProductionFixedMonthsForAnyCompany)
{
    ExportDb base;
    TCompeObrigatoriedadeDAO dao;
    for (int empresa : {1, 2, 999}) {
        EXPECT_EQ(dao.GetCompetenciaeSocial(empresa, 1), 201701);
        EXPECT_EQ(dao.GetCompetenciaeSocial(empresa, 2), 201703);
        EXPECT_EQ(dao.GetCompetenciaeSocial(empresa, 3), 201705);
    }
}

TEST(CompeObrigatoriedade, ProductionMovesTheCompanyStartByGroup)
{
    ExportDb base;
    base.ambienteUsuario(0);
    TCompeObrigatoriedadeDAO dao;
    struct Caso {
        QString cptes;  // "Null" for none
        int empresa;
        int g1, g2, g3;
    };
    // Groups 2 and 3 start two and four months after group 1, and the count carries over the year:
    // 201811 gives 201901 and 201903, not 201813. Null and blanks both fall back to 201807.
    const Caso casos[] = {
        {QStringLiteral("Null"), 1, 201807, 201809, 201811},
        {QStringLiteral("'  '"), 1, 201807, 201809, 201811},
        {QStringLiteral("'201811'"), 1, 201811, 201901, 201903},
        {QStringLiteral("'201811'"), 999, 201807, 201809, 201811},  // no complement row
    };
    for (const Caso& c : casos) {
        // The update touches company 1 only, so in the last case company 1 holds 201811 while 999
        // still gets 201807.
        base.exec(QStringLiteral("Update TabGrEmp2 Set CptEs_Emp2 = %1 Where Codig_Emp2 = 1").arg(c.cptes));
        EXPECT_EQ(dao.GetCompetenciaeSocial(c.empresa, 1), c.g1) << c.cptes.toStdString();
        EXPECT_EQ(dao.GetCompetenciaeSocial(c.empresa, 2), c.g2) << c.cptes.toStdString();
        EXPECT_EQ(dao.GetCompetenciaeSocial(c.empresa, 3), c.g3) << c.cptes.toStdString();
    }
    // Text that is neither blank nor a number raises an error; it does not fall back to the
    // default.
    base.exec(QStringLiteral("Update TabGrEmp2 Set CptEs_Emp2 = '2018X' Where Codig_Emp2 = 1"));
    EXPECT_THROW(dao.GetCompetenciaeSocial(1, 1), EConvertError);
    // Zero counts as a stored start, not as a missing one: group 3 stays 0 with no months added.
    // The text forms then have their own empty shapes, while the date form has no date to build
    // and throws.
    base.exec(QStringLiteral("Update TabGrEmp2 Set CptEs_Emp2 = '0' Where Codig_Emp2 = 1"));
    EXPECT_EQ(dao.GetCompetenciaeSocial(1, 3), 0);
    EXPECT_EQ(dao.GetCompetenciaeSocialString(1, 3), QString());
    EXPECT_EQ(dao.GetCompetenciaeSocialFormatada(1, 3), QStringLiteral("-"));
    EXPECT_EQ(dao.GetCompetenciaeSocialQuoted(1, 3), QStringLiteral("''"));
    EXPECT_THROW(dao.GetDataObrigatoriedadeeSocial(1, 3), EConvertError);
}

TEST(CompeObrigatoriedade, OtherFormsAndTheSharedWrappers)
{
    ExportDb base;
    base.ambienteUsuario(0);
    TCompeObrigatoriedadeDAO dao;
    EXPECT_EQ(dao.GetCompetenciaeSocialString(1, 1), QStringLiteral("201807"));
    EXPECT_EQ(dao.GetCompetenciaeSocialFormatada(1, 1), QStringLiteral("2018-07"));
    EXPECT_EQ(dao.GetCompetenciaeSocialQuoted(1, 1), QStringLiteral("'201807'"));
    EXPECT_EQ(dao.GetDataObrigatoriedadeeSocial(1, 1), TDateTime::fromDate(QDate(2018, 7, 1)));
    // Installed behind the shared routines by the fixture (pInstalarExportacao).
    EXPECT_EQ(fCompetenciaeSocial(1, 3), 201811);
    EXPECT_EQ(fCompetenciaeSocialFormatada(1, 2), QStringLiteral("2018-09"));
    EXPECT_EQ(fDataObrigatoriedadeeSocial(1, 2), TDateTime::fromDate(QDate(2018, 9, 1)));
}
