// A month-end export as a payroll user runs it: a generated payroll's S-1200
// rows in several lots with one report at the end and no box per lot, a
// "Cancelar" that stops between lots, a window that keeps painting while a
// lot is on the wire, a lot that is never registered twice, a refused row
// that does not sink its lot, a "Consultar" that asks only for what is open,
// clean-ups that keep a row whose lot may have been received, and the
// pending rows' progress per row.
#include "GeradorFolha.h"
#include "MotorTeste.h"
#include "TelaExportacaoTeste.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/pending/AddDadosGrupos.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "export/protocol/FrmConsultaProtocolo.h"
#include "foundation/data/DataModule.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Settings.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

const QString kPrimeiroProtocolo = QStringLiteral("1.2.201811.0000000000000004501");
const QString kProtocolo = QStringLiteral("1.2.201811.0000000000000004502");

rDadosSoap envio(const TArrExportacao& linhas)
{
    rDadosSoap d;
    d.aExportacao = linhas;
    return d;
}

// The demo payroll with nFuncionarios generated employees paid in the demo competence.
void folhaGerada(int nFuncionarios)
{
    geradorfolha::gerarFuncionarios(Dm->IdbKorven, nFuncionarios);
    geradorfolha::gerarContracheques(Dm->IdbKorven, nFuncionarios, {QStringLiteral("201811")});
    TAddDadosExportacaoTabPeriodicosDAO(1).pS1200();
}

// The answer time-out of the installation, in seconds, for the engines made while it lives.
struct TempoResposta {
    explicit TempoResposta(int segundos)
    {
        plat::Settings::writeSystem(QString::fromLatin1(plat::installation::TempoRespostaServicos),
                                    QString::number(segundos));
    }
    ~TempoResposta() { plat::Settings::removeSystem(QString::fromLatin1(plat::installation::TempoRespostaServicos)); }
};

// A lot receipt that refuses the lot because eSocial already has its events.
QString reciboJaRecebido(const QStringList& ids, const QString& protocolo)
{
    QString ocorrencias;
    for (const QString& id : ids)
        ocorrencias += QStringLiteral("<ocorrencia><codigo>1027</codigo><descricao>Evento com identificador já "
                                      "recebido no protocolo %1.</descricao><tipo>1</tipo><localizacao>%2"
                                      "</localizacao></ocorrencia>")
                           .arg(protocolo, id);
    return QStringLiteral("<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/retornoEnvio/v1_1_0\">"
                          "<retornoEnvioLoteEventos>%1<status><cdResposta>401</cdResposta><descResposta>Lote "
                          "Incorreto.</descResposta><ocorrencias>%2</ocorrencias></status></retornoEnvioLoteEventos>"
                          "</eSocial>")
        .arg(kIde, ocorrencias);
}

QStringList idsDe(MotorDb& base, int tabela, const QString& onde)
{
    return base.scalar(QStringLiteral("Select List(Event_%1, ',') From (Select Event_%1 From TabFp%1 Where %2 "
                                      "Order By Event_%1)")
                           .arg(tabela)
                           .arg(onde))
        .split(u',', Qt::SkipEmptyParts);
}

}  // namespace

