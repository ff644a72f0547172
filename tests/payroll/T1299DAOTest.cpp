// The period-closing answers over small sets of work-table rows of company 12
// (the logged user has no user row, so environment 1 counts).
#include <gtest/gtest.h>

#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/T1299DAO.h"
#include "support/QtPrint.h"

namespace {

// A work-table row: event, competence, worker (branch for the rural
// production), operation, status, environment, operation day, period.
struct Linha {
    // Picks the table and the layout of the Insert: 2299 and 1250 have their own in insercao, and
    // another code goes into TABFP plus that code with the common columns.
    const char* evento;
    const char* compe;
    // Written to CODIG_, except for 1250, where it goes to FILIA_1250 and no worker is stored.
    int codigo;
    // In the cases below 0 is an insertion and 2 an exclusion.
    int opera;
    const char* dtope;
    // 4 marks a row that counts. The case with status 2 expects its payment to be ignored as
    // unfinished.
    int statu = 4;
    int ambie = 1;
    // Stored only for 1200 rows: 1 belongs to the monthly closing, 2 to the 13th salary.
    int apura = 1;
};

// Builds the Insert for one row. seque becomes the row's SEQUE_ value, so the caller must pass
// rising numbers if list order is to be the order of operations.
QString insercao(const Linha& l, int seque)
{
    const QString e = QString::fromLatin1(l.evento);
    // The competence given goes to CPRES_2299, while COMPE_2299 is fixed at 201701. A reader that
    // went by COMPE_2299 would therefore miss the termination in the cases that expect it in
    // 201806 or 201807.
    if (e == QLatin1String("2299"))
        return QStringLiteral("Insert Into TABFP2299 (EMPRE_2299, FILIA_2299, CODIG_2299, CPRES_2299, TPRES_2299, COMPE_2299,"
                              " DTOPE_2299, OPERA_2299, AMBIE_2299, SEQUE_2299, STATU_2299)"
                              " Values (12, 12, %1, '%2', 0, '201701', '%3', %4, %5, %6, %7)")
            .arg(l.codigo).arg(QString::fromLatin1(l.compe), QString::fromLatin1(l.dtope))
            .arg(l.opera).arg(l.ambie).arg(seque).arg(l.statu);
    if (e == QLatin1String("1250"))
        return QStringLiteral("Insert Into TABFP1250 (EMPRE_1250, FILIA_1250, COMPE_1250, DTOPE_1250, OPERA_1250, AMBIE_1250,"
                              " SEQUE_1250, STATU_1250) Values (12, %1, '%2', '%3', %4, %5, %6, %7)")
            .arg(l.codigo).arg(QString::fromLatin1(l.compe), QString::fromLatin1(l.dtope))
            .arg(l.opera).arg(l.ambie).arg(seque).arg(l.statu);
    // The column name and its value each carry their own trailing comma, so both vanish together
    // for the other events and the column and value lists stay the same length.
    const QString apura = e == QLatin1String("1200") ? QStringLiteral("APURA_1200, ") : QString();
    const QString valorApura = e == QLatin1String("1200") ? QString::number(l.apura) + QStringLiteral(", ") : QString();
    // Each arg call fills the lowest markers still open: first the event and the APURA column (%1,
    // %2), then the worker (%3), three texts (%4 to %6) and four numbers (%7 to %10). Reordering
    // the calls would shift values into other columns.
    return QStringLiteral("Insert Into TABFP%1 (EMPRE_%1, FILIA_%1, CODIG_%1, COMPE_%1, %2DTOPE_%1, OPERA_%1, AMBIE_%1,"
                          " SEQUE_%1, STATU_%1) Values (12, 12, %3, '%4', %5'%6', %7, %8, %9, %10)")
        .arg(e, apura).arg(l.codigo).arg(QString::fromLatin1(l.compe), valorApura, QString::fromLatin1(l.dtope))
        .arg(l.opera).arg(l.ambie).arg(seque).arg(l.statu);
}

// One scenario: the rows to insert, the closing asked for, and the answers expected from it.
struct Caso {
    const char* nome;
    QList<Linha> linhas;
    int apura;
    const char* compe;
    bool reNum, pgtos, aqProd;
    // Expected first month without movement, as year-month with a hyphen although competences come
    // without one. It is empty in the cases where one of the three flags is true.
    const char* semMovto;
};

}  // namespace

