// Pending rows of the non-periodic events S-2190, S-2200, S-2210, S-2230,
// S-2250, S-2299, S-2300 and S-2399: what each routine makes on the demo data
// and that a second run makes nothing; then the cases of the facts (leaves
// around the obligation date, notices and their cancellations, payments after
// a termination, registration numbers, termination types), each on a small
// change to the demo data.
#include "PendenciasTeste.h"
#include "export/pending/AddDadosGrupos.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "foundation/LoginContext.h"

using exporttest::ExportDb;

namespace {

using Rotina = void (TAddDadosExportacaoTabNaoPeriodicosDAO::*)();

const struct {
    int tabela;
    Rotina rotina;
} rotinas[] = {
    {2190, &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2190}, {2200, &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2200},
    {2210, &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2210}, {2230, &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2230},
    {2250, &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2250}, {2299, &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2299},
    {2300, &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2300}, {2399, &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2399},
};

void executar(int tabela, int empresa = 0)
{
    TAddDadosExportacaoTabNaoPeriodicosDAO dao(empresa);
    for (const auto& r : rotinas)
        if (r.tabela == tabela)
            (dao.*r.rotina)();
}

// The pending rows (no status yet) of a work table as "empresa.filial.código"
// followed by the parts of the key the table has (start date, kind of leave
// and sending, operation, operation date and competence where they tell rows
// apart; termination competence and type), in key order.
QString chaves(ExportDb& base, int tabela)
{
    QString chave = QStringLiteral("Empre_%1 || '.' || Filia_%1 || '.' || Codig_%1");
    switch (tabela) {
    case 2210:
        chave += QStringLiteral(" || ' ' || DtIni_%1");
        break;
    case 2230:
        chave += QStringLiteral(" || ' ' || DtIni_%1 || ' ' || TAfas_%1 || TpEnv_%1 || ' ' || Compe_%1");
        break;
    case 2250:
        chave += QStringLiteral(" || ' ' || DtIni_%1 || ' op' || Opera_%1 || ' ' || Dtope_%1 || ' ' || Compe_%1");
        break;
    case 2299:
    case 2399:
        chave += QStringLiteral(" || ' ' || CpRes_%1 || '/' || TpRes_%1");
        break;
    default:
        break;
    }
    const QString n = QString::number(tabela);
    const QString lista = base.scalar(
        QStringLiteral("Select List(K, ',') From (Select %1 As K From TabFp%2 Where Statu_%2 Is Null Order By 1)")
            .arg(chave.arg(n), n));
    return lista == QLatin1String("<null>") ? QString() : lista;
}

const exporttest::RotinasPendentes pendentes{ExportDb::Demo::Completa, executar, chaves};

}  // namespace

// Each routine on the demo data of 201811 (restricted production, every head
// office): the rows made, the common values, and nothing more on a second run.
// The establishment's (company 2's) employees come in once, under company 1;
// the demo's finished rows keep their facts out.
TEST(PendingNonPeriodicEvents, EachRoutineOnTheDemoDataAndASecondRun)
{
    ExportDb base(ExportDb::Demo::Completa);
    const struct Caso {
        int tabela;
        QString esperado;
    } casos[] = {
        // No employee is marked for a preliminary admission in the demo.
        {2190, ""},
        // Active employees with the default registration (a temporary and a statutory worker
        // among them); 1/1's admission is finished, 1/4 was terminated before the
        // obligation, 1/5 (an intern) and 1/6 (a director) are workers without bond.
        {2200, "1.1.2,1.1.3,1.2.1,1.2.2,1.2.3,1.2.4"},
        {2210, "1.1.3 2018-11-12"},
        // 1/3's leave after the accident starts and ends in November; 2/2's, begun before the
        // obligation, ends in it.
        {2230, "1.1.3 2018-11-13 0F 201811,1.1.3 2018-11-13 0I 201811,1.2.2 2017-02-20 0F 201811"},
        // 2/1's notice; 1/4's is of a terminated employee, 2/2's was given and cancelled in October.
        {2250, "1.2.1 2018-11-05 op0 2018-11-05 201811"},
        {2299, "1.1.4 201811/0"},
        // The intern; the director has a termination record.
        {2300, "1.1.5"},
        {2399, "1.1.6 201811/0"},
    };
    exporttest::executarCadaRotina(pendentes, base, casos, [&base](const QString& n) {
        // The user's environment, sequence 0, no state; inclusions of today.
        EXPECT_EQ(base.scalar(QStringLiteral("Select List(Distinct Ambie_%1 || ' ' || Seque_%1 || ' ' || "
                                             "Coalesce(Fluxo_%1, 'nulo') || ' ' || Coalesce(Recib_%1, 'nulo') "
                                             "|| ' ' || Coalesce(Proto_%1, 'nulo')) From TabFp%1 "
                                             "Where Statu_%1 Is Null")
                                  .arg(n)),
                  QStringLiteral("1 0 nulo nulo nulo"));
        if (n != QLatin1String("2230") && n != QLatin1String("2250")) {
            EXPECT_EQ(base.scalar(QStringLiteral("Select List(Distinct Compe_%1 || ' ' || Dtope_%1 || ' ' || Opera_%1) "
                                                 "From TabFp%1 Where Statu_%1 Is Null")
                                      .arg(n)),
                      QStringLiteral("201811 2018-11-20 0"));
        }
    });
    // The changes of registration and contract data are the operations
    // registry's (the demo step after the upgrade wrote one of each).
    for (const auto& [tabela, esperado] : {std::pair{2205, "1.1.1 2018-11-12"}, std::pair{2206, "1.1.1 2018-11-01"},
                                           std::pair{2306, "1.1.5 2018-11-16"}})
        EXPECT_EQ(base.scalar(QStringLiteral("Select List(Empre_%1 || '.' || Filia_%1 || '.' || Codig_%1 || ' ' || "
                                             "DtAlt_%1) From TabFp%1 Where Opera_%1 = 0 And Statu_%1 Is Null")
                                  .arg(tabela)),
                  QString::fromLatin1(esperado));
    exporttest::verificarDespachante(casos);
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}

