// An alteration saved on a registration screen reaches eSocial: the pay-item
// (S-1010) and work-place (S-1005) screens save a change with the registry
// switched on and the real operation dialog answered; the export screen offers
// the registry's alteration rows, sends them to the fake eSocial services
// (which check every event against its official schema and its signature) and
// consults them; the rows are finished and the control panel shows the event
// green. A second change registers a second alteration, a save with nothing
// changed registers none, and the details dialog's "Alterar" on the finished
// inclusion sends a waiting alteration instead of making another.
#include "export/MotorTeste.h"
#include "export/TelaExportacaoTeste.h"
#include "forms/cadastros/DialogoOperacao.h"
#include "export/screens/VisaoGradeExportacao.h"
#include "forms/cadastros/TelasCadastros.h"
#include "forms/cadastros/framework/TelaCadastro.h"
#include "forms/comum/AvisosCampos.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/shell/ScreenRegistry.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PCRegraTabela.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "export/rows/OperacoesRegistros.h"
#include "panel/controlpanel/PainelControleController.h"
#include "panel/dialogs/FrmPCOperacao.h"
#include "panel/registry/PCPainelControle.h"

#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

struct TCaso {
    const char* nome;
    int tabela;
    QString classe;
    QString campoChave;
    QString chave;
    QString condicao;                                     // the row key of the altered record
    std::function<void(QWidget&, int)> alterar;           // a change, the n-th one
};