TEST(T1299DAOTest, AnswersOfTheClosing)
{
    // The expected month is the one after the latest month with movement up to the period. With
    // May sent and June inserted and then excluded, the answer for 201807 is 2018-06; with 201812
    // sent, the answer for 201902 is 2019-01. With no earlier movement the period itself is the
    // answer.
    const QList<Caso> casos{
        {"nothing sent: the period itself", {}, 1, "201807", false, false, false, "2018-07"},
        {"an insertion, then another worker's exclusion: still sent",
         {{"1200", "201807", 1, 0, "2018-07-05"}, {"1200", "201807", 2, 2, "2018-07-06"}}, 1, "201807", true, false,
         false, ""},
        {"the worker's own newest operation an exclusion: not sent; first month without movement after May",
         {{"1200", "201805", 1, 0, "2018-06-01"}, {"1200", "201806", 1, 0, "2018-07-01"},
          {"1200", "201806", 1, 2, "2018-07-02"}}, 1, "201807", false, false, false, "2018-06"},
        {"other environment and unfinished rows are ignored",
         {{"1200", "201807", 1, 0, "2018-07-05", 4, 0}, {"1210", "201807", 1, 0, "2018-07-05", 2}}, 1, "201807", false,
         false, false, "2018-07"},
        {"a month without rows between two with rows",
         {{"1200", "201803", 1, 0, "2018-04-01"}, {"1200", "201805", 1, 2, "2018-06-01"}}, 1, "201807", false, false,
         false, "2018-04"},
        {"December movement walks over the year's turn",
         {{"1200", "201812", 1, 0, "2019-01-02"}, {"1200", "201901", 1, 2, "2019-02-01"}}, 1, "201902", false, false,
         false, "2019-01"},
        {"payments and a termination by its termination competence",
         {{"1210", "201807", 1, 1, "2018-08-01"}, {"2299", "201807", 3, 0, "2018-08-01"}}, 1, "201807", true, true,
         false, ""},
        {"rural production in the period",
         {{"1250", "201807", 12, 0, "2018-08-01"}}, 1, "201807", false, false, true, ""},
        {"the monthly closing ignores the 13th salary",
         {{"1200", "201812", 1, 0, "2018-12-20", 4, 1, 2}}, 1, "201812", false, false, false, "2018-12"},
        {"the annual closing counts only the 13th salary",
         {{"1200", "201812", 1, 0, "2018-12-20", 4, 1, 2}, {"1210", "201812", 1, 0, "2018-12-20"}}, 2, "201812",
         true, false, false, ""},
        {"movement after the period: capped at the period",
         {{"1200", "201809", 1, 0, "2018-10-01"}}, 1, "201807", false, false, false, "2018-07"},
        {"movement before and after the period: the month after the earlier one",
         {{"1200", "201805", 1, 0, "2018-06-01"}, {"1210", "201809", 1, 0, "2018-10-01"}}, 1, "201807", false, false,
         false, "2018-06"},
        {"a termination's movement counts by its termination competence",
         {{"2299", "201806", 3, 0, "2018-07-01"}}, 1, "201808", false, false, false, "2018-07"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The login data is global, so it is cleared for each case before the user is set.
        pLimparContextoLogin();
        StrUsuarioLogado = QStringLiteral("NINGUEM");
        payrolltest::PayrollDatabase pdb;
        // Restarts with each case's own database object, so the first row is 1 and later rows of
        // the list get higher sequences.
        int seque = 0;
        for (const Linha& l : caso.linhas)
            pdb.exec(insercao(l, ++seque));
        T1299DAO dao;
        const rDados1299 r = dao.Obter(12, caso.apura, QString::fromLatin1(caso.compe));
        EXPECT_EQ(r.snReNum, caso.reNum);
        EXPECT_EQ(r.snPgtos, caso.pgtos);
        EXPECT_EQ(r.snAqProd, caso.aqProd);
        // No case inserts rows meant to raise these three answers, so they must stay false
        // throughout.
        EXPECT_FALSE(r.snComProd || r.snContratAvNP || r.snInfoComplPer);
        EXPECT_EQ(r.cCompSemMovto, QString::fromLatin1(caso.semMovto));
        // The object also keeps the arguments of the last call, the closing kind as text.
        EXPECT_EQ(dao.FCompe, QString::fromLatin1(caso.compe));
        EXPECT_EQ(dao.FApura, QString::number(caso.apura));
    }
}
