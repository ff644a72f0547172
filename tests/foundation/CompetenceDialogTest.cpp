// The competence and company dialog over the demo database (upgraded): the
// list, the checks of "Gravar" and its effects on the login context, the
// caption and the user's row.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "FoundationDb.h"
#include "LoginSupport.h"
#include "foundation/forms/FrmProce.h"
#include "foundation/forms/ProceDAO.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/Messages.h"
#include "support/QtPrint.h"

namespace {

using testsupport::FoundationDb;
using testsupport::RecordingSessionWindow;

class CompetenceDialogTest : public ::testing::Test {
protected:
    // The login context lives in global variables, so it is set afresh for each test and nothing
    // carries over from the one before.
    void SetUp() override
    {
        // Comes first so that the rows added below meet the upgraded tables.
        pAtualizarBanco();
        // A third company, not subject to eSocial; the employer's bargaining month is December.
        banco.exec({"Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr) Values (3, 'COMERCIO SEM ESOCIAL', '')",
                    "Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2) Values (3, 'N')",
                    "Update TabGrEmpr Set DtBas_Empr = '12' Where Codig_Empr = 1"});
        StrVersaoSistema = QStringLiteral("02.650");
        StrUsuarioLogado = QStringLiteral("ADMIN");
        BolSupervisor = true;
        IntProcessamento = ProcessamentoEmpresa;
        IntEmpresaAtual = 1;
        IntPagamento = 2;
        // Takes the competence as year and month and sets StrCompe together with its separate
        // month and year.
        pDefinirCompetencia(QStringLiteral("201811"));
        // Has to follow the user and supervisor assignments, from which the filter is worked out.
        // A test that changes them and then lists companies must calculate it again.
        StrFiltroEmpresas = fFiltroEmpresasUsuario();
    }

    // Reads the stored row instead of the global variables, so the tests see what was really saved
    // for the user.
    QString coluna(const char* campo)
    {
        return banco.scalar(QStringLiteral("Select ") + QString::fromLatin1(campo)
                            + QStringLiteral(" From TabFpUser Where Descr_User = 'ADMIN'"))
            .trimmed();
    }

