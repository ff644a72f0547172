// Pending rows: the dispatcher's lookup by name and progress steps, and the
// S-1000 routine that adds one row per head office not yet in the work table.
#include "ExportDb.h"
#include "export/pending/AddDadosGrupos.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "export/screens/TelasExportacao.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/shell/CommandTable.h"
#include "foundation/shell/ShellServices.h"

#include <QLabel>
#include <QProgressBar>

using exporttest::ExportDb;

namespace {

int progresso()
{
    return TFrmProgressDev::instancia() ? TFrmProgressDev::instancia()->PrgProgr->value() : -1;
}

class Progresso {
public:
    explicit Progresso(int maximo)
    {
        TFrmProgressDev::Executar(QStringLiteral("Adicionando dados..."));
        TFrmProgressDev::IniciarProgresso(maximo);
    }
    ~Progresso() { TFrmProgressDev::Encerrar(); }
};

}  // namespace

TEST(PendingRows, S1000AddsOneRowPerHeadOfficeOnce)
{
    ExportDb base;
    Progresso janela(1);
    TBaseAddDadosExportacaoDAO dispatcher;
    dispatcher.pAddDadoTab(FrmProgressDev, 1000, 0);
    // Company 1 is the head office; company 2 is its establishment.
    EXPECT_EQ(base.scalar("Select List(Empre_1000 || ' ' || Compe_1000 || ' ' || Dtope_1000 || ' ' || Opera_1000 || "
                          "' ' || Ambie_1000 || ' ' || Seque_1000 || ' ' || Coalesce(Statu_1000, 'nulo') || ' ' || "
                          "Coalesce(Fluxo_1000, 'nulo')) From TabFp1000"),
              QStringLiteral("1 201811 2018-11-20 0 1 0 nulo nulo"));
    EXPECT_EQ(progresso(), 1);
    EXPECT_EQ(TFrmProgressDev::instancia()->LblMensagem->text(), QStringLiteral("Adicionando dados do evento: 1000"));

    dispatcher.pAddDadoTab(FrmProgressDev, 1000, 0);  // a second run inserts nothing
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 1);
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST(PendingRows, S1000FollowsTheUserEnvironmentAndIgnoresTheCompanyArgument)
{
    ExportDb base;
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    base.ambienteUsuario(0);
    plat::Clock::setFixed(QDateTime(QDate(2019, 1, 2), QTime(8, 0, 0)));
    TAddDadosExportacaoTabIniciaisDAO(2).pS1000();  // company 2 is no head office: still scans every company
    EXPECT_EQ(base.scalar("Select List(Ambie_1000 || ':' || Compe_1000 || ':' || Dtope_1000) From "
                          "(Select * From TabFp1000 Order By Ambie_1000)"),
              QStringLiteral("0:201901:2019-01-02,1:201811:2018-11-20"));
    // A head office not obliged to eSocial is left out in production.
    base.exec(QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Estab_Empr, Matri_Empr) "
                             "Values (3, 'OUTRA', 0, 3)"));
    base.exec(QStringLiteral("Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2) Values (3, 'N')"));
    TAddDadosExportacaoTabIniciaisDAO(0).pS1000();
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000 Where Empre_1000 = 3"), 0);
    base.exec(QStringLiteral("Update TabGrEmp2 Set Esoci_Emp2 = 'S' Where Codig_Emp2 = 3"));
    TAddDadosExportacaoTabIniciaisDAO(0).pS1000();
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000 Where Empre_1000 = 3"), 1);
}

TEST(PendingRows, DispatcherLookupAndSkippedEvents)
{
    ExportDb base;
    Progresso janela(3);
    TBaseAddDadosExportacaoDAO dispatcher;
    for (int codigo : {2205, 2206, 2306}) {
        dispatcher.pAddDadoTab(FrmProgressDev, codigo, 0);
        EXPECT_EQ(dispatcher.FTabela, codigo);
    }
    EXPECT_EQ(progresso(), 0);
    EXPECT_EQ(TFrmProgressDev::instancia()->LblMensagem->text(), QStringLiteral("Adicionando dados..."));

    for (int codigo : {3000, 1035, 1298, 9999}) {
        try {
            dispatcher.pAddDadoTab(FrmProgressDev, codigo, 0);
            ADD_FAILURE() << codigo;
        } catch (const EFuncaoNaoLocalizada& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Função não localizada!"));
        }
    }
    EXPECT_EQ(progresso(), 0);
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 0);
    EXPECT_TRUE(TAddDadosExportacaoTabIniciaisDAO(0).fRotinas().contains(QStringLiteral("pS1000")));
}

// The main window's "Adicionar Dados" (and the all-events pass) walks its
// tables through the service the export fills: the dispatcher adds the demo
// employer's S-1000 row, passes over the events without a routine yet, and
// the progress moves one step per event.
TEST(PendingRows, TheMainWindowsAddDataGoesThroughTheDispatcher)
{
    ExportDb base;
    pRegistrarTelasExportacao();
    ASSERT_TRUE(servicosMenu().pAddDadoTab);
    // Every event with a pending-row routine, in the pass's order; S-2205,
    // S-2206 and S-2306 come from the operations registry instead.
    EXPECT_EQ(tabelasAdicionarDados(), (std::vector<int>{1000, 1005, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 2190,
                                                         2200, 2210, 2230, 2250, 2299, 2300, 2399, 1200, 1210, 1250,
                                                         1295, 1299}));
    Progresso janela(static_cast<int>(tabelasAdicionarDados().size()));
    int passo = 0;
    for (int tabela : tabelasAdicionarDados()) {
        SCOPED_TRACE(tabela);
        servicosMenu().pAddDadoTab(tabela, 0);
        TFrmProgressDev::IncrementarProgresso();  // as the main window does, once per event
        EXPECT_EQ(progresso(), ++passo);
    }
    EXPECT_EQ(base.scalar("Select List(Empre_1000 || ' ' || Opera_1000 || ' ' || Seque_1000) From TabFp1000"),
              QStringLiteral("1 0 0"));
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}
