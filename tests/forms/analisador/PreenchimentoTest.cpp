// The default filling before the analysis: what each step writes, for which
// companies, and that a failure leaves everything as it was.
#include "forms/analisador/AnalisadorDb.h"
#include "forms/analisador/FrmAnalisador.h"
#include "forms/analisador/UpAnaliDAO.h"
#include "foundation/log/SistemaDeLogInterno.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/shell/MainWindow.h"
#include "foundation/shell/ScreenRegistry.h"
#include "foundation/shell/ShellServices.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QTimer>

using analisadortest::AnalisadorDb;

// Runs the default filling, TUpAnaliDAO::Atualizar, and reads the tables back to see what it
// wrote. SetUp builds a company 3 with employees, dependants and pay items whose fields are empty
// or hold values the filling replaces. The tests then vary the company filter, make one step fail
// through a trigger, hold a change open in the shared transaction Dm->ItrKorven, and open the
// screen with the filling switched off. An untouched field reads as "<null>", which tells it apart
// from one filled with 0.
class Preenchimento : public ::testing::Test, public AnalisadorDb {
protected:
    void SetUp() override
    {
        // Company 3 is new and has none of the three flags set, company 1 has them emptied, and
        // company 2 already holds Coope_Emp2 = 1.
        exec({"Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nonat_Empr, Estab_Empr, Dtbas_Empr) "
              "Values (3, 'COOPERATIVA', '2143', 0, '03')",
              "Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2, Cdati_Emp2) Values (3, 'S', '4120400')",
              "Update TabGrEmp2 Set Coope_Emp2 = Null, Const_Emp2 = Null, Regis_Emp2 = Null Where Codig_Emp2 = 1",
              "Update TabGrEmp2 Set Coope_Emp2 = 1 Where Codig_Emp2 = 2"});
        // Not all of these fields are null: Pnaci_Fun3 and Presi_Fun3 go from 30 to 105,
        // Tpadm_Fun3 from 0 to 1 and Regim_Fun3 from 2 to 1. Inics_Fun3 is set to a date other
        // than Dttra_Func, so that its replacement shows.
        funcionario(3, 1, "Dttra_Func = Date '2017-03-01'", "Dtfco_Fun2 = Date '2019-01-31'",
                    "Contr_Fun3 = Null, Pnasc_Fun3 = Null, Pnaci_Fun3 = 30, Presi_Fun3 = 30, Dtbas_Fun3 = Null, "
                    "Inics_Fun3 = Date '2010-01-01', Tpadm_Fun3 = 0, Regim_Fun3 = 2");
        // Without a date in Dtfco_Fun2, Contr_Fun3 goes from 0 to 1; employee 1, who has the date
        // 2019-01-31, gets 2.
        funcionario(3, 2, {}, "Dtfco_Fun2 = Null", "Contr_Fun3 = 0, Apose_Fun3 = Null, Parci_Fun3 = Null");
        // On the base's day, 20/11/2018, the two students are 22 and 26, one on each side of the
        // age limit. The pay items differ in Rotin_Even, and the second also has an S in the last
        // place of Pagto_Even; this leads to natures 1002 and 6000.
        exec({"Insert Into TabFpDepe (Empre_Depe, Funci_Depe, Itemd_Depe, Nomed_Depe, Dtnas_Depe, Tipod_Depe, Paren_Depe) "
              "Values (3, 1, 1, 'ESTUDANTE 22', Date '1996-02-01', '3', '1')",
              "Insert Into TabFpDepe (Empre_Depe, Funci_Depe, Itemd_Depe, Nomed_Depe, Dtnas_Depe, Tipod_Depe, Paren_Depe) "
              "Values (3, 1, 2, 'ESTUDANTE 26', Date '1992-02-01', '3', '1')",
              "Insert Into TabFpDepe (Empre_Depe, Funci_Depe, Itemd_Depe, Nomed_Depe, Dtnas_Depe, Tipod_Depe, Paren_Depe) "
              "Values (3, 1, 3, 'CONJUGE', Date '1980-02-01', '1', '2')",
              "Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even) Values (950, 'ADIANTAMENTO', '03')",
              "Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Pagto_Even) Values (951, 'SALARIO', '01', 'NNNNNNS')"});
    }
    // The value comes back as text, a date as dd/mm/yyyy and a null as "<null>", so expectations
    // are written in that form.
    QString fun3(int empresa, int codigo, const QString& coluna)
    {
        return scalar(QStringLiteral("Select %1 From TabFpFun3 Where Empre_Fun3 = %2 And Codig_Fun3 = %3")
                          .arg(coluna).arg(empresa).arg(codigo));
    }
};