// The cases of the facts, each on a fresh demo database changed by its
// statements, run for the company given; then, after the later statements
// (a fact changed once its row exists), run again.
TEST(PendingNonPeriodicEvents, EdgeCases)
{
    exporttest::executarCasos(pendentes, {
        {"A head office asked for brings its establishment's employees", {}, {}, 2200, 1,
         "1.1.2,1.1.3,1.2.1,1.2.2,1.2.3,1.2.4"},
        {"An establishment asked for makes no rows of its own", {}, {}, 2200, 2, ""},
        {"A company outside eSocial is not scanned, nor are its establishment's employees", {},
         {"Update TabGrEmp2 Set Esoci_Emp2 = 'N' Where Codig_Emp2 = 1"}, 2200, 0, ""},
        {"An establishment outside eSocial leaves its employees out of the head office's group", {},
         {"Update TabGrEmp2 Set Esoci_Emp2 = 'N' Where Codig_Emp2 = 2"}, 2200, 0, "1.1.2,1.1.3"},
        {"A registration number other than the default gives no admission", {},
         {"Update TabFpFun3 Set Matri_Fun3 = 'A-77' Where Empre_Fun3 = 1 And Codig_Fun3 = 2"}, 2200, 0,
         "1.1.3,1.2.1,1.2.2,1.2.3,1.2.4"},
        {"Paid after a termination before the obligation: an admission", {},
         {"Insert Into TabFpFicc (Empre_Ficc, Funci_Ficc, Compe_Ficc, Tppgt_Ficc, Itemf_Ficc, Dtpgt_Ficc, Local_Ficc, "
          "Custo_Ficc, Salar_Ficc) Values (1, 4, '201811', '16', 1, Date '2018-11-28', 1, '01.001', 300)"},
         2200, 0, "1.1.2,1.1.3,1.1.4,1.2.1,1.2.2,1.2.3,1.2.4"},
        {"Marked for a preliminary admission, active and not terminated; the demo's 2/2 has his finished row", {},
         {"Update TabFpFun3 Set S2190_Fun3 = 1 Where Codig_Fun3 In (2, 4)"}, 2190, 0, "1.1.2,1.2.4"},
        {"A termination is an employee's or a worker's without bond by the complement's category", {},
         {"Update TabFpFun3 Set Categ_Fun3 = 101 Where Empre_Fun3 = 1 And Codig_Fun3 = 6"}, 2299, 0,
         "1.1.4 201811/0,1.1.6 201811/0"},
        {"A termination of another type gives no row", {}, {"Update TabFpResc Set Tipor_Resc = 1"}, 2399, 0, ""},
        {"A leave that ends in a later month: its end row is of that month", {},
         {"Update TabFpAfas Set DtFin_Afas = Date '2018-12-05' Where Funci_Afas = 3"}, 2230, 0,
         "1.1.3 2018-11-13 0F 201812,1.1.3 2018-11-13 0I 201811,1.2.2 2017-02-20 0F 201811"},
        {"A leave without end gives only its start row; its end row comes once it has one", {},
         {"Update TabFpAfas Set DtFin_Afas = Null Where Funci_Afas = 3"}, 2230, 0,
         "1.1.3 2018-11-13 0I 201811,1.2.2 2017-02-20 0F 201811",
         {"Update TabFpAfas Set DtFin_Afas = Date '2018-11-30' Where Funci_Afas = 3"},
         "1.1.3 2018-11-13 0F 201811,1.1.3 2018-11-13 0I 201811,1.2.2 2017-02-20 0F 201811"},
        {"A leave begun after the obligation in an earlier month that ends in the competence: no row", {},
         {"Insert Into TabFpAfas (Empre_Afas, Funci_Afas, Dtini_Afas, Dtfin_Afas, Motiv_Afas) "
          "Values (2, 1, Date '2018-06-01', Date '2018-11-09', 3)"},
         2230, 0, "1.1.3 2018-11-13 0F 201811,1.1.3 2018-11-13 0I 201811,1.2.2 2017-02-20 0F 201811"},
        {"A vacation within the competence: its start and end rows", {},
         {"Insert Into TabFpFeri (Empre_Feri, Funci_Feri, Aqui1_Feri, Aqui2_Feri, Itemf_Feri, Diasf_Feri, "
          "Diasa_Feri, Falta_Feri, Gozo1_Feri, Gozo2_Feri, Compe_Feri) Values (2, 1, Date '2017-06-02', "
          "Date '2018-06-01', 2, 20, 0, 0, Date '2018-11-05', Date '2018-11-24', '201811')"},
         2230, 0,
         "1.1.3 2018-11-13 0F 201811,1.1.3 2018-11-13 0I 201811,1.2.1 2018-11-05 1F 201811,"
         "1.2.1 2018-11-05 1I 201811,1.2.2 2017-02-20 0F 201811"},
        {"A notice seen with both dates: the notice and its cancellation", {},
         {"Update TabFpAvis Set DataC_Avis = Date '2018-11-14', Cance_Avis = 1 Where Empre_Avis = 2 And Funci_Avis = 1"},
         2250, 0, "1.2.1 2018-11-05 op0 2018-11-05 201811,1.2.1 2018-11-05 op3 2018-11-14 201811"},
        {"A cancellation entered after its notice's row gets its own row at the next run", {},
         {}, 2250, 0, "1.2.1 2018-11-05 op0 2018-11-05 201811",
         {"Update TabFpAvis Set DataC_Avis = Date '2018-11-14', Cance_Avis = 1 Where Empre_Avis = 2 And Funci_Avis = 1"},
         "1.2.1 2018-11-05 op0 2018-11-05 201811,1.2.1 2018-11-05 op3 2018-11-14 201811"},
        {"A notice sent in October and cancelled in the competence: only the cancellation's row", {},
         {"Update TabFpAvis Set DataC_Avis = Date '2018-11-03' Where Empre_Avis = 2 And Funci_Avis = 2"}, 2250, 0,
         "1.2.1 2018-11-05 op0 2018-11-05 201811,1.2.2 2018-10-01 op3 2018-11-03 201811"},
        {"An accident of another month gives no row", {},
         {"Update TabFpCat1 Set DataC_Cat1 = Date '2018-10-30'"}, 2210, 0, ""},
        {"A row of the other environment does not count", {},
         {"Insert Into TabFp2210 (Empre_2210, Filia_2210, Codig_2210, Dtini_2210, Compe_2210, Dtope_2210, Opera_2210, "
          "Ambie_2210, Seque_2210) Values (1, 1, 3, Date '2018-11-12', '201811', Date '2018-11-12', 0, 0, 0)"},
         2210, 0, "1.1.3 2018-11-12,1.1.3 2018-11-12"},
    });
}

// A failing insert is reported and the scan goes on; a failing selection ends
// the routine with one warning.
TEST(PendingNonPeriodicEvents, FailuresAreReported)
{
    ExportDb base(ExportDb::Demo::Completa);
    // A trigger refuses the rows of employee 1/2 only.
    base.exec(QStringLiteral("Create Exception E_RECUSA 'recusado'"));
    base.exec(QStringLiteral("Create Trigger T_RECUSA For TabFp2200 Before Insert As Begin "
                             "If (New.Codig_2200 = 2 And New.Filia_2200 = 1) Then Exception E_RECUSA; End"));
    executar(2200);
    EXPECT_EQ(chaves(base, 2200), QStringLiteral("1.1.3,1.2.1,1.2.2,1.2.3,1.2.4"));
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Não foi possível inserir o registro")});

    // A competence that is no month: the first pass of S-2230 fails and the
    // other three do not run.
    StrCompe = QStringLiteral("2018");
    base.mensagens().clear();
    executar(2230);
    EXPECT_EQ(chaves(base, 2230), QString());
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Não foi possível consultar o dado !")});
}