// Three lots; "Cancelar" during the second: the second is sent and received,
// the third is not sent and its rows stay exactly as they were; the report
// says which lot was not sent; nothing is shown per lot.
TEST(ExportacaoMes, CancelAfterTheSecondLotLeavesTheLaterRowsUntouched)
{
    MotorDb base;
    folhaGerada(110);
    const TArrExportacao rows = paraEnviar(1200);
    ASSERT_GT(rows.size(), 100);
    ASSERT_LE(rows.size(), 150);
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"times", 0}})}));
    TempoResposta tempo(120);
    TBaseExportacaoController motor;
    QList<int> passos;
    QStringList situacoes;
    motor.OnSituacao = [&](const QString& s) { situacoes << s; };
    int resumos = 0;
    motor.OnResumo = [&](const TResumoExportacao&) { ++resumos; };
    rDadosSoap dados;
    dados.aExportacao = rows;
    // The cancel is seen before the next lot: the one running when it was pressed finishes.
    motor.OnProgresso = [&](int posicao, int) {
        passos << posicao;
        if (posicao == 2)
            motor.pCancelar();
    };
    EXPECT_FALSE(motor.fExportarDados(1200, dados));
    EXPECT_EQ(fake.pedidos().size(), 2);
    for (const QJsonObject& pedido : fake.pedidos())
        EXPECT_EQ(FakeeSocial::lista(pedido, "checks"), QStringList());
    EXPECT_EQ(resumos, 1);
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_EQ(motor.Resumo().fQuantidade(TDesfechoLote::Recebido), 2);
    EXPECT_EQ(motor.Resumo().fQuantidade(TDesfechoLote::NaoEnviado), 1);
    EXPECT_TRUE(motor.Resumo().fTexto().contains(
        QStringLiteral("Lotes não enviados (envio cancelado): 1\r\n- Lote 3 de 3 (empresa 1, linhas 101 a %1)").arg(rows.size())))
        << motor.Resumo().fTexto().toStdString();
    EXPECT_EQ(situacoes.size(), 2);
    EXPECT_TRUE(situacoes.value(1).startsWith(QStringLiteral("Enviando o lote 2 de 3 (linhas 51 a 100 de %1)").arg(rows.size())))
        << situacoes.value(1).toStdString();
    // The first hundred rows received; the rest untouched.
    EXPECT_EQ(base.count("Select Count(*) From TabFp1200 Where Statu_1200 = 3"), 100);
    EXPECT_EQ(base.count("Select Count(*) From TabFp1200 Where Statu_1200 Is Null And Fluxo_1200 Is Null "
                         "And Event_1200 Is Null And Xmlen_1200 Is Null And Apura_1200 = 1"),
              rows.size() - 100);
    EXPECT_EQ(paraEnviar(1200).size(), rows.size() - 100);
}

// While a lot waits for its answer, the window's thread keeps running its
// event loop: a timer of the window fires during the lot.
TEST(ExportacaoMes, TheWindowKeepsPaintingWhileALotIsOnTheWire)
{
    MotorDb base;
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"delay", 2.0}})}));
    TBaseExportacaoController motor;
    int batidas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
    relogio.start(50);
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_TRUE(motor.fExportarDados(1000, envio(base.linhasParaEnviar(1000))))
        << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_GE(tempo.elapsed(), 2000);
    // About forty beats in two seconds; a frozen thread gives none (processing between lots gives one or two).
    EXPECT_GE(batidas, 10);
}

