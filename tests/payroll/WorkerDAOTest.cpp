// The worker readers (admission family, preliminary admission, alteration
// data, worker without bond) against the stand-in database.
#include <gtest/gtest.h>

#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/WorkerDAOs.h"
#include "platform/Messages.h"
#include "support/QtPrint.h"

namespace {

// Login company 1, user ADMIN in production (environment index 0). Employee 5
// of companies 1 and 3; employee 6 of company 1 without complement rows; an
// intern 8 whose school municipality exists and whose agent's does not.
class WorkerDAOTest : public ::testing::Test {
protected:
    // Seeds the rows the tests share. The pdb member is already built when this runs, so the
    // tables exist. The rows are chosen for their gaps as much as their content: employee 6 has no
    // complement rows, employee 8 has an internship row only, and work place 3 leaves its flag
    // unset.
    void SetUp() override
    {
        // The login context is global and outlives a test, so it is cleared before company and
        // user are set; otherwise values left by an earlier test could leak in.
        pLimparContextoLogin();
        IntEmpresaAtual = 1;
        StrUsuarioLogado = QStringLiteral("ADMIN");
        for (const char* sql : {
                 "Insert Into TABFPUSER (DESCR_USER, IMPRE_USER) Values ('ADMIN', '1')",
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC, NOCPF_FUNC, CONSI_FUNC, TRAIS_FUNC,"
                 " DTADM_FUNC, TPAFA_FUNC) Values (1, 5, 'ANA', '11122233344', 'S', '1', '2018-03-01', 7)",
                 "Insert Into TABFPFUN2 (EMPRE_FUN2, CODIG_FUN2, EMAIL_FUN2) Values (1, 5, 'ana@x.com')",
                 "Insert Into TABFPFUN3 (EMPRE_FUN3, CODIG_FUN3, CATEG_FUN3, DEFIC_FUN3, MATRI_FUN3, FUNCA_FUN3)"
                 " Values (1, 5, 101, 'BAIXA VISAO', 'M-5', 3)",
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC) Values (3, 5, 'BRUNO')",
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC) Values (1, 6, 'CAIO')",
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC) Values (1, 8, 'DORA')",
                 "Insert Into TABFPESTG (EMPRE_ESTG, FUNCI_ESTG, NATUR_ESTG, IEMUN_ESTG, AIMUN_ESTG)"
                 " Values (1, 8, 'O', 3106200, 9999999)",
                 "Insert Into TABGRMUNI (CODIG_MUNI, DESCR_MUNI, ESTAD_MUNI, CDRAI_MUNI) Values (3106200, 'BELO HORIZONTE', 'MG', '3106200')",
                 "Insert Into TABFPDEPE (EMPRE_DEPE, FUNCI_DEPE, ITEMD_DEPE, NOMED_DEPE, TESOC_DEPE) Values (1, 5, 1, 'FILHO', 3)",
                 "Insert Into TABFPDEPE (EMPRE_DEPE, FUNCI_DEPE, ITEMD_DEPE, NOMED_DEPE, TESOC_DEPE) Values (1, 5, 2, 'FILHA', 3)",
                 "Insert Into TABFPDEPE (EMPRE_DEPE, FUNCI_DEPE, ITEMD_DEPE, NOMED_DEPE) Values (1, 6, 4, 'ESPOSA')",
                 "Insert Into TABFPHORJ (CODIG_HORJ, NODIA_HORJ, SEQUE_HORJ, JORNA_HORJ) Values (2, 1, 1, 10)",
                 "Insert Into TABFPLOCA (EMPRE_LOCA, CODIG_LOCA, DESCR_LOCA, S1005_LOCA) Values (1, 1, 'SEDE', '1')",
                 "Insert Into TABFPLOCA (EMPRE_LOCA, CODIG_LOCA, DESCR_LOCA, S1005_LOCA) Values (1, 2, 'DEPOSITO', '0')",
                 "Insert Into TABFPLOCA (EMPRE_LOCA, CODIG_LOCA, DESCR_LOCA) Values (1, 3, 'LOJA')",
                 "Insert Into TABFPSIND (CODIG_SIND, NOCGC_SIND) Values (4, '33444555000166')",
             })
            pdb.exec(QString::fromUtf8(sql));
    }

    // Adds one receipt row for employee 5 at branch 0 of company 1. Key parts that the tests do
    // not vary are fixed in the text. The chained arg calls fill the lowest marker left, so their
    // order is environment, sequence, status, which differs from the parameter order. The last
    // call fills both text markers in one pass, so a percent sign in the first text is not taken
    // for a marker.
    void recibo2190(int ambiente, int status, const char* processado, const char* recibo, int seque)
    {
        pdb.exec(QStringLiteral("Insert Into TABFP2190 (EMPRE_2190, FILIA_2190, CODIG_2190, COMPE_2190, DTOPE_2190,"
                                " OPERA_2190, AMBIE_2190, SEQUE_2190, STATU_2190, DTPRO_2190, RECIB_2190)"
                                " Values (1, 0, 5, '201808', '2018-08-01', 0, %1, %2, %3, '%4', '%5')")
                     .arg(ambiente)
                     .arg(seque)
                     .arg(status)
                     .arg(QLatin1String(processado), QLatin1String(recibo)));
    }

    // Declared before pdb, so it is constructed first and destroyed last and stays in place for
    // the database's whole life.
    plat::ScopedRecordingMessages messages;
    payrolltest::PayrollDatabase pdb;
};

