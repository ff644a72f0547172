// The demo database, brought up to date as the login does, holds a real case of
// every registration and occurrence the data-access objects serve, and the
// objects find each one.
#include <gtest/gtest.h>

#include <functional>

#include "DaoTestSupport.h"
#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/OccurrenceDAOs.h"
#include "payroll/dao/T1200DAO.h"
#include "payroll/dao/T1210DAO.h"
#include "payroll/dao/T1250DAO.h"
#include "payroll/dao/T1299DAO.h"
#include "payroll/dao/T2100DAO.h"
#include "payroll/dao/T2299DAO.h"
#include "payroll/dao/TableEventDAOs.h"
#include "payroll/dao/WorkerDAOs.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "support/QtPrint.h"

namespace {

TDateTime dia(int y, int m, int d)
{
    return TDateTime::fromDate(QDate(y, m, d));
}

// GoogleTest builds a new fixture for each test, so pdb is constructed anew each time, before
// SetUp runs. The tests alter columns and insert rows, and do not undo it themselves.
class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context is cleared first and the company chosen after. Some calls below name no
        // company, such as T2100DAO().ObterFunc(5), yet the reader test expects that one to read
        // the row with EMPRE_FUN3 = 1.
        pLimparContextoLogin();
        IntEmpresaAtual = 1;
    }

    // Meant for Select Count(*): such a statement gives one row even when nothing matches, so the
    // first field is read without testing for an empty result.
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
    // Each entry pairs a description with a check that runs only in the loop below, so building
    // the table reads nothing from the database.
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
             // One key, company 1, worker 3 and 12 November 2018, must find the accident and both
             // of its child lists, with two rows and one row.
             T2210DAO dao;
             return dao.Obter(1, 3, dia(2018, 11, 12))->TPACID == "1.0.01" &&
                    dao.ObterListaCat2(1, 3, dia(2018, 11, 12)).size() == 2 &&
                    dao.ObterListaCat3(1, 3, dia(2018, 11, 12)).size() == 1;
         }},
        {"a leave with certificates",
         [] {
             // The argument order differs from the accident's: the date comes first and the
             // worker, 3, stands before the company, 1. Swapping the two numbers would still
             // compile and look for another worker.
             T2230DAO dao;
             return dao.ObterAfas(dia(2018, 11, 13), 3, 1)->MOTIV_AFAS == 1 &&
                    dao.ObterAtaf(dia(2018, 11, 13), 3, 1).size() == 2;
         }},
        {"a notice", [] { return T2250DAO().Obter(1, 4, dia(2018, 11, 20))->TIPOA_AVIS == 1; }},
        {"a cancelled notice", [] { return T2250DAO().Obter(2, 2, dia(2018, 10, 1))->CANCE_AVIS == 1; }},
        {"a termination",
         [] {
             // Asked for by month, 201811, the termination must come back with its exact day, 20
             // November, which is also the date of the notice found for worker 4 above.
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
    // EXPECT and not ASSERT, so a case that is not found is reported by its description and the
    // others still run.
    for (const auto& c : cases)
        EXPECT_TRUE(c.found()) << c.what;

    // These two are counted straight from the tables, since no entry above asks for them. The
    // payslip must be there exactly once, while any number of calculation bases above 800 will do.
    EXPECT_EQ(count("Select Count(*) From TABFPFICC Where EMPRE_FICC = 1 And FUNCI_FICC = 4 And TPPGT_FICC = '05'"), 1)
        << "the termination payslip";
    EXPECT_GT(count("Select Count(*) From TABFPBASU Where CODIG_BASU > 800"), 0) << "calculation bases above 800";
}

// The worker's, the dependants', the work-accident report's and the
// termination's readers read the columns they use and no other: an old column
// holding text where the record keeps a number or a date stops nothing, and a
// used one stops the read naming the table, the column and the row.
TEST_F(DemoDataTest, ReadersStopOnlyAtAColumnTheyUseNamingTableColumnAndRow)
{
    // Each case names one column its reader ignores and one it uses. The changes stay in the
    // database, so a later case reads tables already altered by the earlier ones, and the order of
    // the cases matters when adding one that shares a table.
    const struct {
        const char* leitor;
        const char* tabela;
        const char* naoUsada;
        const char* usada;
        const char* linha;  // the row's key as the message names it
        // Runs three times per case, the last time with the used column Null in every row. Its
        // condition must therefore not depend on that column: the termination case spoils
        // MOESO_RESC but checks DTRES_RESC, and the dependants case spoils DTNAS_DEPE but checks
        // the number of rows.
        std::function<bool()> ler;
    } casos[] = {
        {"T2200DAO.ObterFuncionario", "TABFPFUN2", "RESTA_FUN2", "DTCNH_FUN2", "EMPRE_FUN2 = 1, CODIG_FUN2 = 1",
         [] { return !T2200DAO().ObterFuncionario(1, 1)->TABFPFUN2->ORGRG_FUN2.isEmpty(); }},
        {"T2100DAO.ObterFunc", "TABFPFUN3", "FUNCA_FUN3", "CATEG_FUN3", "EMPRE_FUN3 = 1, CODIG_FUN3 = 5",
         [] { return T2100DAO().ObterFunc(5)->TABFPESTG->NATUR_ESTG == "O"; }},
        {"T2300DAO.ObterFuncionario", "TABFPFUNC", "BANCO_FUNC", "CARGO_FUNC", "EMPRE_FUNC = 1, CODIG_FUNC = 5",
         [] { return T2300DAO().ObterFuncionario(5, 1)->TABFPESTG->TABGRMUNI_IE->CDRAI_MUNI == "3106200"; }},
        {"T2200DAO.ObterListaDependentes", "TABFPDEPE", "CERTI_DEPE", "DTNAS_DEPE",
         "EMPRE_DEPE = 1, FUNCI_DEPE = 1, ITEMD_DEPE = 1",
         [] {
             T2200DAO dao;
             return dao.ObterListaDependentes(1, 1).size() == 2;
         }},
        {"T2210DAO.Obter", "TABFPCAT1", "ULTDT_CAT1", "DSCLESAO", "EMPRE_CAT1 = 1, FUNCI_CAT1 = 3, DATAC_CAT1 = ",
         [] { return T2210DAO().Obter(1, 3, dia(2018, 11, 12))->TPACID == "1.0.01"; }},
        {"T2299DAO.Obter", "TABFPRESC", "SAQUE_RESC", "MOESO_RESC", "EMPRE_RESC = 1, FUNCI_RESC = 4",
         [] { return T2299DAO().Obter(1, 4, QStringLiteral("201811"), 0)->DTRES_RESC == dia(2018, 11, 20); }},
    };
    // The type is changed before the value is written, because a number or date column would not
    // take the text.
    const auto mudar = [&](const char* tabela, const char* coluna) {
        pdb.exec(QStringLiteral("Alter Table %1 Alter %2 Type VarChar(30)").arg(QLatin1String(tabela), QLatin1String(coluna)));
        // There is no Where, so every row holds the text and the reader stops at the first one it
        // reaches; for the dependants the message is expected to name ITEMD_DEPE = 1.
        pdb.exec(QStringLiteral("Update %1 Set %2 = 'TEXTO ANTIGO'").arg(QLatin1String(tabela), QLatin1String(coluna)));
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.leitor);
        // The unused column is spoiled alone first. With the used one changed at the same time, a
        // failed read would not tell which of them caused it.
        mudar(c.tabela, c.naoUsada);
        EXPECT_TRUE(c.ler()) << "an unused column stops nothing";
        mudar(c.tabela, c.usada);
        try {
            c.ler();
            // Reached only when the read returns without throwing, which here is the failure; the
            // value it returns does not matter.
            ADD_FAILURE() << "read";
        } catch (const db::Error& e) {
            // Only the start of the message is compared, up to "lida como ", because what follows
            // depends on the type the reader wanted. For the first case it begins "A coluna
            // DTCNH_FUN2 da tabela TABFPFUN2".
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("A coluna %1 da tabela %2 não pode ser lida como ")
                                                   .arg(QLatin1String(c.usada), QLatin1String(c.tabela))))
                << e.message().toStdString();
            // The key is matched without a closing bracket, so a case may give just its beginning.
            // The accident's stops at "DATAC_CAT1 = ", which leaves the printed form of the date
            // out of the test.
            EXPECT_TRUE(e.message().contains(QStringLiteral("(linha ") + QLatin1String(c.linha)))
                << e.message().toStdString();
        }
        // Emptied, the used column reads again (the next readers may join its table).
        pdb.exec(QStringLiteral("Update %1 Set %2 = Null").arg(QLatin1String(c.tabela), QLatin1String(c.usada)));
        // The column is still VarChar here and only its value is gone, so this also shows that the
        // reader accepts Null whatever the column's type has become.
        EXPECT_TRUE(c.ler());
    }
}

