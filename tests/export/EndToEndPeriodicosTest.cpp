// The periodic events end to end on a fresh demo database with the fake
// eSocial services (which validate every event against its official schema
// and verify its signature with xmlsec1): the pending rows of the demo
// competence's remuneration, payments, rural acquisition, totalisation and
// closing are sent, consulted and finished with their receipts, and a second
// pending run inserts nothing; the 13th-salary remuneration and a
// preliminary admission go the same way; a finished remuneration excluded
// from the details dialog goes as S-3000 and finishes, the other exclusions
// go out valid and signed, and an exclusion of a closing is refused before
// signing; a finished closing reopened from the details dialog goes as
// S-1298 and finishes.
#include "MotorTeste.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "export/rows/OperacoesRegistros.h"
#include "export/screens/FrmDetalhesDados.h"
#include "platform/Clock.h"

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

const QList<int> kPeriodicos = {1200, 1210, 1250, 1295, 1299};

// The finished row of an event as the export screen hands it to the details dialog.
rTransmissao transmissao(int tabela, int codigo, const QString& apura = QStringLiteral("1"))
{
    for (const TRegistroTrabalho& r : TBaseExportacaoDAO().fListarRegistros(1, tabela, 1, apura))
        if (r.Statu.value_or(0) == 4 && r.Dados.Codig == codigo)
            return transmissaoDaLinha(tabela, r);
    rTransmissao t;
    t.nTabela = tabela;
    return t;
}

// The first finished original row of an event.
rExportacao finalizada(int tabela)
{
    for (const TRegistroTrabalho& l : TBaseExportacaoDAO().fListarRegistros(1, tabela, 1, QStringLiteral("1")))
        if (l.Statu.value_or(0) == 4 && l.Dados.Opera == 0)
            return l.Dados;
    ADD_FAILURE() << "no finished row of " << tabela;
    return {};
}

}  // namespace