class AlteracaoAteEsocial : public ::testing::Test {
protected:
    void SetUp() override
    {
        reabrirLacoEventos();
        BolEmpresaEsocial = true;
        panel::pRegistrarRegrasTabelas();
        pRegistrarTelasCadastros();
        FAvisos = pInstalarAvisosCampos([](int, int, int, int) {});
        panel::TPCPainelControle::pRegistrarExibirTela(
            [this](panel::TEsocialTabelas t, panel::TPCDados& d, panel::TPcOperacao op, TConexao*) {
                ++dialogos;
                cadastrotest::pGravarDialogoQuandoAberto();
                return panel::TPCExibirTelaController::pExibirTela(t, d, op);
            });
        pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("0"));
        // Only pay item 400 and the demo's establishments, all sent and finished first.
        base.exec(QStringLiteral("Delete From TabFpEven Where Codig_Even <> 400"));
        TBaseAddDadosExportacaoDAO pendentes;
        TBaseExportacaoController motor;
        motor.TimeOutWebServices = 120000;
        int protocolo = 1;
        for (int tabela : {1005, 1010}) {
            pendentes.pAddDadoTab(nullptr, tabela, 1);
            const TArrExportacao linhas = base.linhasParaEnviar(tabela);
            ASSERT_FALSE(linhas.isEmpty()) << tabela;
            enviarEConsultar(base, motor, tabela, linhas, protocolo++);
            ASSERT_EQ(finalizadas(base, tabela), linhas.size()) << base.mensagens().texts().join(u'\n').toStdString();
        }
        base.mensagens().clear();
    }
    void TearDown() override
    {
        tela.reset();
        panel::TPCPainelControle::pRegistrarExibirTela({});
        for (panel::TEsocialTabelas t : panel::fTodasTabelas())
            panel::TPCTabelasControllerFactory::Registrar(t, {});
        pInstalarAvisosCampos(FAvisos);
    }

    // Loads the record on its screen, changes it (unless alterar is null) and saves.
    void gravarNaTela(const TCaso& c, int nAlteracao)
    {
        tela.reset(dynamic_cast<forms::TTelaCadastro*>(TRegistroTelas::fabrica(c.classe)(nullptr)));
        ASSERT_TRUE(tela);
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        auto* chave = tela->findChild<QLineEdit*>(c.campoChave);
        ASSERT_TRUE(chave);
        chave->setFocus();
        QTest::keyClicks(chave, c.chave);
        QTest::keyClick(chave, Qt::Key_Return);
        ASSERT_TRUE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
        if (nAlteracao > 0)
            c.alterar(*tela, nAlteracao);
        tela->dxBarLbGravar->click();
        EXPECT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
        tela->close();
    }

    int alteracoes(const TCaso& c, const QString& extra = QString())
    {
        return base.count(QStringLiteral("Select Count(*) From TabFp%1 Where Opera_%1 = 1 And Ambie_%1 = 1 And %2%3")
                              .arg(c.tabela)
                              .arg(c.condicao, extra));
    }

    // The export screen on the event: its alteration rows offered and ticked,
    // "Exportar", then "Consultar".
    void exportarPelaTela(const TCaso& c, int nProtocolo)
    {
        const QString protocolo = QStringLiteral("1.2.201811.%1").arg(nProtocolo, 19, 10, QLatin1Char('0'));
        FakeeSocial fake(servicetest::roteiro(
            QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"),
                                             QJsonObject{{"times", 10}, {"protocol", protocolo}}),
                       servicetest::resposta(kConsulta, QStringLiteral("processado"), QJsonObject{{"times", 10}})}));
        auto exportacao = abrirTela();
        ASSERT_TRUE(exportacao);
        TFrmExportacao::TAba& aba = exportacao->aba(0);
        ASSERT_TRUE(escolherEvento(aba, QStringLiteral("S-%1").arg(c.tabela)));
        if (aba.cxTxtCodig_Empr->isVisible()) {
            aba.cxTxtCodig_Empr->setText(QStringLiteral("1"));
            QTest::keyClick(aba.cxTxtCodig_Empr, Qt::Key_Return);
        }
        const int colunaEnvio = aba.Visao->colunaDoCampo(QStringLiteral("ENVIO"));
        int oferecidas = 0;
        for (int l = 0; l < aba.Visao->rowCount(); ++l) {
            const QModelIndex envio = aba.Visao->index(l, colunaEnvio);
            if (envio.flags() & Qt::ItemIsUserCheckable) {
                ++oferecidas;
                EXPECT_TRUE(aba.Visao->setData(envio, Qt::Checked, Qt::CheckStateRole));
            }
        }
        EXPECT_EQ(oferecidas, alteracoes(c, QStringLiteral(" And Statu_%1 Is Null").arg(c.tabela)));
        exportacao->BtnExportar->click();
        ASSERT_FALSE(fake.pedidos().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
        for (const QJsonObject& pedido : fake.pedidos()) {
            EXPECT_EQ(FakeeSocial::lista(pedido, "checks"), QStringList()) << loteDoPedido(pedido).toStdString();
            EXPECT_TRUE(loteDoPedido(pedido).contains("<alteracao>")) << loteDoPedido(pedido).toStdString();
        }
        exportacao->BtnConsultar->click();
        exportacao->close();
    }

    bool painelVerde(int tabela)
    {
        panel::TBuscarDadosPainel dados;
        dados.Empresa = 1;
        dados.Competencia = StrCompe;
        dados.Ambiente = 1;
        for (const panel::TDadosGrid& l : panel::TPainelControleController().fObterDadosGridPrimaria(dados))
            if (l.Tabela == tabela)
                return l.Registros > 0 && l.ComErrosPendentes == 0;
        return false;
    }

    MotorDb base;
    std::unique_ptr<forms::TTelaCadastro> tela;
    int dialogos = 0;

private:
    TAvisosCampos FAvisos;
};

const TCaso kCasos[] = {
    {"pay item", 1010, QStringLiteral("TFrmTabRubricas"), QStringLiteral("cxTxtCodig_Even"), QStringLiteral("400"),
     QStringLiteral("Codig_1010 = 400"),
     [](QWidget& t, int n) {
         auto* descricao = t.findChild<QLineEdit*>(QStringLiteral("cxTxtDescr_Even"));
         descricao->setText(QStringLiteral("DESCRIÇÃO ALTERADA %1").arg(n));
     }},
    {"work place", 1005, QStringLiteral("TFrmTabEstabelecimentos"), QStringLiteral("cxTxtCodig_Loca"),
     QStringLiteral("2"), QStringLiteral("Filia_1005 = 1 And Codig_1005 = 2"),
     [](QWidget& t, int) {
         // Another item of the time-control list, never its blank first one.
         auto* ponto = t.findChild<QComboBox*>(QStringLiteral("cxCmbRegpt_Loca"));
         ponto->setCurrentIndex(ponto->currentIndex() % (ponto->count() - 1) + 1);
     }},
};

}  // namespace