// A lot that got no answer is sent again with the same signed events after
// one confirmation; eSocial refuses it because it already has those Ids: the
// rows keep their Ids (no new event is ever built for them) and the report
// says the first lot was received. "Consulta Protocolo" applies the first
// protocol's result to the rows whose Ids it lists: they finish with their
// own receipts and are offered no more.
TEST(ExportacaoMes, ALotIsNeverRegisteredTwice)
{
    MotorDb base;
    TAddDadosExportacaoTabIniciaisDAO(1).pS1010();
    TArrExportacao rows = base.linhasParaEnviar(1010);
    ASSERT_GE(rows.size(), 3);
    rows = rows.mid(0, 3);

    // 1. No answer within the time-out: the fake keeps the lot under its protocol.
    {
        TempoResposta tempo(2);
        FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(
            kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"protocol", kPrimeiroProtocolo}, {"delay", 6.0}})}));
        TBaseExportacaoController motor;
        rDadosSoap dados;
        dados.aExportacao = rows;
        EXPECT_FALSE(motor.fExportarDados(1010, dados));
        EXPECT_EQ(motor.Resumo().fQuantidade(TDesfechoLote::SemResposta), 1);
        ASSERT_EQ(fake.pedidos().size(), 1);
        EXPECT_EQ(FakeeSocial::lista(fake.pedidos()[0], "checks"), QStringList());
    }
    const QString semResposta = QStringLiteral("Statu_1010 = 1 And Event_1010 Is Not Null");
    const QStringList ids = idsDe(base, 1010, semResposta);
    ASSERT_EQ(ids.size(), 3);
    base.mensagens().clear();

    // 2. Sent again after one question (a count and the list of Ids); refused: already received.
    {
        FakeeSocial fake(servicetest::roteiro(
            QJsonArray{respostaCrua(kEnvio, reciboJaRecebido(ids, kPrimeiroProtocolo))}));
        TBaseExportacaoController motor;
        base.mensagens().queueAnswer(true);
        rDadosSoap dados;
        dados.aExportacao = rows;
        EXPECT_FALSE(motor.fExportarDados(1010, dados));
        ASSERT_EQ(fake.pedidos().size(), 1);
        QStringList enviados = FakeeSocial::lista(fake.pedidos()[0], "eventIds");
        enviados.sort();
        EXPECT_EQ(enviados, ids);
        ASSERT_GE(base.mensagens().entries().size(), 2);
        EXPECT_EQ(base.mensagens().entries().first().kind, plat::MessageKind::Confirmation);
        EXPECT_TRUE(base.mensagens().entries().first().text.contains(QStringLiteral("O último envio de 3 evento(s)")));
        EXPECT_EQ(motor.Resumo().fQuantidade(TDesfechoLote::JaRecebido), 1);
        const QString aviso = base.mensagens().lastText();
        EXPECT_TRUE(aviso.contains(QStringLiteral("o primeiro envio foi recebido pelo e-Social (protocolo %1)")
                                       .arg(kPrimeiroProtocolo)))
            << aviso.toStdString();
        // Each refusal line once, with the row it names.
        EXPECT_EQ(aviso.count(QStringLiteral("1027 - Evento com identificador já recebido")), 3) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("[evento %1, linha S-1010 da empresa 1, código").arg(ids.first())));
    }
    EXPECT_EQ(idsDe(base, 1010, semResposta), ids);
    base.mensagens().clear();

    // 3. Another "Exportar" without agreeing to send again: nothing goes, no new Id is built.
    {
        FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"))}));
        TBaseExportacaoController motor;
        base.mensagens().queueAnswer(false);
        rDadosSoap dados;
        dados.aExportacao = rows;
        EXPECT_FALSE(motor.fExportarDados(1010, dados));
        EXPECT_TRUE(fake.pedidos().isEmpty());
    }
    EXPECT_EQ(idsDe(base, 1010, semResposta), ids);
    base.mensagens().clear();

    // 4. The protocol query applies the first protocol's result to these rows by their Ids. The answer
    // lists the events in another order than the rows', with a receipt of each Id's own.
    QList<EventoRetorno> eventos;
    for (qsizetype i = ids.size() - 1; i >= 0; --i)
        eventos.append({ids[i], QStringLiteral("2018-11-20T09:31:02.123-03:00"), 201,
                        QStringLiteral("2018-11-20T09:40:00.1-03:00"), QStringLiteral("1.2.00000000000000451%1").arg(i)});
    {
        FakeeSocial fake(servicetest::roteiro(QJsonArray{respostaCrua(
            kConsulta, resultadoLote(kPrimeiroProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00"), 201, eventos))}));
        TFrmConsultaProtocolo tela;
        tela.dxBarConsultaProtocolo->setText(kPrimeiroProtocolo);
        tela.cxTxtCodig_Empr->setText(QStringLiteral("1"));
        tela.pConsultar();
        ASSERT_TRUE(tela.Controller().TemResposta()) << base.mensagens().texts().join(u'\n').toStdString();
        ASSERT_EQ(fake.pedidos().size(), 1);
        EXPECT_EQ(FakeeSocial::lista(fake.pedidos()[0], "checks"), QStringList());
        EXPECT_TRUE(tela.BtnAplicar->isEnabled());
        base.mensagens().queueAnswer(true);
        EXPECT_EQ(tela.pAplicarResultado(), 3) << base.mensagens().texts().join(u'\n').toStdString();
    }
    for (qsizetype i = 0; i < ids.size(); ++i)
        EXPECT_EQ(base.scalar(QStringLiteral("Select Recib_1010 From TabFp1010 Where Event_1010 = '%1'").arg(ids[i])),
                  QStringLiteral("1.2.00000000000000451%1").arg(i));
    // Finished with the first protocol and each with the receipt of its own Id.
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp1010 Where Statu_1010 = 4 And Proto_1010 = '%1' "
                                        "And Coalesce(Recib_1010, '') <> ''")
                             .arg(kPrimeiroProtocolo)),
              3);
    EXPECT_EQ(base.count("Select Count(Distinct Recib_1010) From TabFp1010 Where Statu_1010 = 4"), 3);
    EXPECT_EQ(idsDe(base, 1010, QStringLiteral("Statu_1010 = 4")), ids);
    // The second registration can no longer happen: the rows are not offered again.
    for (const rExportacao& r : base.linhasParaEnviar(1010))
        EXPECT_FALSE(ids.contains(r.Event.trimmed())) << r.Event.toStdString();
}

// A selection of S-1010 rows where one row's pay item has an incidence code
// the layout does not know: the other rows go (valid and signed) and are
// received; that row stays pending, with its error in the list and the report.
TEST(ExportacaoMes, AnInvalidRowStaysPendingAndTheOthersOfItsLotGo)
{
    MotorDb base;
    TAddDadosExportacaoTabIniciaisDAO(1).pS1010();
    TArrExportacao validas;
    for (const rExportacao& r : base.linhasParaEnviar(1010))
        if (r.Codig < 601 || r.Codig > 646)
            validas.append(r);
    ASSERT_GE(validas.size(), 3);
    validas = validas.mid(0, 3);
    // Pay item 606 carries an FGTS incidence code without a value in the layout.
    TArrExportacao selecao = validas;
    for (const rExportacao& r : base.linhasParaEnviar(1010))
        if (r.Codig == 606)
            selecao.insert(1, r);
    ASSERT_EQ(selecao.size(), 4);
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"protocol", kProtocolo}})}));
    TBaseExportacaoController motor;
    QString lista;
    motor.OnErrosPreenchimento = [&lista](const QString& l) { lista += l; };
    rDadosSoap dados;
    dados.aExportacao = selecao;
    EXPECT_FALSE(motor.fExportarDados(1010, dados));
    EXPECT_TRUE(lista.contains(QStringLiteral("[Código: 606]\r\n DadosRubrica.tpCodIncFGTS"))) << lista.toStdString();
    ASSERT_EQ(fake.pedidos().size(), 1);
    EXPECT_EQ(FakeeSocial::lista(fake.pedidos()[0], "checks"), QStringList());
    EXPECT_EQ(FakeeSocial::lista(fake.pedidos()[0], "eventIds").size(), 3);
    EXPECT_EQ(base.count("Select Count(*) From TabFp1010 Where Statu_1010 = 3"), 3);
    EXPECT_EQ(base.count("Select Count(*) From TabFp1010 Where Codig_1010 = 606 And Statu_1010 Is Null "
                         "And Event_1010 Is Null And Fluxo_1010 Is Null"),
              1);
    EXPECT_EQ(motor.Resumo().fQuantidade(TDesfechoLote::Recebido), 1);
    EXPECT_EQ(motor.Resumo().fQuantidade(TDesfechoLote::LinhaInvalida), 1);
    EXPECT_TRUE(motor.Resumo().fTexto().contains(QStringLiteral("- S-1010 da empresa 1, código 606, competência")))
        << motor.Resumo().fTexto().toStdString();
    // Without a report hook, only the list reaches the user (the rows it names are in it).
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}