TEST(EndToEndPeriodicos, PendingRowsToFinishedThenExcludedAndReopened)
{
    MotorDb base;
    TBaseAddDadosExportacaoDAO pendentes;
    for (int tabela : kPeriodicos)
        pendentes.pAddDadoTab(nullptr, tabela, 1);
    // The 13th-salary remuneration of the demo's 1/1 and a preliminary admission of the intern.
    base.exec({QStringLiteral("Insert Into TabFp1200 (Empre_1200, Filia_1200, Codig_1200, Compe_1200, Apura_1200, "
                              "Dtope_1200, Opera_1200, Ambie_1200, Seque_1200) "
                              "Values (1, 1, 1, '201811', 2, Date '2018-11-20', 0, 1, 0)"),
               QStringLiteral("Insert Into TabFp2190 (Empre_2190, Filia_2190, Codig_2190, Compe_2190, Dtope_2190, "
                              "Opera_2190, Ambie_2190, Seque_2190) Values (1, 1, 5, '201811', Date '2018-11-20', 0, 1, 0)")});
    QMap<int, int> quantos;
    for (int tabela : kPeriodicos) {
        quantos[tabela] = linhas(base, tabela);
        EXPECT_GT(quantos[tabela], 0) << tabela;
    }

    TBaseExportacaoController motor;
    // The fake services check every event of a lot with xmllint and xmlsec1: give them time.
    motor.TimeOutWebServices = 120000;
    const QDateTime inicio(QDate(2018, 11, 20), QTime(9, 30, 0));
    struct Envio {
        int tabela;
        QString apura;
    };
    const QList<Envio> envios = {{1200, "1"}, {1200, "2"}, {1210, "1"}, {1250, "1"},
                                 {1295, "1"}, {2190, "1"}, {1299, "1"}};
    for (qsizetype i = 0; i < envios.size(); ++i) {
        const Envio& e = envios[i];
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(e.tabela).arg(e.apura).toStdString());
        // A minute later for each send, so that each send's files have names of their own.
        plat::Clock::setFixed(inicio.addSecs(60 * i));
        const TArrExportacao rows = paraEnviar(e.tabela, e.apura);
        ASSERT_FALSE(rows.isEmpty());
        enviarEConsultar(base, motor, e.tabela, rows, static_cast<int>(i + 1));
    }
    for (int tabela : {1200, 1210, 1250, 1295, 1299, 2190})
        EXPECT_EQ(finalizadas(base, tabela), linhas(base, tabela)) << tabela;
    // Each row of a lot gets the receipt of its own event.
    EXPECT_EQ(base.count("Select Count(Distinct Recib_1200) From TabFp1200 Where Apura_1200 = 1"),
              base.count("Select Count(*) From TabFp1200 Where Apura_1200 = 1"));
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();

    // A second pending run inserts no row.
    for (int tabela : kPeriodicos)
        pendentes.pAddDadoTab(nullptr, tabela, 1);
    for (int tabela : kPeriodicos)
        EXPECT_EQ(linhas(base, tabela), quantos[tabela]) << tabela;

    // A finished S-1200 excluded from the details dialog goes as S-3000 and finishes.
    {
        plat::Clock::setFixed(inicio.addSecs(3600));
        FakeeSocial fake(servicetest::roteiro(QJsonArray{
            servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"),
                                  QJsonObject{{"protocol", QStringLiteral("1.2.201811.0000000000000000101")}}),
            servicetest::resposta(kConsulta, QStringLiteral("processado"))}));
        TFrmDetalhesDados d(transmissao(1200, 1), 1);
        base.mensagens().queueAnswer(true);
        d.pExcluir();
        const QList<QJsonObject> pedidos = fake.pedidos();
        ASSERT_EQ(pedidos.size(), 2) << base.mensagens().texts().join(u'\n').toStdString();
        EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList()) << loteDoPedido(pedidos[0]).toStdString();
        EXPECT_TRUE(loteDoPedido(pedidos[0]).contains("<evtExclusao")) << loteDoPedido(pedidos[0]).toStdString();
        EXPECT_TRUE(loteDoPedido(pedidos[0]).contains("<tpEvento>S-1200</tpEvento>"));
        EXPECT_EQ(base.count("Select Count(*) From TabFp1200 Where Opera_1200 = 2 And Statu_1200 = 4"), 1);
        base.mensagens().clear();
    }

    // The other exclusions go out valid and signed: payments, rural acquisition, preliminary admission.
    for (int tabela : {1210, 1250, 2190}) {
        SCOPED_TRACE(tabela);
        FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(
            kEnvio, QStringLiteral("lote-aceito"),
            QJsonObject{{"times", 10}, {"protocol", QStringLiteral("1.2.201811.%1").arg(200000 + tabela, 19, 10, QLatin1Char('0'))}})}));
        rDadosSoap dados;
        dados.aExportacao = {finalizada(tabela)};
        const TOperacoesRegistros::TEnviar enviar = [&motor](int n, rDadosSoap& d) { return motor.fExportarDados(n, d); };
        ASSERT_TRUE(TOperacoesRegistros().fExcluirDados(tabela, dados, enviar))
            << base.mensagens().texts().join(u'\n').toStdString();
        const QList<QJsonObject> pedidos = fake.pedidos();
        ASSERT_EQ(pedidos.size(), 1);
        EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList()) << loteDoPedido(pedidos[0]).toStdString();
        EXPECT_TRUE(loteDoPedido(pedidos[0]).contains(QStringLiteral("<tpEvento>S-%1</tpEvento>").arg(tabela).toUtf8()));
    }

    // An exclusion of a closing is refused before signing, naming the row; nothing goes out.
    {
        FakeeSocial fake(servicetest::roteiro(QJsonArray{}));
        rDadosSoap dados;
        dados.aExportacao = {finalizada(1299)};
        QString lista;
        motor.OnErrosPreenchimento = [&lista](const QString& l) { lista += l; };
        const TOperacoesRegistros::TEnviar enviar = [&motor](int n, rDadosSoap& d) { return motor.fExportarDados(n, d); };
        EXPECT_FALSE(TOperacoesRegistros().fExcluirDados(1299, dados, enviar));
        motor.OnErrosPreenchimento = nullptr;
        EXPECT_TRUE(lista.contains(QStringLiteral("[Linha: S-1299 da empresa 1, competência 201811, apuração 1]")))
            << lista.toStdString();
        EXPECT_TRUE(fake.pedidos().isEmpty());
        base.mensagens().clear();
    }

    // A finished S-1299 reopened from the details dialog goes as S-1298 and finishes.
    {
        plat::Clock::setFixed(inicio.addSecs(7200));
        FakeeSocial fake(servicetest::roteiro(QJsonArray{
            servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"),
                                  QJsonObject{{"protocol", QStringLiteral("1.2.201811.0000000000000000102")}}),
            servicetest::resposta(kConsulta, QStringLiteral("processado"))}));
        rTransmissao t = transmissao(1299, 0);
        ASSERT_EQ(t.Consulta.Statu, 4);
        TFrmDetalhesDados d(t, 1);
        base.mensagens().queueAnswer(true);
        d.pReabrir();
        const QList<QJsonObject> pedidos = fake.pedidos();
        ASSERT_EQ(pedidos.size(), 2) << base.mensagens().texts().join(u'\n').toStdString();
        EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList()) << loteDoPedido(pedidos[0]).toStdString();
        EXPECT_TRUE(loteDoPedido(pedidos[0]).contains("<evtReabreEvPer")) << loteDoPedido(pedidos[0]).toStdString();
        EXPECT_EQ(base.count("Select Count(*) From TabFp1299 Where Reabe_1299 = 'S' And Statu_1299 = 4"), 1);
    }
}