TEST_F(AlteracaoAteEsocial, SavedOnTheScreenSentFromTheExportScreenFinishedAndThePanelGreen)
{
    int protocolo = 10;
    for (const TCaso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(painelVerde(c.tabela));
        // A save with nothing changed registers nothing and asks nothing.
        dialogos = 0;
        gravarNaTela(c, 0);
        EXPECT_EQ(dialogos, 0);
        EXPECT_EQ(alteracoes(c), 0);

        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(n);
            gravarNaTela(c, n);
            EXPECT_EQ(dialogos, n);
            ASSERT_EQ(alteracoes(c), n) << base.mensagens().texts().join(u'\n').toStdString();
            // The registry's row waits: the panel is red for the event.
            EXPECT_FALSE(painelVerde(c.tabela));
            exportarPelaTela(c, protocolo++);
            // The alteration is finished with its receipt, and no other alteration was made.
            EXPECT_EQ(alteracoes(c), n);
            EXPECT_EQ(alteracoes(c, QStringLiteral(" And Statu_%1 = 4 And Coalesce(Recib_%1, '') <> ''").arg(c.tabela)), n)
                << base.mensagens().texts().join(u'\n').toStdString();
            EXPECT_TRUE(painelVerde(c.tabela));
        }
        // And again nothing changed: nothing registered.
        gravarNaTela(c, 0);
        EXPECT_EQ(dialogos, 2);
        EXPECT_EQ(alteracoes(c), 2);
    }
}

TEST_F(AlteracaoAteEsocial, AlterarOnTheFinishedInclusionSendsTheWaitingAlterationInsteadOfASecond)
{
    const TCaso& c = kCasos[0];
    gravarNaTela(c, 1);
    ASSERT_EQ(alteracoes(c), 1);
    const QString chaveAlteracao =
        base.scalar(QStringLiteral("Select Seque_1010 || '/' || Dtope_1010 From TabFp1010 Where Opera_1010 = 1 And Ambie_1010 = 1 "
                                   "And Empre_1010 = 1 And Codig_1010 = 400"));

    // "Alterar" in the details of the finished inclusion of company 1.
    TArrExportacao inclusao;
    for (const TRegistroTrabalho& r : TBaseExportacaoDAO().fListarRegistros(1, 1010, 1))
        if (r.Dados.Opera == 0 && r.Dados.Empre == 1 && r.Dados.Codig == 400 && r.Statu.value_or(0) == 4)
            inclusao.append(r.Dados);
    ASSERT_EQ(inclusao.size(), 1);
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"times", 10}})}));
    TBaseExportacaoController motor;
    motor.TimeOutWebServices = 120000;
    rDadosSoap dados;
    dados.aExportacao = inclusao;
    ASSERT_TRUE(TOperacoesRegistros().fAlterarDados(1010, dados, [&motor](int n, rDadosSoap& d) {
        return motor.fExportarDados(n, d);
    })) << base.mensagens().texts().join(u'\n').toStdString();
    ASSERT_EQ(fake.pedidos().size(), 1);
    EXPECT_EQ(FakeeSocial::lista(fake.pedidos()[0], "checks"), QStringList());
    // The registry's row went out: still one alteration row of company 1, now sent.
    EXPECT_EQ(alteracoes(c, QStringLiteral(" And Empre_1010 = 1")), 1);
    EXPECT_EQ(base.scalar(QStringLiteral("Select Seque_1010 || '/' || Dtope_1010 From TabFp1010 Where Opera_1010 = 1 "
                                         "And Ambie_1010 = 1 And Empre_1010 = 1 And Codig_1010 = 400 And Statu_1010 = 3")),
              chaveAlteracao);
}