// "Consultar" asks once for each protocol of rows that still wait for a
// result (received or waiting), never for finished or refused ones.
TEST(ExportacaoMes, ConsultAsksOnlyForOpenProtocols)
{
    reabrirLacoEventos();
    MotorDb base;
    pGravarParametro(QStringLiteral("EXML"), QStringLiteral("02"), QStringLiteral("3"), QStringLiteral("0"));
    const auto protocolo = [](int n) { return QStringLiteral("1.2.201811.%1").arg(n, 19, 10, QLatin1Char('0')); };
    const struct {
        int codigo, statu, protocolo;
    } linhasGrade[] = {{5, 4, 1}, {6, 4, 1}, {7, 4, 2}, {8, 3, 3}, {9, 3, 3}, {10, 2, 4}, {11, 1, 5}};
    for (const auto& l : linhasGrade) {
        LinhaTeste t;
        t.tabela = 1010;
        t.colunas = {{"CODIG", QString::number(l.codigo)}, {"STATU", QString::number(l.statu)}, {"FLUXO", "1"},
                     {"PROTO", "'" + protocolo(l.protocolo) + "'"}};
        inserir(base, t);
    }
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kConsulta, QStringLiteral("aguardando"), QJsonObject{{"times", 0}})}));
    auto tela = abrirTela();
    ASSERT_TRUE(tela);
    TFrmExportacao::TAba& aba = tela->aba(0);
    ASSERT_TRUE(escolherEvento(aba, QStringLiteral("S-1010")));
    base.mensagens().clear();
    tela->BtnConsultar->click();
    QStringList consultados;
    for (const QJsonObject& pedido : fake.pedidos())
        consultados << pedido.value("protocol").toString();
    EXPECT_EQ(consultados, (QStringList{protocolo(3), protocolo(4)}));
}

