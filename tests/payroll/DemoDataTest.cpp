// The demo database, brought up to date as the login does, holds a real case of
// every registration and occurrence the data-access objects serve, and the
// objects find each one.
#include <gtest/gtest.h>

#include <functional>

#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/OccurrenceDAOs.h"
#include "payroll/dao/T1200DAO.h"
#include "payroll/dao/T1250DAO.h"
#include "payroll/dao/T2100DAO.h"
#include "payroll/dao/T2299DAO.h"
#include "payroll/dao/TableEventDAOs.h"
#include "payroll/dao/WorkerDAOs.h"
#include "platform/db/Query.h"
#include "support/QtPrint.h"

namespace {

TDateTime dia(int y, int m, int d)
{
    return TDateTime::fromDate(QDate(y, m, d));
}

class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pLimparContextoLogin();
        IntEmpresaAtual = 1;
    }

    int count(const QString& sql)
    {
        db::Query q(pdb.database(), &pdb.transaction(), sql);
        q.open();
        return q.field(0).asInteger();
    }

    payrolltest::PayrollDatabase pdb{testsupport::TestDatabase::Content::SchemaAndDemo};
};

TEST_F(DemoDataTest, EveryCaseTheDataAccessObjectsServeIsThere)
{
    const struct {
        const char* what;
        std::function<bool()> found;
    } cases[] = {
        {"a work place reported as an establishment, with a CNO",
         [] {
             auto l = T1005DAO().ObterLocal(2, 1);
             return l->S1005_LOCA == "1" && !l->NOCNO_LOCA.isEmpty();
         }},
        {"a work place not reported as an establishment", [] { return T1005DAO().ObterLocal(1, 1)->S1005_LOCA != "1"; }},
        {"a tax allotment", [] { return !T1020DAO().ObterLota(2, 1)->DESCR_LOTA.isEmpty(); }},
        {"a post created by law", [] { return !T1030DAO().Obter(4)->NOLEI_CARG.isEmpty(); }},
        {"a post without a law", [] { return T1030DAO().Obter(2)->NOLEI_CARG.isEmpty(); }},
        {"a function", [] { return T1040DAO().Obter(5)->S1040_CARG == "S"; }},
        {"working hours with intervals", [] { return T1050DAO().ObterJor2(2).size() == 2; }},
        {"a work environment with risk factors", [] { return T1060DAO().ObterAmb2(1, 1).size() == 2; }},
        {"a process with suspensions",
         [] { return T1070DAO().ObterListaSuspensoes(1, QStringLiteral("5004321-77.2017.4.01")).size() == 2; }},
        {"an accident with body parts and an agent",
         [] {
             T2210DAO dao;
             return dao.Obter(1, 3, dia(2018, 11, 12))->TPACID == "1.0.01" &&
                    dao.ObterListaCat2(1, 3, dia(2018, 11, 12)).size() == 2 &&
                    dao.ObterListaCat3(1, 3, dia(2018, 11, 12)).size() == 1;
         }},
        {"a leave with certificates",
         [] {
             T2230DAO dao;
             return dao.ObterAfas(dia(2018, 11, 13), 3, 1)->MOTIV_AFAS == 1 &&
                    dao.ObterAtaf(dia(2018, 11, 13), 3, 1).size() == 2;
         }},
        {"a notice", [] { return T2250DAO().Obter(1, 4, dia(2018, 11, 20))->TIPOA_AVIS == 1; }},
        {"a cancelled notice", [] { return T2250DAO().Obter(2, 2, dia(2018, 10, 1))->CANCE_AVIS == 1; }},
        {"a termination",
         [] {
             auto r = T2299DAO().Obter(1, 4, QStringLiteral("201811"), 0);
             return r->MOESO_RESC == 2 && r->DTRES_RESC == dia(2018, 11, 20);
         }},
        {"an intern", [] { return T2100DAO().ObterFunc(5)->TABFPESTG->NATUR_ESTG == "O"; }},
        {"the intern's municipalities",
         [] { return T2300DAO().ObterFuncionario(5, 1)->TABFPESTG->TABGRMUNI_IE->CDRAI_MUNI == "3106200"; }},
        {"a worker without bond", [] { return T2300DAO().ObterFuncionario(6, 1)->TABFPFUN3->CATEG_FUN3 == 721; }},
        {"an employee with dependants and a working-hours week",
         [] {
             T2200DAO dao;
             return !dao.ObterListaDependentes(1, 1).empty() && dao.ObterListaJornadas(1).size() == 5;
         }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.found()) << c.what;

    EXPECT_EQ(count("Select Count(*) From TABFPFICC Where EMPRE_FICC = 1 And FUNCI_FICC = 4 And TPPGT_FICC = '05'"), 1)
        << "the termination payslip";
    EXPECT_GT(count("Select Count(*) From TABFPBASU Where CODIG_BASU > 800"), 0) << "calculation bases above 800";
}

TEST_F(DemoDataTest, PayItemsCarryEveryIncidenceCode)
{
    const struct {
        const char* column;
        QList<int> codes;
    } incidences[] = {
        {"IINSS_EVEN", {0, 1, 11, 12, 13, 14, 15, 16, 21, 22, 23, 25, 26, 31, 32, 34, 35, 51, 52, 53, 54, 61, 62, 63, 64,
                        91, 92, 93, 94, 95, 96, 97, 98}},
        {"IIRRF_EVEN", {0,  1,  9,  11, 12, 13, 14, 15, 31, 32, 33, 34, 35, 41, 42, 43, 44, 46, 47, 51, 52, 53, 54,
                        55, 61, 62, 63, 64, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 81, 82, 83, 91, 92, 93, 94, 95}},
        {"IFGTS_EVEN", {0, 11, 12, 21, 91, 92, 93}},
        {"ISIND_EVEN", {0, 11, 31, 32, 91}},
    };
    for (const auto& inc : incidences) {
        for (int code : inc.codes) {
            EXPECT_GT(count(QStringLiteral("Select Count(*) From TABFPEVEN Where %1 = %2")
                                .arg(QLatin1String(inc.column))
                                .arg(code)),
                      0)
                << inc.column << " " << code;
        }
    }
}

}  // namespace