TEST_F(WorkerDAOTest, TheEmployeeComesWithItsComplementsAndTheColumnsItsEventsNeed)
{
    T2200DAO dao;
    // Values below 1 mean the login company, which SetUp made 1. So 0, -3 and 1 must all reach the
    // same employee, ANA.
    for (int empresa : {0, -3, 1}) {
        SCOPED_TRACE(empresa);
        auto func = dao.ObterFuncionario(5, empresa);
        EXPECT_EQ(func->NOMEF_FUNC, "ANA") << "below 1: the login company";
        EXPECT_EQ(func->CONSI_FUNC, "S");
        EXPECT_EQ(func->TRAIS_FUNC, "1");
        EXPECT_EQ(func->TPAFA_FUNC, 7);
        // Asserted, not just expected, because the lines below dereference both complements and a
        // null would crash the run.
        ASSERT_TRUE(func->TABFPFUN2);
        ASSERT_TRUE(func->TABFPFUN3);
        EXPECT_EQ(func->TABFPFUN2->EMAIL_FUN2, "ana@x.com");
        EXPECT_EQ(func->TABFPFUN3->CATEG_FUN3, 101);
        EXPECT_EQ(func->TABFPFUN3->DEFIC_FUN3, "BAIXA VISAO");
        EXPECT_EQ(func->TABFPFUN3->MATRI_FUN3, "M-5");
    }
    // Code 5 exists in companies 1 and 3, so the code alone does not identify an employee. A
    // company given explicitly wins over the login company.
    EXPECT_EQ(dao.ObterFuncionario(5, 3)->NOMEF_FUNC, "BRUNO");

    // An unknown employee is not reported as null: the reader hands back a blank object with code
    // 0, its complements present but blank as well. Callers can follow the pointers, but must look
    // at CODIG_FUNC to know whether anybody was found.
    auto nobody = dao.ObterFuncionario(99, 1);
    EXPECT_EQ(nobody->CODIG_FUNC, 0);
    EXPECT_TRUE(nobody->NOMEF_FUNC.isEmpty());
    ASSERT_TRUE(nobody->TABFPFUN2);
    ASSERT_TRUE(nobody->TABFPFUN3);

    // This reader takes the company first and the employee second, the reverse of
    // ObterFuncionario. It also leaves TABFPFUN2 null, although employee 5 has such a row, so code
    // using its result must not follow that pointer.
    auto preliminar = T2190DAO().Obter(1, 5);
    EXPECT_EQ(preliminar->NOCPF_FUNC, "11122233344");
    EXPECT_EQ(preliminar->DTADM_FUNC, TDateTime::fromDate(QDate(2018, 3, 1)));
    EXPECT_FALSE(preliminar->TABFPFUN2);
}

TEST_F(WorkerDAOTest, DependantsAndDaysRefillTheDaosOwnLists)
{
    T2200DAO dao;
    // The list belongs to the DAO and is returned by reference. The next call refills it, so
    // everything needed from the first result has to be checked before asking for employee 6.
    const auto& primeira = dao.ObterListaDependentes(1, 5);
    ASSERT_EQ(primeira.size(), 2u);
    // The items are 1 and 2, so the sum is 3 whichever row comes first; the test leaves the order
    // of the list open.
    EXPECT_EQ(primeira[0]->ITEMD_DEPE + primeira[1]->ITEMD_DEPE, 3) << "the builders look dependants up by item";
    const auto& segunda = dao.ObterListaDependentes(1, 6);
    // Same address, so primeira now shows employee 6's single dependant and no longer the two of
    // employee 5.
    EXPECT_EQ(&primeira, &segunda);
    ASSERT_EQ(segunda.size(), 1u);
    EXPECT_EQ(segunda[0]->NOMED_DEPE, "ESPOSA");
    // Employee 8 has no dependants. The list must come back empty and not keep ESPOSA from the
    // call before.
    EXPECT_TRUE(dao.ObterListaDependentes(1, 8).empty());

    const auto& dias = dao.ObterListaJornadas(2);
    ASSERT_EQ(dias.size(), 1u);
    EXPECT_EQ(dias[0]->JORNA_HORJ, 10);

    T2300DAO semVinculo;
    EXPECT_EQ(semVinculo.ObterListaDependentes(1, 5).size(), 2u);
}