TEST_F(Preenchimento, EachStepFillsOnlyWhatIsEmptyForTheCompaniesOfTheFilter)
{
    // Emptied in company 1 too, so that an employee step is seen to work for both companies of the
    // filter and not just for company 3.
    exec("Update TabFpFun3 Set Apose_Fun3 = Null Where Empre_Fun3 = 1 And Codig_Fun3 = 2");
    TUpAnaliDAO().Atualizar(foundation::CompanyFilter::in({1, 3}), nullptr);

    // Each entry pairs a query for a single value with the text it must give after the run. Where
    // columns are joined with "||", one null column makes the whole result null, so a single
    // unfilled field fails the entry.
    const struct {
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"Select Coope_Emp2 From TabGrEmp2 Where Codig_Emp2 = 3", "1"},   // nature 2143
        {"Select Coope_Emp2 From TabGrEmp2 Where Codig_Emp2 = 1", "0"},   // another nature
        {"Select Coope_Emp2 From TabGrEmp2 Where Codig_Emp2 = 2", "1"},   // already set
        {"Select Const_Emp2 From TabGrEmp2 Where Codig_Emp2 = 3", "1"},   // activity 41...
        {"Select Const_Emp2 From TabGrEmp2 Where Codig_Emp2 = 1", "0"},
        {"Select Regis_Emp2 From TabGrEmp2 Where Codig_Emp2 = 3", "1"},
        {"Select Contr_Fun3 From TabFpFun3 Where Empre_Fun3 = 3 And Codig_Fun3 = 1", "2"},  // contract end date
        {"Select Contr_Fun3 From TabFpFun3 Where Empre_Fun3 = 3 And Codig_Fun3 = 2", "1"},
        {"Select Pnasc_Fun3 || '/' || Pnaci_Fun3 || '/' || Presi_Fun3 From TabFpFun3 Where Empre_Fun3 = 3 And Codig_Fun3 = 1",
         "105/105/105"},
        {"Select Tpadm_Fun3 || '/' || Inadm_Fun3 || '/' || Regim_Fun3 || '/' || Previ_Fun3 From TabFpFun3 "
         "Where Empre_Fun3 = 3 And Codig_Fun3 = 1", "1/1/1/1"},
        {"Select Dtbas_Fun3 From TabFpFun3 Where Empre_Fun3 = 3 And Codig_Fun3 = 1", "3"},
        {"Select Inics_Fun3 From TabFpFun3 Where Empre_Fun3 = 3 And Codig_Fun3 = 1", "01/03/2017"},
        {"Select Apose_Fun3 || '/' || Parci_Fun3 From TabFpFun3 Where Empre_Fun3 = 3 And Codig_Fun3 = 2", "2/0"},
        {"Select Apose_Fun3 From TabFpFun3 Where Empre_Fun3 = 1 And Codig_Fun3 = 2", "2"},
        {"Select Tesoc_Depe From TabFpDepe Where Empre_Depe = 3 And Itemd_Depe = 1", "4"},  // student of 22
        {"Select Tesoc_Depe From TabFpDepe Where Empre_Depe = 3 And Itemd_Depe = 2", "0"},  // student of 26
        {"Select Tesoc_Depe From TabFpDepe Where Empre_Depe = 3 And Itemd_Depe = 3", "1"},  // spouse
        {"Select Natur_Even From TabFpEven Where Codig_Even = 950", "1002"},
        {"Select Natur_Even From TabFpEven Where Codig_Even = 951", "6000"},
        {"Select Ifgts_Even From TabFpEven Where Codig_Even = 950", "0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(scalar(c.sql), c.esperado) << c.sql;

    // The start of the succession is the transfer date again on every run.
    exec("Update TabFpFun3 Set Inics_Fun3 = Date '2011-05-05' Where Empre_Fun3 = 3 And Codig_Fun3 = 1");
    TUpAnaliDAO().Atualizar(foundation::CompanyFilter::in({3}), nullptr);
    EXPECT_EQ(fun3(3, 1, "Inics_Fun3"), "01/03/2017");
}

TEST_F(Preenchimento, PayItemsAreFilledWhateverTheCompanyFilterAndOtherCompaniesAreLeftAlone)
{
    // The pay items inserted in SetUp have a code but no company, so a filter on company 2 cannot
    // leave them out. Company 3 lies outside the filter and must keep its nulls.
    TUpAnaliDAO().Atualizar(foundation::CompanyFilter::equal(2), nullptr);
    EXPECT_EQ(scalar("Select Natur_Even From TabFpEven Where Codig_Even = 950"), "1002");
    EXPECT_EQ(scalar("Select Coope_Emp2 From TabGrEmp2 Where Codig_Emp2 = 3"), "<null>");
    EXPECT_EQ(fun3(3, 1, "Pnasc_Fun3"), "<null>");
}

TEST_F(Preenchimento, AFailingStepLeavesEveryTableAsItWas)
{
    // The exception has to exist before the trigger that raises it can be created.
    runScript("CREATE EXCEPTION E_TESTE 'falha de teste';");
    // The trigger's body contains semicolons, so the terminator is changed to ^ while it is
    // defined and set back afterwards.
    runScript("SET TERM ^ ;\nCREATE TRIGGER T_FALHA FOR TABFPEVEN BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE; END^\nSET TERM ; ^");
    // Only updates of TabFpEven fail. The company, employee and dependant tables checked below
    // must still be null, whichever of their steps had already run.
    EXPECT_ANY_THROW(TUpAnaliDAO().Atualizar(foundation::CompanyFilter::in({1, 3}), nullptr));
    EXPECT_EQ(scalar("Select Coope_Emp2 From TabGrEmp2 Where Codig_Emp2 = 3"), "<null>");
    EXPECT_EQ(fun3(3, 1, "Pnasc_Fun3"), "<null>");
    EXPECT_EQ(scalar("Select Tesoc_Depe From TabFpDepe Where Empre_Depe = 3 And Itemd_Depe = 1"), "<null>");
}

// The filling works in a transaction of its own. A snapshot of the shared
// transaction that holds reads only is ended after it, so that the next reads
// see the filled values; while the shared transaction holds a pending change
// the filling is not done, the user is told why, and the change is neither
// committed nor lost.
TEST_F(Preenchimento, APendingChangeOfTheSharedTransactionIsNeitherCommittedNorLost)
{
    // What another transaction sees: only what was committed.
    const auto confirmado = [](const QString& sql) {
        // A new transaction for every call, so each call sees what has been committed by then. It
        // is declared before the query that uses it and therefore outlives it.
        db::Transaction outra(Dm->IdbKorven);
        db::Query q(Dm->IdbKorven, &outra, sql);
        q.open();
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString().trimmed();
    };
    const QString razao = QStringLiteral("Select Razao_Empr From TabGrEmpr Where Codig_Empr = 3");
    const QString coope = QStringLiteral("Select Coope_Emp2 From TabGrEmp2 Where Codig_Emp2 = 3");
    const QString natureza = QStringLiteral("Select Natur_Even From TabFpEven Where Codig_Even = 950");

    // A pending change: nothing is filled, the user and the log are told.
    {
        // Run directly on the shared transaction with no commit after it, which leaves the change
        // pending when the filling is called.
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                    QStringLiteral("Update TabGrEmpr Set Razao_Empr = 'PENDENTE' Where Codig_Empr = 3"));
        q.exec();
    }
    TUpAnaliDAO().Atualizar(foundation::CompanyFilter::in({1, 3}), nullptr);
    EXPECT_TRUE(Dm->ItrKorven.inTransaction());
    // The shared transaction still sees its own 'PENDENTE', while the separate one reads
    // 'COOPERATIVA': the change is alive but not committed.
    EXPECT_EQ(scalar(razao), "PENDENTE");
    EXPECT_EQ(confirmado(razao), "COOPERATIVA");
    EXPECT_EQ(confirmado(coope), "<null>");
    EXPECT_EQ(confirmado(natureza), "<null>");
    // Comparing the whole list also proves that the user got this one message and no other.
    EXPECT_EQ(mensagens().texts(), QStringList{TUpAnaliDAO::MensagemAlteracoesPendentes});
    QFile log(fPastaLogInterno() + QString::fromLatin1(logfiles::Exportacao));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(TUpAnaliDAO::MensagemAlteracoesPendentes));
    // Ends the pending change; with it still open the second filling below would be refused as
    // well.
    Dm->ItrKorven.rollback();
    EXPECT_EQ(scalar(razao), "COOPERATIVA");

    // Reads only, in a snapshot started before the filling: the filling
    // commits its own work, and the next reads see it.
    EXPECT_EQ(scalar(coope), "<null>");
    // The read just before has opened the shared transaction again, this time with no change in
    // it. Without an open snapshot the rest of the test would prove nothing.
    ASSERT_TRUE(Dm->ItrKorven.inTransaction());
    TUpAnaliDAO().Atualizar(foundation::CompanyFilter::in({1, 3}), nullptr);
    EXPECT_EQ(confirmado(coope), "1");
    // Had the earlier snapshot stayed open, this read on the shared transaction would still give
    // "<null>", although the other transaction already sees 1.
    EXPECT_EQ(scalar(coope), "1");
    EXPECT_EQ(scalar(natureza), "1002");
    // Still just the message of the refused filling; the second run added none.
    EXPECT_EQ(mensagens().texts().size(), 1);
}