TEST_F(DemoDataTest, PayslipBuildersReturnTheDemoCasesWithTheFieldsTheEventsNeed)
{
    // The monthly payroll and the 13th salary of José Carlos (1/1).
    const a_Esocial_S1200 mensal = T1200DAO().f_Esocial_S1200(1, 1, QStringLiteral("201811"), 1);
    const a_Esocial_S1200 decimo = T1200DAO().f_Esocial_S1200(1, 1, QStringLiteral("201811"), 2);
    ASSERT_EQ(mensal.size(), 1);
    ASSERT_EQ(decimo.size(), 1);
    EXPECT_EQ(mensal[0].ideDmDev, QStringLiteral("01-0001.000001.01-30/11/2018"));
    EXPECT_EQ(decimo[0].ideDmDev, QStringLiteral("06-0001.000001.01-30/11/2018"));
    for (const r_Esocial_S1200& r : {mensal[0], decimo[0]}) {
        SCOPED_TRACE(r.ideDmDev.toStdString());
        EXPECT_EQ(r.cpfTrab.size(), 11);
        EXPECT_FALSE(r.matricula.isEmpty());
        EXPECT_GT(r.codCateg, 0);
        EXPECT_FALSE(r.grauExp.isEmpty());
        EXPECT_TRUE(r.ideEstabLot_tpInsc == "1" || r.ideEstabLot_tpInsc == "4");
        EXPECT_FALSE(r.ideEstabLot_nrInsc.isEmpty());
        EXPECT_FALSE(r.detVerbas.isEmpty());
    }
    EXPECT_FALSE(mensal[0].detPlano.isEmpty()) << "the health plan of 1/1";
    EXPECT_TRUE(decimo[0].detPlano.isEmpty());

    // The dismissal of 1/4 with its payslips, and the director 1/6 leaving without one.
    const a_Esocial_S2299 dispensa = T2299DAO().f_Esocial_S2299(1, 4, QStringLiteral("201811"), 0);
    ASSERT_FALSE(dispensa.isEmpty());
    for (const r_Esocial_S2299& r : dispensa) {
        EXPECT_FALSE(r.semContracheque);
        EXPECT_FALSE(r.ideDmDev.isEmpty());
        EXPECT_FALSE(r.mtvDeslig.isEmpty());
        EXPECT_FALSE(r.dtDeslig.isEmpty());
        EXPECT_FALSE(r.detVerbas.isEmpty());
    }
    const a_Esocial_S2299 diretor = T2299DAO().f_Esocial_S2299(1, 6, QStringLiteral("201811"), 0);
    ASSERT_EQ(diretor.size(), 1);
    EXPECT_TRUE(diretor[0].semContracheque);
    EXPECT_TRUE(diretor[0].detVerbas.isEmpty());
    EXPECT_EQ(diretor[0].dtDeslig, TDateTime::fromDate(QDate(2018, 11, 30)));

    // The milk bought from a farmer.
    const a_Esocial_S1250 rural = T1250DAO().f_Esocial_S1250(1, QStringLiteral("201811"));
    ASSERT_EQ(rural.size(), 1);
    EXPECT_EQ(rural[0].indAquis, QStringLiteral("1"));
    ASSERT_EQ(rural[0].ideProdutor.size(), 1);
    EXPECT_EQ(rural[0].ideProdutor[0].nrInscProd, QStringLiteral("52998224725"));
    ASSERT_EQ(rural[0].ideProdutor[0].nfs.size(), 1);
    EXPECT_EQ(rural[0].ideProdutor[0].nfs[0].nrDocto, QStringLiteral("4512"));
    EXPECT_FALSE(rural[0].ideProdutor[0].nfs[0].dtEmisNF.isEmpty());
}
