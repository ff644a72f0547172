// The main road of the export through its screens, on a fresh demo database
// against the fake eSocial services: the export screen lists the demo
// employer's pending S-1000 row, sends it, shows it yellow in "Envio do
// Lote", the details dialog consults it and the screen shows it green and
// "Finalizado" with its receipt. Then failures, deleting, ticking and the
// company checks of the screen.
#include "LinhasTrabalhoTeste.h"
#include "MotorTeste.h"
#include "TelaExportacaoTeste.h"
#include "export/screens/FrmErrosPreenchimento.h"
#include "support/TempFolder.h"
#include "export/pending/AddDadosGrupos.h"
#include "export/screens/FrmDetalhesDados.h"
#include "export/screens/FrmExportacao.h"
#include "export/screens/ModeloRegistrosExportacao.h"
#include "export/screens/TelasExportacao.h"
#include "export/screens/VisaoGradeExportacao.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/shell/ScreenRegistry.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

const QString kProtocolo = QStringLiteral("1.2.201811.0000000000000000077");

// Runs acao on the details dialog once it is open, then closes it.
void quandoDetalhesAbrir(std::function<void(TFrmDetalhesDados&)> acao)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        TFrmDetalhesDados* d = TFrmDetalhesDados::instancia();
        if (!d || !d->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        acao(*d);
        d->close();
    });
    timer->start();
}

// Texts and colours of the grid as the user sees them.
struct Grade {
    TFrmExportacao::TAba& aba;
    int linhas() const { return aba.Visao->rowCount(); }
    QString texto(int linha, const QString& titulo) const
    {
        for (int c = 0; c < aba.Visao->columnCount(); ++c)
            if (aba.Visao->headerData(c, Qt::Horizontal).toString() == titulo)
                return aba.Visao->index(linha, c).data().toString();
        return QStringLiteral("<sem coluna %1>").arg(titulo);
    }
    QModelIndex envio(int linha) const { return aba.Visao->index(linha, aba.Visao->colunaDoCampo("ENVIO")); }
    QVariant marcado(int linha) const { return envio(linha).data(Qt::CheckStateRole); }
    QColor fundo(int linha) const { return aba.Visao->index(linha, 0).data(Qt::BackgroundRole).value<QColor>(); }
    QColor textoCor(int linha) const { return aba.Visao->index(linha, 0).data(Qt::ForegroundRole).value<QColor>(); }
    QStringList titulos() const
    {
        QStringList t;
        for (int c = 0; c < aba.Visao->columnCount(); ++c)
            t << aba.Visao->headerData(c, Qt::Horizontal).toString();
        return t;
    }
};

void tecla(QWidget* w, Qt::Key k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

}  // namespace