// The pay-item and work-place clean-ups of the pending rows keep a row whose
// lot may have been received (status 1 with its kept event) and any row with
// a protocol; a row never sent goes.
TEST(ExportacaoMes, CleanUpsKeepRowsWhoseLotMayHaveBeenReceived)
{
    MotorDb base;
    struct Caso {
        int tabela;
        int codigo;
        QMap<QString, QString> colunas;
        bool fica;
    };
    // S-1010: pay items of nature 1 leave the table; S-1020: work places never received leave it.
    QList<int> codigos;
    for (const QString& c : base.scalar(QStringLiteral("Select List(Codig_Even) From (Select First 4 Codig_Even "
                                                       "From TabFpEven Order By Codig_Even)"))
                                .split(u','))
        codigos << c.trimmed().toInt();
    ASSERT_EQ(codigos.size(), 4);
    base.exec(QStringLiteral("Update TabFpEven Set Natur_Even = 1 Where Codig_Even <= %1").arg(codigos.last()));
    const Caso casos[] = {
        {1010, codigos[0], {}, false},
        {1010, codigos[1], {{"STATU", "1"}, {"FLUXO", "1"}, {"EVENT", "'ID1278657570000002018112009300000001'"}}, true},
        {1010, codigos[2], {{"STATU", "1"}, {"FLUXO", "2"}, {"PROTO", "'" + kProtocolo + "'"}}, true},
        {1010, codigos[3], {{"STATU", "1"}, {"FLUXO", "1"}}, false},
        {1020, 901, {}, false},
        {1020, 902, {{"STATU", "1"}, {"FLUXO", "1"}, {"EVENT", "'ID1278657570000002018112009300000002'"}}, true},
        {1020, 903, {{"STATU", "1"}, {"FLUXO", "2"}, {"PROTO", "'" + kProtocolo + "'"}}, true},
    };
    for (const Caso& c : casos) {
        LinhaTeste t;
        t.tabela = c.tabela;
        t.dtope = QDate(2018, 11, 5);  // apart from the pending rows the routines insert today
        t.colunas = c.colunas;
        t.colunas.insert(QStringLiteral("CODIG"), QString::number(c.codigo));
        inserir(base, t);
    }
    TAddDadosExportacaoTabIniciaisDAO(1).pS1010();
    TAddDadosExportacaoTabIniciaisDAO(1).pS1020();
    for (const Caso& c : casos)
        EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp%1 Where Codig_%1 = %2 And Seque_%1 = 0 "
                                            "And Dtope_%1 = '2018-11-05' And Coalesce(Statu_%1, 0) = %3")
                                 .arg(c.tabela)
                                 .arg(c.codigo)
                                 .arg(c.colunas.value(QStringLiteral("STATU"), QStringLiteral("0")))),
                  c.fica ? 1 : 0)
            << c.tabela << " " << c.codigo;
}

// The periodic tab's pending rows: the progress window advances once per
// row inserted, up to the count of rows.
TEST(ExportacaoMes, PendingRowsProgressPerRow)
{
    MotorDb base;
    geradorfolha::gerarFuncionarios(Dm->IdbKorven, 12);
    geradorfolha::gerarContracheques(Dm->IdbKorven, 12, {QStringLiteral("201811")});
    TFrmProgressDev::Executar(QStringLiteral("Adicionando dados do evento..."));
    ASSERT_TRUE(FrmProgressDev);
    TFrmProgressDev::IniciarProgresso(1);
    QList<int> passos;
    int maximo = 0;
    QObject::connect(FrmProgressDev->PrgProgr, &QProgressBar::valueChanged, [&](int v) {
        passos << v;
        maximo = std::max(maximo, FrmProgressDev->PrgProgr->maximum());
    });
    TBaseAddDadosExportacaoDAO().pAddDadoTab(FrmProgressDev.data(), 1200, 1, true);
    TFrmProgressDev::Encerrar();
    const int inseridas = linhas(base, 1200);
    ASSERT_GE(inseridas, 12);
    // 0 at the start of each selection, then one step per row: the monthly selection's steps are 1..n.
    QList<int> esperados;
    for (int i = 1; i <= inseridas; ++i)
        esperados << i;
    QList<int> subidas;
    for (int v : passos)
        if (v > 0 && (subidas.isEmpty() || v == subidas.last() + 1))
            subidas << v;
    EXPECT_EQ(subidas, esperados);
    EXPECT_EQ(maximo, inseridas);
}
