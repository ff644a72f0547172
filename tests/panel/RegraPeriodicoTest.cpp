// The periodic events' rules on the demo database: which payslips keep an
// open row when its exclusion runs, and the rows an insertion writes.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PCRegraTabela.h"

using namespace panel;
using paineltest::PainelDb;

namespace {

// Runs the rules for remuneration, payment and closing against real rows and reads the tables
// back. For exclusions, each case puts its payslips and one event row into a new database, fills
// the key record and the date window, and asks the rule to delete. Whether the row survives
// depends on its status, the period type and the payslips found. For insertions, the key record
// and the container hold different values on purpose, so the written row shows which one each rule
// used.
class RegraPeriodico : public paineltest::RegrasRegistradas {};

// One payslip of company 1. A null pagamento means it has no payment date and is written as SQL
// Null.
struct Folha {
    int funci;
    const char* compe;
    const char* tipo;
    const char* pagamento;
};

}  // namespace

TEST_F(RegraPeriodico, AnExclusionDeletesTheOpenRowsNoPayslipKeeps)
{
    // Apura is 1 for monthly and 2 for annual. The status is pasted into the SQL unquoted, so
    // "null" becomes a real Null. Rows with Null or 1 are open and go when no payslip keeps them;
    // rows with 2 or 4 stay even with no payslips at all. Payslip type matters too: a "07" keeps
    // annual remuneration but not monthly, and a "06" keeps the annual closing but neither annual
    // remuneration nor the monthly closing.
    struct Caso {
        const char* nome;
        TEsocialTabelas tabela;
        int apura;
        const char* status;  // of worker 7's row (company 1 for the closing)
        std::vector<Folha> folhas;
        bool fica;
    } casos[] = {
        {"monthly remuneration, only a termination payslip", TEsocialTabelas::S1200, 1, "null", {{7, "201811", "07", nullptr}}, false},
        {"annual remuneration, only a termination payslip", TEsocialTabelas::S1200, 2, "null", {{7, "201811", "07", nullptr}}, true},
        {"annual remuneration, only 13th payslips", TEsocialTabelas::S1200, 2, "1", {{7, "201811", "06", nullptr}}, false},
        {"monthly remuneration, a payslip of another worker", TEsocialTabelas::S1200, 1, "null", {{8, "201811", "01", nullptr}}, false},
        {"monthly remuneration waiting", TEsocialTabelas::S1200, 1, "2", {}, true},
        {"payment inside the window, another competence", TEsocialTabelas::S1210, 1, "null", {{7, "201810", "01", "2018-11-05"}}, true},
        {"payment outside the window", TEsocialTabelas::S1210, 1, "null", {{7, "201811", "01", "2018-12-05"}}, false},
        {"annual closing with a 13th payslip", TEsocialTabelas::S1299, 2, "null", {{8, "201811", "06", nullptr}}, true},
        {"monthly closing, paid inside the window in another competence", TEsocialTabelas::S1299, 1, "null",
         {{8, "201810", "01", "2018-11-10"}}, true},
        {"monthly closing, only 13th payslips", TEsocialTabelas::S1299, 1, "1", {{8, "201811", "06", "2018-11-10"}}, false},
        {"monthly closing finished", TEsocialTabelas::S1299, 1, "4", {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PainelDb base;
        // The demo payslips of company 1 could keep the row by themselves, so they go first and
        // only the case's own payslips decide.
        base.exec(QStringLiteral("Delete From TabFpFicc Where Empre_Ficc = 1"));
        int item = 0;
        // Payslips are numbered from 1 within the case. A payment date such as 2018-11-05 becomes
        // the literal Date '2018-11-05'.
        for (const Folha& f : c.folhas)
            base.exec(QStringLiteral("Insert Into TabFpFicc (Empre_Ficc, Funci_Ficc, Compe_Ficc, TpPgt_Ficc, Itemf_Ficc, "
                                     "Dtpgt_Ficc) Values (1, %1, '%2', '%3', %4, %5)")
                          .arg(f.funci)
                          .arg(QLatin1String(f.compe), QLatin1String(f.tipo))
                          .arg(++item)
                          .arg(f.pagamento ? QStringLiteral("Date '%1'").arg(QLatin1String(f.pagamento)) : QStringLiteral("Null")));
        const int n = fNumeroTabela(c.tabela);
        // A closing belongs to the whole company, so its row has no branch or worker but does have
        // the reopening flag. The other two tables share one statement, in which the Apura column
        // and its value are filled in for S1200 and left out for S1210.
        if (c.tabela == TEsocialTabelas::S1299)
            base.exec(QStringLiteral("Insert Into TabFp1299 (Empre_1299, Compe_1299, Apura_1299, Reabe_1299, Dtope_1299, "
                                     "Opera_1299, Ambie_1299, Seque_1299, Statu_1299) Values (1, '201811', %1, 'N', "
                                     "Date '2018-11-01', 0, 1, 0, %2)").arg(c.apura).arg(QLatin1String(c.status)));
        else
            base.exec(QStringLiteral("Insert Into TabFp%1 (Empre_%1, Filia_%1, Codig_%1, Compe_%1, %2Dtope_%1, Opera_%1, "
                                     "Ambie_%1, Seque_%1, Statu_%1) Values (1, 1, 7, '201811', %3Date '2018-11-01', 0, 1, 0, %4)")
                          .arg(n)
                          .arg(c.tabela == TEsocialTabelas::S1200 ? QStringLiteral("Apura_1200, ") : QString(),
                               c.tabela == TEsocialTabelas::S1200 ? QString::number(c.apura) + QStringLiteral(", ") : QString(),
                               QLatin1String(c.status)));
        TPCDados d;
        auto& k = d.Esocial.ChavesPrimariasSequencia;
        k.Empre = k.Filia = 1;
        k.Codig = 9;  // the call's worker: the others of the branch and competence go too
        k.Compe = QStringLiteral("201811");
        k.Apura = c.apura;
        // The window is all of November, and the end date comes first in both structures below. A
        // payment on 2018-11-05 falls inside it even for competence 201810, while one on
        // 2018-12-05 falls outside even for competence 201811.
        const TDateTime inicio = TDateTime::fromDate(QDate(2018, 11, 1)), fim = TDateTime::fromDate(QDate(2018, 11, 30));
        d.Esocial.S1210 = {fim, inicio};
        d.Esocial.S1299 = {fim, inicio};
        // The rule returns true even when it deletes nothing, as with the finished closing, so
        // only the row count below tells the outcomes apart.
        EXPECT_TRUE(TPCTabelasControllerFactory::CreateFactory(c.tabela, nullptr)->RegistrarOperacao(d, TPcOperacao::opExcluir));
        EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp%1").arg(n)), c.fica ? 1 : 0);
        EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'|').toStdString();
    }
}

TEST_F(RegraPeriodico, InsertionRows)
{
    PainelDb base;
    TPCDados d;
    auto& k = d.Esocial.ChavesPrimariasSequencia;
    k.Empre = k.Filia = k.Codig = 1;
    k.Compe = QStringLiteral("201811");
    k.Apura = 1;
    // The 25th differs from the working day of the 20th, and environment 1 differs from the
    // container's official one, which is 0. A rule that took its values from the wrong source
    // would therefore show up in the rows.
    k.Dtope = TDateTime::fromDate(QDate(2018, 11, 25));
    k.Ambie = 1;
    d.Esocial.Ambiente = TTpAmbiente::tpOficial;
    for (TEsocialTabelas t : {TEsocialTabelas::S1200, TEsocialTabelas::S1210, TEsocialTabelas::S1299})
        EXPECT_TRUE(TPCTabelasControllerFactory::CreateFactory(t, nullptr)->RegistrarOperacao(d, TPcOperacao::opInserir));
    // Remuneration and payment: the key record's date, operation and environment.
    EXPECT_EQ(base.scalar(QStringLiteral("Select Dtope_1200 || ':' || Opera_1200 || ':' || Ambie_1200 || ':' || Apura_1200 "
                                         "From TabFp1200")),
              QStringLiteral("2018-11-25:0:1:1"));
    EXPECT_EQ(base.scalar(QStringLiteral("Select Dtope_1210 || ':' || Ambie_1210 From TabFp1210")), QStringLiteral("2018-11-25:1"));
    // Closing: today, the container's environment, a closing and not a reopening.
    EXPECT_EQ(base.scalar(QStringLiteral("Select Dtope_1299 || ':' || Ambie_1299 || ':' || Reabe_1299 From TabFp1299")),
              QStringLiteral("2018-11-20:0:N"));
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'|').toStdString();
}