TEST(ExportScreen, MainRoadSendsConsultsAndFinishesTheDemoEmployer)
{
    reabrirLacoEventos();
    MotorDb base;
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"protocol", kProtocolo}}),
                   servicetest::resposta(kConsulta, QStringLiteral("processado"))}));

    auto tela = abrirTela();
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Exportação eSocial - PRODUÇÃO RESTRITA ( AMBIENTE DE TESTE )"));
    TFrmExportacao::TAba& aba = tela->aba(0);
    // S-1000 chosen; the screen added the demo employer's pending row.
    aba.cxCmbEvento->setCurrentIndex(0);
    EXPECT_EQ(aba.cxCmbEvento->currentText(), QStringLiteral("S-1000 - Informações do Empregador/Contribuinte/Órgão Público"));
    EXPECT_EQ(aba.cxTxtCodig_Empr->text(), QStringLiteral("0001"));
    EXPECT_FALSE(aba.cxTxtCodig_Empr->isVisible()) << "S-1000 has no company box";
    EXPECT_FALSE(tela->BtnConsultar->isVisible()) << "S-1000 is consulted from the details";
    EXPECT_TRUE(tela->ChkLimparBaseHomologacao->isVisible());
    Grade g{aba};
    ASSERT_EQ(g.linhas(), 1);
    EXPECT_EQ(g.titulos(), (QStringList{"Empresa", "Data", "Operação", "Recebimento", "Estimativa", "Processamento",
                                        "Fluxo", "Status", "☑"}));
    EXPECT_EQ(g.texto(0, "Empresa"), QStringLiteral("0001 - METALÚRGICA HORIZONTE LTDA"));
    EXPECT_EQ(g.texto(0, "Data"), QStringLiteral("20/11/2018"));
    EXPECT_EQ(g.texto(0, "Operação"), QStringLiteral("Inclusão"));
    EXPECT_EQ(g.texto(0, "Fluxo"), QStringLiteral("Sem operação"));
    EXPECT_EQ(g.texto(0, "Status"), QStringLiteral("Nenhum"));
    EXPECT_FALSE(g.fundo(0).isValid());

    // A row without an answer has no details.
    aba.Grade->setCurrentIndex(aba.Visao->index(0, 0));
    tecla(aba.Grade, Qt::Key_Return);
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Esse dado não contém XML !")});
    base.mensagens().clear();

    // Untick all through the header, then tick the row.
    tela->pAlternarMarcacao();
    EXPECT_EQ(g.marcado(0).toInt(), Qt::Unchecked);
    ASSERT_TRUE(aba.Visao->setData(g.envio(0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(g.marcado(0).toInt(), Qt::Checked);

    // "Exportar": received, yellow, "Envio do Lote", no longer tickable.
    tela->BtnExportar->click();
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    ASSERT_EQ(fake.pedidos().size(), 1);
    EXPECT_EQ(FakeeSocial::lista(fake.pedidos()[0], "checks"), QStringList());
    ASSERT_EQ(g.linhas(), 1);
    EXPECT_EQ(g.texto(0, "Fluxo"), QStringLiteral("Envio do Lote"));
    EXPECT_EQ(g.texto(0, "Status"), QStringLiteral("Consultar"));
    EXPECT_EQ(g.fundo(0), QColor(Qt::yellow));
    EXPECT_EQ(g.marcado(0).toInt(), Qt::PartiallyChecked);
    EXPECT_FALSE(g.envio(0).flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(g.texto(0, "Recebimento").isEmpty());
    EXPECT_EQ(aba.cxTxtProtocolo->text(), kProtocolo);
    EXPECT_FALSE(tela->PanAguarde->isVisible());

    // A sent row cannot be deleted: the key asks nothing and changes nothing.
    tecla(aba.Grade, Qt::Key_Delete);
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 1);

    // Details: "Consultar" finishes the row.
    QStringList ocorrencias, botoesVisiveis;
    quandoDetalhesAbrir([&](TFrmDetalhesDados& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes da consulta"));
        EXPECT_EQ(d.ocorrencias(), QStringList{QStringLiteral("Lote Recebido com Sucesso.")});
        d.BtnConsultar->click();
        ocorrencias = d.ocorrencias();
        for (QPushButton* b : {d.BtnReabrir, d.BtnExcluir, d.BtnAlterar, d.BtnIncluir, d.BtnConsultar, d.BtnExportar})
            if (!b->isHidden())
                botoesVisiveis << b->text();
    });
    tecla(aba.Grade, Qt::Key_Return);
    EXPECT_EQ(ocorrencias, QStringList{QStringLiteral("Sucesso.")});
    EXPECT_EQ(botoesVisiveis, (QStringList{"Excluir", "Alterar", "Consultar"}));
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    ASSERT_EQ(fake.pedidos().size(), 2);
    EXPECT_EQ(fake.pedidos()[1].value("protocol").toString(), kProtocolo);

    ASSERT_EQ(g.linhas(), 1);
    EXPECT_EQ(g.texto(0, "Status"), QStringLiteral("Finalizado"));
    EXPECT_EQ(g.texto(0, "Fluxo"), QStringLiteral("Retorno Eventos"));
    EXPECT_EQ(g.fundo(0), QColor(Qt::green));
    EXPECT_EQ(aba.cxTxtRecibo->text(), QStringLiteral("1.2.0000000000000000001"));
    EXPECT_EQ(base.scalar("Select Recib_1000 From TabFp1000"), QStringLiteral("1.2.0000000000000000001"));

    // A finished row cannot be deleted either.
    tecla(aba.Grade, Qt::Key_Delete);
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 1);

    // The protocol, Id and receipt boxes show their whole values, and the
    // grid's columns use the window's width, at the window's usual size.
    tela->resize(900, 500);
    QCoreApplication::processEvents();
    for (QLineEdit* caixa : {aba.cxTxtProtocolo, aba.cxTxtIdEvento, aba.cxTxtRecibo}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        EXPECT_FALSE(caixa->text().isEmpty());
        EXPECT_GE(caixa->contentsRect().width(), caixa->fontMetrics().horizontalAdvance(caixa->text()));
    }
    EXPECT_GE(aba.Grade->horizontalHeader()->length(), aba.Grade->viewport()->width());
}

// A send that fails reaches the user in one box: "Error ao enviar !" and
// the report with the failure's kind and cause; the row is shown red in "Envio do Lote" with status
// "Erro", offered again, and never as received.
TEST(ExportScreen, FailedSendShowsTheMessagesAndTheRowRed)
{
    reabrirLacoEventos();
    MotorDb base;
    FakeeSocial fake(servicetest::roteiro(QJsonArray{QJsonObject{{"service", kEnvio}, {"status", 500}, {"body", "erro"}}}));
    auto tela = abrirTela();
    ASSERT_TRUE(tela);
    TFrmExportacao::TAba& aba = tela->aba(0);
    Grade g{aba};
    ASSERT_EQ(g.linhas(), 1);
    tela->BtnExportar->click();
    // One box: the failure, headed by its kind (the server answered), with its cause.
    EXPECT_EQ(base.mensagens().texts(),
              (QStringList{QStringLiteral("Error ao enviar !\r\n\r\nLotes não enviados por falha: 1\r\n"
                                          "- Lote 1 de 1 (empresa 1, linhas 1 a 1): O servidor do e-Social respondeu "
                                          "ao envio com uma falha\r\n  O servidor 127.0.0.1:%1 respondeu com o "
                                          "status HTTP 500.")
                               .arg(fake.servidor().port())}));
    ASSERT_EQ(g.linhas(), 1);
    EXPECT_EQ(g.texto(0, "Fluxo"), QStringLiteral("Envio do Lote"));
    EXPECT_EQ(g.texto(0, "Status"), QStringLiteral("Erro"));
    EXPECT_EQ(g.fundo(0), QColor(Qt::red));
    EXPECT_EQ(g.textoCor(0), QColor(Qt::white));
    EXPECT_EQ(g.marcado(0).toInt(), Qt::Checked) << "offered to send again";
    EXPECT_TRUE(aba.cxTxtProtocolo->text().isEmpty());
    EXPECT_EQ(base.scalar("Select Proto_1000 From TabFp1000"), QStringLiteral("<null>"));

    // The row's details name the cause, not only the log.
    QStringList ocorrencias;
    quandoDetalhesAbrir([&](TFrmDetalhesDados& d) { ocorrencias = d.ocorrencias(); });
    base.mensagens().clear();
    tecla(aba.Grade, Qt::Key_Return);
    EXPECT_TRUE(base.mensagens().texts().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    ASSERT_EQ(ocorrencias.size(), 1);
    EXPECT_EQ(QString(ocorrencias.first()).remove(u'\r'),
              QStringLiteral("Lote não enviado: O servidor do e-Social respondeu ao envio com uma falha\nO servidor "
                             "127.0.0.1:%1 respondeu com o status HTTP 500.")
                  .arg(fake.servidor().port()));
}

// A consult that fails still leaves the grid showing the rows as stored (the
// consult request itself moved them to "Retorno Eventos").
TEST(ExportScreen, AfterAFailedConsultTheGridShowsTheStoredRows)
{
    reabrirLacoEventos();
    MotorDb base;
    pGravarParametro(QStringLiteral("EXML"), QStringLiteral("02"), QStringLiteral("3"), QStringLiteral("0"));
    exporttest::LinhaTeste l;
    l.tabela = 1010;
    l.colunas = {{"CODIG", "5"}, {"STATU", "3"}, {"FLUXO", "1"}, {"PROTO", "'" + kProtocolo + "'"}};
    exporttest::inserir(base, l);
    FakeeSocial fake(servicetest::roteiro(QJsonArray{QJsonObject{{"service", kConsulta}, {"status", 500}, {"body", "x"}}}));
    auto tela = abrirTela();
    ASSERT_TRUE(tela);
    TFrmExportacao::TAba& aba = tela->aba(0);
    ASSERT_TRUE(escolherEvento(aba, QStringLiteral("S-1010")));
    if (aba.cxTxtCodig_Empr->isVisible()) {
        aba.cxTxtCodig_Empr->setText(QStringLiteral("1"));
        tecla(aba.cxTxtCodig_Empr, Qt::Key_Return);
    }
    Grade g{aba};
    ASSERT_EQ(g.linhas(), 1) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_EQ(g.texto(0, "Fluxo"), QStringLiteral("Envio do Lote"));
    base.mensagens().clear();
    tela->BtnConsultar->click();
    ASSERT_EQ(fake.pedidos().size(), 1);
    ASSERT_EQ(base.mensagens().texts().size(), 1);
    EXPECT_TRUE(base.mensagens().texts().first().startsWith(QStringLiteral("Error ao consultar !\r\n\r\n")))
        << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_TRUE(base.mensagens().texts().first().contains(
        QStringLiteral("O servidor do e-Social respondeu à consulta com uma falha")))
        << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_EQ(base.scalar("Select Fluxo_1010 From TabFp1010"), QStringLiteral("2"));
    ASSERT_EQ(g.linhas(), 1);
    EXPECT_EQ(g.texto(0, "Fluxo"), QStringLiteral("Retorno Eventos"));
}

// An employer without a tax classification stops the lot before signing: the
// screen shows the list of fields to fill, which saves Lista_de_Erros.txt.
TEST(ExportScreen, AMissingEnumeratedValueOpensTheErrorList)
{
    reabrirLacoEventos();
    MotorDb base;
    base.exec(QStringLiteral("Update TabGrEmp2 Set CLTRI_EMP2 = Null Where Codig_Emp2 = 1"));
    FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"))}));
    testsupport::TempFolder pasta;
    auto tela = abrirTela();
    ASSERT_TRUE(tela);
    Grade g{tela->aba(0)};
    ASSERT_EQ(g.linhas(), 1);
    QString lista;
    bool salvou = false;
    // Waits for the list (the send runs first), then saves it and closes it.
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        TFrmErrosPreenchimento* erros = TFrmErrosPreenchimento::instancia();
        if (!erros || !erros->isVisible())
            return;
        espera.stop();
        lista = erros->MmErros->toPlainText();
        salvou = erros->pSalvarArquivo(pasta.path() + QStringLiteral("/escolhido.txt"));
        erros->close();
    });
    espera.start();
    QTimer::singleShot(20000, [&] {
        if (TFrmErrosPreenchimento* erros = TFrmErrosPreenchimento::instancia())
            erros->close();
    });
    tela->BtnExportar->click();
    espera.stop();
    EXPECT_TRUE(lista.contains(QStringLiteral("InfoCadastro.TpClassTrib"))) << lista.toStdString();
    EXPECT_TRUE(salvou);
    QFile arquivo(pasta.path() + QStringLiteral("/Lista_de_Erros.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.readAll().contains("InfoCadastro.TpClassTrib"));
    EXPECT_TRUE(fake.pedidos().isEmpty());

    // The row left out of the lot stays pending as it was: its cause is in the list above.
    EXPECT_EQ(base.scalar("Select Proto_1000 From TabFp1000"), QStringLiteral("<null>"));
    EXPECT_EQ(base.scalar("Select Count(*) From TabFp1000 Where XmlRt_1000 Is Not Null"), QStringLiteral("0"));
}

// Delete: an unsent row goes after "Yes", stays after "No"; rows with a
// receipt or in status 2, 3 or 4 ask nothing and stay.
TEST(ExportScreen, DeleteRemovesOnlyUnsentRows)
{
    reabrirLacoEventos();
    ExportDb base;
    pGravarParametro(QStringLiteral("EXML"), QStringLiteral("02"), QStringLiteral("3"), QStringLiteral("0"));
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    auto tela = abrirTela();
    ASSERT_TRUE(tela);
    TFrmExportacao::TAba& aba = tela->aba(0);
    ASSERT_EQ(aba.Visao->rowCount(), 1);

    struct Caso {
        const char* nome;
        QString estado;  // set on the row before the screen lists it again
        bool pergunta;
    };
    const Caso casos[] = {
        {"status 2", "Statu_1000 = 2", false},
        {"status 3", "Statu_1000 = 3, Fluxo_1000 = 1", false},
        {"status 4", "Statu_1000 = 4, Fluxo_1000 = 2", false},
        {"receipt", "Statu_1000 = 1, Recib_1000 = '1.2.3'", false},
        {"status 1", "Statu_1000 = 1, Recib_1000 = Null", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        base.exec(QStringLiteral("Update TabFp1000 Set ") + c.estado);
        tela->cxCmbEventoPropertiesChange(aba.cxCmbEvento);
        ASSERT_EQ(aba.Visao->rowCount(), 1);
        aba.Grade->setCurrentIndex(aba.Visao->index(0, 0));
        base.mensagens().clear();
        base.mensagens().queueAnswer(false);
        tecla(aba.Grade, Qt::Key_Delete);
        EXPECT_EQ(base.mensagens().texts(),
                  c.pergunta ? QStringList{QStringLiteral("Você realmente deseja deletar esse registro do banco de dados?")}
                             : QStringList());
        EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 1);
    }
    base.mensagens().clear();
    base.mensagens().queueAnswer(true);
    tecla(aba.Grade, Qt::Key_Delete);
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 0);
    EXPECT_EQ(aba.Visao->rowCount(), 0);
    EXPECT_TRUE(aba.LblVazio->isVisibleTo(aba.Grade));
}

// The company box of a company-bound event: each refusal with its message,
// the grid closed, nothing added.
TEST(ExportScreen, CompanyChecksOfCompanyBoundEvents)
{
    reabrirLacoEventos();
    ExportDb base;
    pGravarParametro(QStringLiteral("EXML"), QStringLiteral("02"), QStringLiteral("3"), QStringLiteral("0"));
    auto tela = abrirTela();
    ASSERT_TRUE(tela);
    tela->PgcEventos->setCurrentIndex(1);
    TFrmExportacao::TAba& aba = tela->aba(1);
    EXPECT_EQ(aba.cxCmbEvento->currentText().left(6), QStringLiteral("S-2200"));
    struct Caso {
        QString empresa;
        QString mensagem;
    };
    const Caso casos[] = {
        {"", "Código da empresa obrigatório !"},
        {"0", "Código da empresa obrigatório !"},
        {"9876", "Empresa não cadastrada !"},
        {"2", "Evento permitido apenas para Empresa Matriz"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa.toStdString());
        base.mensagens().clear();
        aba.cxTxtCodig_Empr->setText(c.empresa);
        tecla(aba.cxTxtCodig_Empr, Qt::Key_Return);
        EXPECT_EQ(base.mensagens().texts(), QStringList{c.mensagem});
        EXPECT_EQ(aba.Visao->rowCount(), 0);
        EXPECT_EQ(aba.cxTxtCodig_Empr->text().size(), 4);
        // "Exportar" stops at the same check.
        base.mensagens().clear();
        tela->BtnExportar->click();
        EXPECT_EQ(base.mensagens().texts(), QStringList{c.mensagem});
    }
    base.mensagens().clear();
    aba.cxTxtCodig_Empr->setText(QStringLiteral("1"));
    tecla(aba.cxTxtCodig_Empr, Qt::Key_Return);
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_EQ(aba.cxMmCodig_Empr->text(), QStringLiteral(" METALÚRGICA HORIZONTE LTDA"));
    EXPECT_EQ(aba.Visao->colunasVisao().first().titulo, QStringLiteral("Funcionário"));
}

// Event lists: five periodic entries, eight in December; 13th-salary entries assess "2".
TEST(ExportScreen, EventListsAndAssessment)
{
    EXPECT_EQ(TFrmExportacao::eventosPeriodicos(QStringLiteral("11")).size(), 5);
    const QStringList dezembro = TFrmExportacao::eventosPeriodicos(QStringLiteral("12"));
    ASSERT_EQ(dezembro.size(), 8);
    QStringList apuras;
    for (const QString& e : dezembro)
        apuras << e.mid(2, 4) + u':' + TFrmExportacao::fApuraDoEvento(e);
    EXPECT_EQ(apuras, (QStringList{"1200:1", "1200:2", "1210:1", "1250:1", "1295:1", "1295:2", "1299:1", "1299:2"}));
    for (const QStringList& lista : {TFrmExportacao::eventosIniciais(), TFrmExportacao::eventosNaoPeriodicos(), dezembro})
        for (const QString& e : lista)
            for (const char* fora : {"1080", "1280"})
                EXPECT_NE(e.mid(2, 4), QLatin1String(fora));
    // The work accidents are offered after the contract changes: their pending rows can be sent.
    const QStringList naoPeriodicos = TFrmExportacao::eventosNaoPeriodicos();
    const qsizetype s2210 = naoPeriodicos.indexOf(QStringLiteral("S-2210 - Comunicação de Acidente de Trabalho"));
    ASSERT_GT(s2210, 0);
    EXPECT_TRUE(naoPeriodicos.at(s2210 - 1).startsWith(QStringLiteral("S-2206")));
    // The work environments are offered after the working hours: their pending rows can be sent.
    const QStringList iniciais = TFrmExportacao::eventosIniciais();
    const qsizetype s1060 = iniciais.indexOf(QStringLiteral("S-1060 - Tabela de Ambientes de Trabalho"));
    ASSERT_GT(s1060, 0);
    EXPECT_TRUE(iniciais.at(s1060 - 1).startsWith(QStringLiteral("S-1050")));
}

// Views of the grid: captions and fields by event.
TEST(ExportScreen, GridViewsByEvent)
{
    const auto titulos = [](int n) {
        QStringList t;
        for (const TColunaVisao& c : TVisaoGradeExportacao::colunas(n, QStringLiteral("Lotação")))
            t << c.titulo + u'=' + c.campo;
        return t.join(u',');
    };
    EXPECT_EQ(titulos(1010), "Evento=EVENTO,Data=DTOPE_1010,Operação=OPERA_1010,Recebimento=DTREC_1010,"
                             "Estimativa=DTEST_1010,Processamento=DTPRO_1010,Fluxo=FLUXO_1010,Status=STATU_1010,=ENVIO");
    EXPECT_EQ(titulos(2206), "Funcionário=FUNCIONARIO,Data Alteração=DTALT_2206,Data Registro=DTOPE_2206,"
                             "Operação=OPERA_2206,Recebimento=DTREC_2206,Processamento=DTPRO_2206,Fluxo=FLUXO_2206,"
                             "Status=STATU_2206,=ENVIO");
    EXPECT_EQ(titulos(2250), "Funcionário=FUNCIONARIO,Data=DTINI_2250,Cancelamento=DATACANCELAMENTO,"
                             "Operação=OPERA_2250,Recebimento=DTREC_2250,Processamento=DTPRO_2250,Fluxo=FLUXO_2250,"
                             "Status=STATU_2250,=ENVIO");
    EXPECT_TRUE(titulos(1299).contains("Período=DESCR_PERI,Data=DTOPE_1299,Operação=REABERTURA"));
    EXPECT_TRUE(titulos(1250).startsWith("Empresa=FILIAL,Data="));
    EXPECT_TRUE(titulos(1020).startsWith("Lotação=LOCAL,"));
    EXPECT_TRUE(titulos(1060).startsWith("Ambiente=AMBIENTE,Data=DTOPE_1060,"));
    EXPECT_TRUE(titulos(1080).isEmpty()) << "no view: the empty view";
}