TEST_F(WorkerDAOTest, OnlyAWorkPlaceReportedAsAnEstablishmentIsGiven)
{
    T2200DAO dao;
    // Unlike the employee reader, this one answers null when there is nothing to give. A flag of
    // 0, an unset flag and an absent row look alike to the caller, who must test the pointer
    // before using it.
    auto sede = dao.ObterLocalDeTrabalho(1, 1);
    ASSERT_TRUE(sede);
    EXPECT_EQ(sede->DESCR_LOCA, "SEDE");
    EXPECT_FALSE(dao.ObterLocalDeTrabalho(1, 2)) << "flag 0";
    EXPECT_FALSE(dao.ObterLocalDeTrabalho(1, 3)) << "no flag";
    EXPECT_FALSE(dao.ObterLocalDeTrabalho(1, 9)) << "no such work place";

    // Both union readers give the same number for code 4 and an empty text for code 5, which has
    // no row.
    EXPECT_EQ(dao.ObterSindicato(4), QStringLiteral("33444555000166"));
    EXPECT_EQ(dao.ObterCnpjSindicato(4), QStringLiteral("33444555000166"));
    EXPECT_EQ(dao.ObterSindicato(5), QString());
    EXPECT_EQ(dao.ObterCnpjSindicato(5), QString());
}

TEST_F(WorkerDAOTest, TheReceiptIsTheNewestFinishedOneOfTheUsersEnvironment)
{
    T2200DAO dao;
    // With no receipt rows yet, the answer is an empty text and not an error.
    EXPECT_EQ(dao.ObterReciboS2190(1, 0, 5), QString());
    // Each row rules out one wrong choice. R1 qualifies but is older than R2, R3 is newer but
    // belongs to environment 1, and R4 is the newest of all but has status 1 instead of 4. That
    // leaves R2 for environment 0.
    recibo2190(0, 4, "2018-09-01 10:00:00", "R1", 1);
    recibo2190(0, 4, "2018-09-05 10:00:00", "R2", 2);
    recibo2190(1, 4, "2018-09-09 10:00:00", "R3", 3);  // other environment
    recibo2190(0, 1, "2018-09-10 10:00:00", "R4", 4);  // not finished
    EXPECT_EQ(dao.ObterReciboS2190(1, 0, 5), QStringLiteral("R2"));
    EXPECT_EQ(dao.ObterReciboS2190(1, 1, 5), QString()) << "another branch";
    // IMPRE_USER holds the environment index plus one: '1' selects environment 0 and '2' selects
    // 1. The same dao object follows the change at its next call, so the setting must not be
    // cached in it.
    pdb.exec("Update TABFPUSER Set IMPRE_USER = '2'");
    EXPECT_EQ(dao.ObterReciboS2190(1, 0, 5), QStringLiteral("R3"));
}