// The demo's finished October (the upgrade's demo step) through the row
// operations of the details dialog: the remuneration and the rural
// acquisition rectified with their receipts, the payments and the
// preliminary admission excluded as S-3000, the closing reopened as S-1298;
// each goes out valid and signed and finishes.
TEST(EndToEndPeriodicos, TheDemoOctoberRectifiedExcludedAndReopened)
{
    MotorDb base(ExportDb::Demo::Completa);
    pDefinirCompetencia(QStringLiteral("201810"));
    TBaseExportacaoController motor;
    motor.TimeOutWebServices = 120000;
    const QDateTime inicio(QDate(2018, 11, 20), QTime(10, 0, 0));
    enum class Acao { Retificar, Excluir, Reabrir };
    const struct Caso {
        int tabela;
        int codigo;
        Acao acao;
        const char* enviado;  // in the lot sent
    } casos[] = {
        {1200, 1, Acao::Retificar, "<nrRecibo>1.2.0000000000004512001</nrRecibo>"},
        {1250, 0, Acao::Retificar, "<nrRecibo>1.2.0000000000004512003</nrRecibo>"},
        {1210, 1, Acao::Excluir, "<nrRecEvt>1.2.0000000000004512002</nrRecEvt>"},
        {2190, 2, Acao::Excluir, "<nrRecEvt>1.2.0000000000004511001</nrRecEvt>"},
        {1299, 0, Acao::Reabrir, "<evtReabreEvPer"},
    };
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.tabela);
        plat::Clock::setFixed(inicio.addSecs(60 * i));
        FakeeSocial fake(servicetest::roteiro(QJsonArray{
            servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"),
                                  QJsonObject{{"protocol", QStringLiteral("1.2.201811.%1").arg(300 + i, 19, 10,
                                                                                                QLatin1Char('0'))}}),
            servicetest::resposta(kConsulta, QStringLiteral("processado"))}));
        const rTransmissao t = transmissao(c.tabela, c.codigo);
        ASSERT_EQ(t.Consulta.Statu, 4);
        TFrmDetalhesDados d(t, 1);
        switch (c.acao) {
        case Acao::Retificar:
            // October was closed by the demo's S-1299: the rectification asks first.
            base.mensagens().queueAnswer(true);
            d.pAlterar();
            EXPECT_TRUE(base.mensagens().texts().join(u'\n').contains(QStringLiteral("está fechado no e-Social")));
            break;
        case Acao::Excluir:
            base.mensagens().queueAnswer(true);
            d.pExcluir();
            break;
        case Acao::Reabrir: d.pReabrir(); break;
        }
        const QList<QJsonObject> pedidos = fake.pedidos();
        ASSERT_EQ(pedidos.size(), 2) << base.mensagens().texts().join(u'\n').toStdString();
        EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList()) << loteDoPedido(pedidos[0]).toStdString();
        EXPECT_TRUE(loteDoPedido(pedidos[0]).contains(c.enviado)) << loteDoPedido(pedidos[0]).toStdString();
        if (c.acao == Acao::Retificar) {
            EXPECT_TRUE(loteDoPedido(pedidos[0]).contains("<indRetif>2</indRetif>"));
        }
        if (c.tabela != 2190) {
            EXPECT_TRUE(loteDoPedido(pedidos[0]).contains("<perApur>2018-10</perApur>"));
        }
        EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp%1 Where Statu_%1 = 4").arg(c.tabela)), 2);
        base.mensagens().clear();
    }
}