TEST_F(Preenchimento, WithTheParameterAt2TheCommandOpensTheAnalyserWithoutFilling)
{
    // The menu services are program-wide, so the test starts from default ones and resets them at
    // the end.
    servicosMenu() = TServicosMenu();
    pRegistrarTelasAnalisador();
    bool aberta = false;
    // Registered after pRegistrarTelasAnalisador, so that this plain dialog takes the place of the
    // real screen under the same name. The zero timer rejects it once an event loop is running,
    // which lets the command return without a user.
    TRegistroTelas::registrar("TFrmAnalisador", [&](QWidget* dono) -> QWidget* {
        aberta = true;
        auto* d = new QDialog(dono);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    pGravarParametro("ANAL", "02", "2", "0");
    {
        // The window has a block of its own, so it is destroyed before the services and the
        // registration are reset.
        TmdiMenu janela;
        janela.acao("dxBtnAnalisadorRapido")->trigger();
    }
    EXPECT_TRUE(aberta);
    // A filling would have turned this into 1, so the null shows that the parameter held it back.
    EXPECT_EQ(scalar("Select Coope_Emp2 From TabGrEmp2 Where Codig_Emp2 = 3"), "<null>");
    servicosMenu() = TServicosMenu();
    TRegistroTelas::remover("TFrmAnalisador");
}