TEST_F(WorkerDAOTest, AlterationDataOfAMissingWorkTableRowAreMinusOneOrEmpty)
{
    // These eight fields form the full key of a work table row. The rows inserted further down
    // repeat the same values in chave, so the two must be changed together.
    rExportacao r;
    r.Empre = 1;
    r.Filia = 0;
    r.Codig = 5;
    r.Compe = QStringLiteral("201808");
    r.Dtope = TDateTime::fromDate(QDate(2018, 8, 10));
    r.Opera = 1;
    r.Ambie = 0;
    r.Seque = 1;
    // The missing row is signalled in two ways. T2205DAO and T2306DAO return the date -1, while
    // T2206DAO returns a record with default dates and an empty description, so a caller cannot
    // use one check for all three.
    EXPECT_EQ(T2205DAO().ObterDataAlteracao(r), TDateTime(-1));
    EXPECT_EQ(T2306DAO().ObterDataAlteracao(r), TDateTime(-1));
    const rDadosAlteracao vazio = T2206DAO().ObterDadosAlteracao(r);
    EXPECT_EQ(vazio.DtAlt, TDateTime());
    EXPECT_EQ(vazio.DtEfr, TDateTime());
    EXPECT_TRUE(vazio.DscAl.isEmpty());

    // The key values as SQL text, in the column order shared by the three inserts. One %1
    // therefore expands to eight values, and the table's own columns follow it.
    const QString chave = QStringLiteral("1, 0, 5, '201808', '2018-08-10', 1, 0, 1");
    pdb.exec(QStringLiteral("Insert Into TABFP2205 (EMPRE_2205, FILIA_2205, CODIG_2205, COMPE_2205, DTOPE_2205,"
                            " OPERA_2205, AMBIE_2205, SEQUE_2205, DTALT_2205) Values (%1, '2018-08-15')").arg(chave));
    pdb.exec(QStringLiteral("Insert Into TABFP2306 (EMPRE_2306, FILIA_2306, CODIG_2306, COMPE_2306, DTOPE_2306,"
                            " OPERA_2306, AMBIE_2306, SEQUE_2306, DTALT_2306) Values (%1, '2018-08-16')").arg(chave));
    pdb.exec(QStringLiteral("Insert Into TABFP2206 (EMPRE_2206, FILIA_2206, CODIG_2206, COMPE_2206, DTOPE_2206,"
                            " OPERA_2206, AMBIE_2206, SEQUE_2206, DTALT_2206, DTEFR_2206, DSCAL_2206)"
                            " Values (%1, '2018-08-17', '2018-09-01', 'NOVO SALARIO')").arg(chave));
    // Each table got its own day, 15, 16 or 17 August, so a reader that queried the wrong table
    // would return a visibly wrong date.
    EXPECT_EQ(T2205DAO().ObterDataAlteracao(r), TDateTime::fromDate(QDate(2018, 8, 15)));
    EXPECT_EQ(T2306DAO().ObterDataAlteracao(r), TDateTime::fromDate(QDate(2018, 8, 16)));
    const rDadosAlteracao dados = T2206DAO().ObterDadosAlteracao(r);
    EXPECT_EQ(dados.DtAlt, TDateTime::fromDate(QDate(2018, 8, 17)));
    EXPECT_EQ(dados.DtEfr, TDateTime::fromDate(QDate(2018, 9, 1)));
    EXPECT_EQ(dados.DscAl, QStringLiteral("NOVO SALARIO"));
    // Only the sequence changes, from 1 to 2, and the row inserted above no longer matches.
    r.Seque = 2;
    EXPECT_EQ(T2205DAO().ObterDataAlteracao(r), TDateTime(-1)) << "every key column counts";
}

TEST_F(WorkerDAOTest, AWorkerWithoutBondComesWithInternshipDataAndItsMunicipalities)
{
    T2300DAO dao;
    auto estagiario = dao.ObterFuncionario(8, 0);
    EXPECT_EQ(estagiario->NOMEF_FUNC, "DORA");
    ASSERT_TRUE(estagiario->TABFPESTG);
    // A reference into the object estagiario holds, so it is valid only while that object lives.
    const TTabFpEstg& estg = *estagiario->TABFPESTG;
    EXPECT_EQ(estg.NATUR_ESTG, "O");
    ASSERT_TRUE(estg.TABGRMUNI_IE);
    ASSERT_TRUE(estg.TABGRMUNI_AI);
    // The two municipality codes take different paths: 3106200 has a row and brings its state and
    // code text, while 9999999 has none and gets a blank municipality object. Both pointers are
    // set either way.
    EXPECT_EQ(estg.TABGRMUNI_IE->CDRAI_MUNI, "3106200");
    EXPECT_EQ(estg.TABGRMUNI_IE->ESTAD_MUNI, "MG");
    EXPECT_EQ(estg.AIMUN_ESTG, 9999999) << "the code stays though no municipality has it";
    EXPECT_TRUE(estg.TABGRMUNI_AI->CDRAI_MUNI.isEmpty());
    EXPECT_TRUE(estg.TABGRMUNI_AI->ESTAD_MUNI.isEmpty());

    // Employee 6 exists without complement or internship rows, and 99 does not exist at all. Both
    // must give the complete tree of blank objects, down to the two municipalities.
    for (int codigo : {6, 99}) {
        SCOPED_TRACE(codigo);
        auto sem = dao.ObterFuncionario(codigo, 1);
        ASSERT_TRUE(sem->TABFPFUN2 && sem->TABFPFUN3 && sem->TABFPESTG);
        ASSERT_TRUE(sem->TABFPESTG->TABGRMUNI_IE && sem->TABFPESTG->TABGRMUNI_AI);
        EXPECT_TRUE(sem->TABFPESTG->NATUR_ESTG.isEmpty());
        EXPECT_EQ(sem->TABFPESTG->IEMUN_ESTG, 0);
    }
}

}  // namespace