    FoundationDb banco;
    plat::ScopedRecordingMessages mensagens;
    RecordingSessionWindow janela;
};

// Keeps the order of the rows, so the comparisons check the sorting as well as the content.
QList<int> codigos(const QList<TLinhaProce>& linhas)
{
    QList<int> lista;
    for (const TLinhaProce& l : linhas)
        lista << l.Codigo;
    return lista;
}

TEST_F(CompetenceDialogTest, ListOfCompaniesAndGroups)
{
    TProceDAO dao;
    // The last argument limits the list to companies subject to eSocial. Company 3 has 'N' in
    // Esoci_Emp2 and appears only when it is false.
    EXPECT_EQ(codigos(dao.fCarregar(TOpcaoProce::Empresa, "", 0, true)), QList<int>({1, 2}));
    EXPECT_EQ(codigos(dao.fCarregar(TOpcaoProce::Empresa, "", 0, false)), QList<int>({1, 2, 3}));
    // Part of the name in lower case is enough to find 'COMERCIO SEM ESOCIAL'.
    EXPECT_EQ(codigos(dao.fCarregar(TOpcaoProce::Empresa, "sem esocial", 0, false)), QList<int>({3}));
    EXPECT_EQ(codigos(dao.fCarregar(TOpcaoProce::Empresa, "' Or 1=1 --", 0, false)), QList<int>())
        << "the search text is a parameter";
    EXPECT_EQ(codigos(dao.fCarregar(TOpcaoProce::Empresa, "", 2, false)), QList<int>()) << "no closed company";
    EXPECT_EQ(codigos(dao.fCarregar(TOpcaoProce::Empresa, "", 1, false)), QList<int>({1, 2, 3}));
    const QList<TLinhaProce> grupos = dao.fCarregar(TOpcaoProce::Grupo, "", 0, true);
    ASSERT_EQ(grupos.size(), 1);
    EXPECT_EQ(grupos.first().Descricao, QStringLiteral("GRUPO HORIZONTE"));

    // A plain user sees only his companies.
    StrUsuarioLogado = QStringLiteral("USUARIO");
    BolSupervisor = false;
    // The list follows StrFiltroEmpresas, not the user's name, so without this line it would still
    // show the supervisor's companies.
    StrFiltroEmpresas = fFiltroEmpresasUsuario();
    EXPECT_EQ(codigos(dao.fCarregar(TOpcaoProce::Empresa, "", 0, false)), QList<int>({1}));
}

// Every refusal must leave the competence, the kind of processing and the company as SetUp made
// them. The month needs two digits, so "1/2018" is refused like "13/2018", and "/" is what an
// empty field amounts to. Code 0 means that no row is selected.
TEST_F(CompetenceDialogTest, InvalidCompetencesAndMissingSelectionKeepTheContext)
{
    TProceDAO dao;
    struct Caso {
        TOpcaoProce opcao;
        int codigo;
        const char* competencia;
        TResultadoProce resultado;
        const char* mensagem;
    } casos[] = {
        {TOpcaoProce::Empresa, 1, "13/2018", TResultadoProce::CompetenciaInvalida, "Informe uma competência válida!"},
        {TOpcaoProce::Empresa, 1, "1/2018", TResultadoProce::CompetenciaInvalida, "Informe uma competência válida!"},
        {TOpcaoProce::Empresa, 1, "/", TResultadoProce::CompetenciaInvalida, "Informe uma competência válida!"},
        {TOpcaoProce::Empresa, 0, "12/2018", TResultadoProce::SelecioneEmpresa, "Selecione uma Empresa !"},
        {TOpcaoProce::Grupo, 0, "12/2018", TResultadoProce::SelecioneGrupo, "Selecione um Grupo de Empresas !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.competencia);
        mensagens->clear();
        EXPECT_EQ(dao.fGravar(c.opcao, c.codigo, "", QString::fromLatin1(c.competencia), 1, 0), c.resultado);
        EXPECT_EQ(mensagens->lastText(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(StrCompe, QStringLiteral("201811"));
        EXPECT_EQ(IntProcessamento, ProcessamentoEmpresa);
        EXPECT_EQ(IntEmpresaAtual, 1);
    }

    // A plain user may not take all companies nor a company outside his own.
    StrUsuarioLogado = QStringLiteral("USUARIO");
    // StrFiltroEmpresas is not recalculated here and still holds the supervisor's filter, so the
    // refusals below come from a check of the user himself.
    BolSupervisor = false;
    mensagens->clear();
    EXPECT_EQ(dao.fGravar(TOpcaoProce::Todas, 0, "", "12/2018", 1, 0), TResultadoProce::SemAcessoTodas);
    EXPECT_EQ(mensagens->lastText(), QStringLiteral("O usuário não tem permissão para acessar todas as empresas."));
    EXPECT_EQ(dao.fGravar(TOpcaoProce::Empresa, 2, "FILIAL", "12/2018", 1, 0), TResultadoProce::SemAcessoEmpresa);
    EXPECT_EQ(mensagens->lastText(), QStringLiteral("O usuário não tem permissão para acessar esta empresa."));
    EXPECT_EQ(IntEmpresaAtual, 1);
}

TEST_F(CompetenceDialogTest, GravarChangesContextCaptionAndUserRow)
{
    TProceDAO dao;
    // The last two arguments are positions: environment 0 is saved as Impre_User 1, and the final
    // 1 ends up in parameter PROC 01.
    ASSERT_EQ(dao.fGravar(TOpcaoProce::Grupo, 1, "GRUPO HORIZONTE", "03/2019", 0, 1), TResultadoProce::Gravado);
    EXPECT_EQ(IntProcessamento, ProcessamentoGrupo);
    // The number is now the code of the group, not of a company; IntProcessamento tells which of
    // the two it is.
    EXPECT_EQ(IntEmpresaAtual, 1);
    EXPECT_EQ(StrCompe, QStringLiteral("201903"));
    EXPECT_EQ(StrMesCompe, QStringLiteral("03"));
    EXPECT_EQ(StrAnoCompe, QStringLiteral("2019"));
    EXPECT_FALSE(BolEmpresaEsocial);
    EXPECT_EQ(janela.titulo(),
              QStringLiteral("KORVEN eSocial 02.650 [ GRUPO: 0001 - GRUPO HORIZONTE ] [ COMPETÊNCIA: Março/2019 ] "));
    EXPECT_EQ(coluna("Empre_User"), QStringLiteral("1"));
    // The kinds of processing are stored as 1 for a company, 3 for a group and 5 for all
    // companies, as the three calls in this test show.
    EXPECT_EQ(coluna("Proce_User"), QStringLiteral("3"));
    EXPECT_EQ(coluna("Compe_User"), QStringLiteral("201903"));
    EXPECT_EQ(coluna("Impre_User"), QStringLiteral("1"));
    EXPECT_EQ(coluna("Senha_User"), QStringLiteral("=>?89:")) << "columns it does not change are kept";
    EXPECT_EQ(coluna("Acess_User"), QStringLiteral("S"));
    // The default "0" differs from the expected value, so the check proves that the parameter was
    // really written.
    EXPECT_EQ(fLerParametro("PROC", "01", "0"), QStringLiteral("1"));

    ASSERT_EQ(dao.fGravar(TOpcaoProce::Empresa, 2, "METALÚRGICA HORIZONTE LTDA - FILIAL CONTAGEM", "12/2018", 1, 0),
              TResultadoProce::Gravado);
    EXPECT_EQ(IntProcessamento, ProcessamentoEmpresa);
    EXPECT_EQ(IntEmpresaAtual, 2);
    // Only the two ends of the caption are compared, which leaves the CNPJ between them open.
    EXPECT_TRUE(janela.titulo().startsWith(
        QStringLiteral("KORVEN eSocial 02.650 [ EMPRESA: 0002 - METALÚRGICA HORIZONTE LTDA - FILIAL CONTAGEM ] [ CNPJ: ")));
    EXPECT_TRUE(janela.titulo().endsWith(QStringLiteral(" ] [ COMPETÊNCIA: Dezembro/2018 ] ")));
    EXPECT_EQ(coluna("Proce_User"), QStringLiteral("1"));
    EXPECT_EQ(coluna("Impre_User"), QStringLiteral("2"));

    // With all companies there is no single code, so 0 is kept in the context and in the user's
    // row, and the caption needs no name.
    ASSERT_EQ(dao.fGravar(TOpcaoProce::Todas, 0, "", "01/2019", 1, 0), TResultadoProce::Gravado);
    EXPECT_EQ(IntProcessamento, ProcessamentoTodas);
    EXPECT_EQ(IntEmpresaAtual, 0);
    EXPECT_EQ(janela.titulo(),
              QStringLiteral("KORVEN eSocial 02.650 [ Todas as Empresas ] [ COMPETÊNCIA: Janeiro/2019 ] "));
    EXPECT_EQ(coluna("Empre_User"), QStringLiteral("0"));
    EXPECT_EQ(coluna("Proce_User"), QStringLiteral("5"));
}

TEST_F(CompetenceDialogTest, BargainingMonthWarningOnlyAfterAChange)
{
    TProceDAO dao;
    // The arguments are the company and the competence from before the dialog. Both equal the
    // current ones, so no warning appears, but the environment panel is filled all the same.
    dao.pFechar(1, QStringLiteral("201811"));
    EXPECT_TRUE(mensagens->entries().isEmpty());
    EXPECT_EQ(janela.painel(PainelAmbiente), QStringLiteral(" Ambiente: 2 - Produção Restrita ( Ambiente de Teste )"));

    // Month 12 equals the DtBas_Empr that SetUp gave to company 1, and the competence differs from
    // 201811, so both conditions for the warning are met.
    pDefinirCompetencia(QStringLiteral("201812"));
    dao.pFechar(1, QStringLiteral("201811"));
    EXPECT_EQ(mensagens->lastText(), QStringLiteral("Caro usuário, Dezembro é o mês de dissídio desta empresa!"));

    mensagens->clear();
    // The competence has changed again, but January is not the bargaining month.
    pDefinirCompetencia(QStringLiteral("201901"));
    dao.pFechar(1, QStringLiteral("201811"));
    EXPECT_TRUE(mensagens->entries().isEmpty());
}

TEST_F(CompetenceDialogTest, DialogOpensOnTheSessionAndDoubleClickSelectsACompany)
{
    TFrmProce dialogo(nullptr);
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Competência / Processamento "));
    EXPECT_TRUE(dialogo.RadEmpresa->isChecked());
    // The dialog fills itself from the session when it is created: 201811 is shown as 11/2018.
    EXPECT_EQ(dialogo.cxDatCompe->text(), QStringLiteral("11/2018"));
    // The list counts from 0 and the stored value from 1, so Impre_User 2 is index 1.
    EXPECT_EQ(dialogo.cxCmbAmbExportacao->currentIndex(), 1) << "the user's Impre_User 2";
    // Guards the at() call below, which must not be given a negative row.
    ASSERT_GE(dialogo.linhaAtual(), 0);
    EXPECT_EQ(dialogo.linhas().at(dialogo.linhaAtual()).Codigo, 1) << "positioned on the session's company";
    EXPECT_EQ(dialogo.cxDbgProce->horizontalHeaderItem(1)->text(), QStringLiteral("Razão Social"));

    // Groups: the situation combo is disabled and shows "Todas".
    dialogo.RadGrupo->click();
    EXPECT_EQ(dialogo.opcao(), TOpcaoProce::Grupo);
    EXPECT_FALSE(dialogo.cxCmbEmpresas->isEnabled());
    EXPECT_EQ(dialogo.cxDbgProce->columnCount(), 2);

    // "Todas as Empresas", then a double click on the second company selects it alone.
    dialogo.RadTodas->click();
    EXPECT_TRUE(dialogo.cxCmbEmpresas->isEnabled());
    dialogo.cxDatCompe->setText(QStringLiteral("02/2019"));
    ASSERT_GE(dialogo.linhas().size(), 2);
    // Rows count from 0, so row 1 is company 2. The double click saves at once and overrides the
    // choice of all companies, while the competence typed above is taken along.
    emit dialogo.cxDbgProce->cellDoubleClicked(1, 0);
    EXPECT_EQ(IntProcessamento, ProcessamentoEmpresa);
    EXPECT_EQ(IntEmpresaAtual, 2);
    EXPECT_EQ(StrCompe, QStringLiteral("201902"));
    EXPECT_EQ(coluna("Empre_User"), QStringLiteral("2"));
    EXPECT_FALSE(dialogo.isVisible());
}

TEST_F(CompetenceDialogTest, RestrictedEnvironmentListsCompaniesNotSubjectWhenAmbi01Allows)
{
    // Written before the dialog exists, so the parameter is in place whenever the dialog reads it.
    pGravarParametro("AMBI", "01", "2", "0");
    TFrmProce dialogo(nullptr);
    dialogo.RadEmpresa->click();
    // Index 1 is the restricted environment. Changing the combo loads the list again, so the lines
    // can be compared straight away.
    dialogo.cxCmbAmbExportacao->setCurrentIndex(1);
    EXPECT_EQ(codigos(dialogo.linhas()), QList<int>({1, 2, 3}));
    // Back to production, where the parameter makes no difference and company 3 disappears again.
    dialogo.cxCmbAmbExportacao->setCurrentIndex(0);
    EXPECT_EQ(codigos(dialogo.linhas()), QList<int>({1, 2})) << "production lists only companies subject to eSocial";
}

}  // namespace