// Each listed code must be used by at least one pay item in its column, which lets the demo data
// exercise every one of them. A code added to a list needs a row in TABFPEVEN that carries it.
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
    // One query runs per column and code, for example "Select Count(*) From TABFPEVEN Where
    // IFGTS_EVEN = 21". The failure text repeats the pair, since the count alone would not tell
    // which one is absent.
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
    // Only the last argument differs from the call above: 1 asks for the monthly payroll and 2 for
    // the 13th salary.
    const a_Esocial_S1200 decimo = T1200DAO().f_Esocial_S1200(1, 1, QStringLiteral("201811"), 2);
    // ASSERT stops the test here, because the lines below index the first record and an empty list
    // has none.
    ASSERT_EQ(mensal.size(), 1);
    ASSERT_EQ(decimo.size(), 1);
    // The two identifiers differ only in the leading 01 and 06, so that prefix is what keeps the
    // two payslips of one worker and date apart.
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
    // The plan must come with the monthly payslip alone; the 13th salary of the same month leaves
    // it empty.
    EXPECT_FALSE(mensal[0].detPlano.isEmpty()) << "the health plan of 1/1";
    EXPECT_TRUE(decimo[0].detPlano.isEmpty());

    // The dismissal of 1/4 with its payslips, and the director 1/6 leaving without one.
    const a_Esocial_S2299 dispensa = T2299DAO().f_Esocial_S2299(1, 4, QStringLiteral("201811"), 0);
    // Without this check an empty list would pass, as the loop below would then test nothing. The
    // number of payslips is left open.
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
    // A worker who leaves without a payslip still yields one record: it is flagged, has no pay
    // items and carries the termination date, so the event can be built from it.
    EXPECT_TRUE(diretor[0].semContracheque);
    EXPECT_TRUE(diretor[0].detVerbas.isEmpty());
    EXPECT_EQ(diretor[0].dtDeslig, TDateTime::fromDate(QDate(2018, 11, 30)));

    // The milk bought from a farmer.
    const a_Esocial_S1250 rural = T1250DAO().f_Esocial_S1250(1, QStringLiteral("201811"));
    // The result is nested, purchase, then producer, then invoice, and each size is asserted
    // before the next level is indexed.
    ASSERT_EQ(rural.size(), 1);
    EXPECT_EQ(rural[0].indAquis, QStringLiteral("1"));
    ASSERT_EQ(rural[0].ideProdutor.size(), 1);
    EXPECT_EQ(rural[0].ideProdutor[0].nrInscProd, QStringLiteral("52998224725"));
    ASSERT_EQ(rural[0].ideProdutor[0].nfs.size(), 1);
    EXPECT_EQ(rural[0].ideProdutor[0].nfs[0].nrDocto, QStringLiteral("4512"));
    EXPECT_FALSE(rural[0].ideProdutor[0].nfs[0].dtEmisNF.isEmpty());
}

TEST_F(DemoDataTest, PaymentsAndTheClosingOfTheDemoMonth)
{
    // ADMIN works in restricted production, where the periodic events start in 201705.
    StrUsuarioLogado = QStringLiteral("ADMIN");
    // It has to be a named object: it lives to the end of the test and so covers the payments and
    // the closing alike, while a temporary would withdraw the registration at the end of its own
    // statement.
    payrolltest::ScopedObrigacao obrigacao{QStringLiteral("201705")};
    auto pagamentos = [](int funci) { return T1210DAO().f_Esocial_S1210(1, funci, QStringLiteral("201811")); };
    // Holds what the payments of all four workers have in common. An empty list passes through it
    // unnoticed, which is why each call is followed by an assertion on the size.
    auto conferir = [](const a_Esocial_S1210& rs) {
        for (const r_Esocial_S1210& r : rs) {
            SCOPED_TRACE(r.dtPgto.toStdString());
            EXPECT_EQ(r.cpfBenef.size(), 11);
            EXPECT_FALSE(r.matricula.isEmpty());
            EXPECT_EQ(r.codCateg, QStringLiteral("101"));
            // The date is text in day/month/year form, ten characters as in "29/11/2018".
            EXPECT_EQ(r.dtPgto.size(), 10);
            EXPECT_FALSE(r.infoPagto.isEmpty());
            for (const r_Esocial_S1210_Pagto& p : r.infoPagto) {
                EXPECT_FALSE(p.infoPagto.isEmpty());
                EXPECT_FALSE(p.perRef.isEmpty());
                EXPECT_FALSE(p.ideDmDev.isEmpty());
                EXPECT_EQ(p.indPgtoTt, QStringLiteral("S"));
                // A default Currency is zero, so the net value must be strictly positive.
                EXPECT_GT(p.vrLiq, Currency());
            }
        }
    };

    // Ana Beatriz (1/2): her vacation of December paid on 29/11, and her November payroll.
    const a_Esocial_S1210 ana = pagamentos(2);
    conferir(ana);
    // The order is part of the expectation: the vacation is read at index 0 and the payroll at
    // index 1.
    ASSERT_EQ(ana.size(), 2);
    EXPECT_EQ(ana[0].tpPgto, QStringLiteral("7"));
    EXPECT_EQ(ana[0].dtPgto, QStringLiteral("29/11/2018"));
    const r_Esocial_S1210_Pagto& ferias = ana[0].infoPagto[0];
    EXPECT_EQ(ferias.infoPagto, QStringLiteral("detPgtoFer"));
    // The reference month follows the start of the vacation, 1 December, and not the payment on 29
    // November, so it reads "2018-12" while the payroll below reads "2018-11".
    EXPECT_EQ(ferias.perRef, QStringLiteral("2018-12"));
    EXPECT_EQ(ferias.ideDmDev, QStringLiteral("03-0001.000002.01-29/11/2018"));
    EXPECT_EQ(ferias.dtIniGoz, dia(2018, 12, 1));
    EXPECT_EQ(ferias.qtDias, 30);
    EXPECT_EQ(ferias.vrLiq, Currency::fromString(QStringLiteral("2513.92")));
    ASSERT_EQ(ferias.detVerbas.size(), 1);
    EXPECT_EQ(ferias.detVerbas[0].codRubr, QStringLiteral("100"));
    EXPECT_EQ(ferias.detVerbas[0].tpBcIRRF, QStringLiteral("13"));
    EXPECT_EQ(ana[1].tpPgto, QStringLiteral("1"));
    EXPECT_EQ(ana[1].infoPagto[0].perRef, QStringLiteral("2018-11"));
    EXPECT_EQ(ana[1].vrDedDep, Currency::fromString(QStringLiteral("189.59")));

    // Marcos Vinícius (1/3): his alimony shared by his son, his daughter and her mother.
    const a_Esocial_S1210 marcos = pagamentos(3);
    conferir(marcos);
    ASSERT_EQ(marcos.size(), 1);
    ASSERT_EQ(marcos[0].infoPagto[0].detVerbas.size(), 1);
    const r_Esocial_Verbas& pensao = marcos[0].infoPagto[0].detVerbas[0];
    EXPECT_EQ(pensao.codRubr, QStringLiteral("552"));
    EXPECT_EQ(pensao.tpBcIRRF, QStringLiteral("51"));
    ASSERT_EQ(pensao.detPenAlim.size(), 3);
    // The shares in the order the recipients are listed: 40, 30 and 30 per cent of 550.00.
    const char* valores[] = {"220.00", "165.00", "165.00"};
    Currency soma;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pensao.detPenAlim[i].vlrPensao, Currency::fromString(QString::fromLatin1(valores[i]))) << i;
        EXPECT_EQ(pensao.detPenAlim[i].cpfBenef.size(), 11);
        EXPECT_FALSE(pensao.detPenAlim[i].nmBenefic.isEmpty());
        EXPECT_FALSE(pensao.detPenAlim[i].dtNasctoBenef.isEmpty());
        soma += pensao.detPenAlim[i].vlrPensao;
    }
    // The shares must add up to the pay item itself, 220.00 + 165.00 + 165.00 = 550.00, with no
    // cent lost in the division.
    EXPECT_EQ(soma, pensao.vrRubr);

    // José Carlos (1/1): the November payroll and the 13th salary paid the same day.
    const a_Esocial_S1210 jose = pagamentos(1);
    conferir(jose);
    ASSERT_EQ(jose.size(), 1);
    // Two payslips paid on the same day share one payment record with two entries, whereas Ana's
    // vacation and payroll came as two records.
    ASSERT_EQ(jose[0].infoPagto.size(), 2);
    EXPECT_EQ(jose[0].infoPagto[0].perRef, QStringLiteral("2018-11"));
    // The 13th salary refers to the whole year, so its period is "2018" with no month.
    EXPECT_EQ(jose[0].infoPagto[1].perRef, QStringLiteral("2018"));

    // The dismissed employee (1/4): his termination payment.
    const a_Esocial_S1210 dispensado = pagamentos(4);
    conferir(dispensado);
    ASSERT_EQ(dispensado.size(), 1);
    // The payment type tells the cases apart: 2 for this termination, where Ana's payroll had 1
    // and her vacation 7.
    EXPECT_EQ(dispensado[0].tpPgto, QStringLiteral("2"));
    EXPECT_EQ(dispensado[0].infoPagto[0].vrLiq, Currency::fromString(QStringLiteral("4659.33")));

    // The closing of November: nothing sent yet, so the month is one without movement...
    T1299DAO fechamento;
    rDados1299 r = fechamento.Obter(1, 1, QStringLiteral("201811"));
    // The flags are joined with Or, so a single one that is set fails the check.
    EXPECT_FALSE(r.snReNum || r.snPgtos || r.snAqProd || r.snComProd || r.snContratAvNP || r.snInfoComplPer);
    // The month without movement is given as "2018-11" for the "201811" asked.
    EXPECT_EQ(r.cCompSemMovto, QStringLiteral("2018-11"));
    // ...and once José Carlos's remuneration and payment went through, it has both.
    pdb.exec(QStringLiteral("Insert Into TABFP1200 (EMPRE_1200, FILIA_1200, CODIG_1200, COMPE_1200, APURA_1200, DTOPE_1200,"
                            " OPERA_1200, AMBIE_1200, SEQUE_1200, STATU_1200) Values (1, 1, 1, '201811', 1, '2018-12-03', 0, 1, 1, 4)"));
    pdb.exec(QStringLiteral("Insert Into TABFP1210 (EMPRE_1210, FILIA_1210, CODIG_1210, COMPE_1210, DTOPE_1210,"
                            " OPERA_1210, AMBIE_1210, SEQUE_1210, STATU_1210) Values (1, 1, 1, '201811', '2018-12-03', 0, 1, 1, 4)"));
    // The same object is asked again and must read the tables anew: both rows were inserted after
    // its first answer.
    r = fechamento.Obter(1, 1, QStringLiteral("201811"));
    EXPECT_TRUE(r.snReNum);
    EXPECT_TRUE(r.snPgtos);
    // The flags follow the events sent and not the payroll data: the demo month has a purchase
    // from a farmer, but no event was recorded for it here.
    EXPECT_FALSE(r.snAqProd);
    // Once there is movement the month is no longer named, so the field must come back empty.
    EXPECT_TRUE(r.cCompSemMovto.isEmpty());
}
