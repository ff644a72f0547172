// A month-end of a generated payroll against a slow server: 1,000 S-1200 of
// a payroll made by tools/geradorfolha (with payslips) go through the
// engine in lots of 50, the fake services answering each lot after 20
// seconds, with the installation's default answer time-out. Every row ends
// with the receipt of its own event, no box is shown, one report per run.
#include "GeradorFolha.h"
#include "MotorTeste.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/pending/AddDadosGrupos.h"
#include "foundation/data/DataModule.h"

using namespace exporttest;
using servicetest::FakeeSocial;

TEST(MesLongo, AThousandRemunerationsAgainstAServerThatTakesTwentySecondsPerLot)
{
    constexpr int kLinhas = 1000;
    constexpr double kAtrasoPorLote = 20.0;
    MotorDb base;
    geradorfolha::gerarFuncionarios(Dm->IdbKorven, kLinhas);
    geradorfolha::gerarContracheques(Dm->IdbKorven, kLinhas, {QStringLiteral("201811")});
    TAddDadosExportacaoTabPeriodicosDAO(1).pS1200();
    const TArrExportacao todas = paraEnviar(1200);
    ASSERT_GE(todas.size(), kLinhas);
    const TArrExportacao rows = todas.mid(0, kLinhas);

    // Every lot answered after 20 seconds; the consults at once.
    FakeeSocial fake(servicetest::roteiro(QJsonArray{
        servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"times", 0}, {"delay", kAtrasoPorLote}}),
        servicetest::resposta(kConsulta, QStringLiteral("processado"), QJsonObject{{"times", 0}})}));
    TBaseExportacaoController motor;  // the installation's default time-out
    EXPECT_EQ(motor.TimeOutWebServices, 60000);
    int resumos = 0;
    motor.OnResumo = [&resumos](const TResumoExportacao&) { ++resumos; };
    QList<int> passos;
    motor.OnProgresso = [&passos](int posicao, int) { passos << posicao; };

    rDadosSoap envio;
    envio.aExportacao = rows;
    EXPECT_TRUE(motor.fExportarDados(1200, envio)) << motor.Resumo().fTexto().toStdString();
    EXPECT_EQ(resumos, 1);
    EXPECT_EQ(motor.Resumo().fQuantidade(TDesfechoLote::Recebido), kLinhas / 50);
    EXPECT_TRUE(motor.Resumo().fTudoCerto()) << motor.Resumo().fTexto().toStdString();
    EXPECT_EQ(passos.mid(1, kLinhas / 50).size(), kLinhas / 50);
    const QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), kLinhas / 50);
    int eventos = 0;
    for (const QJsonObject& pedido : pedidos) {
        EXPECT_EQ(FakeeSocial::lista(pedido, "checks"), QStringList()) << loteDoPedido(pedido).left(2000).toStdString();
        eventos += static_cast<int>(FakeeSocial::lista(pedido, "eventIds").size());
    }
    EXPECT_EQ(eventos, kLinhas);

    // Each lot's protocol consulted once: every row finished with its own receipt.
    const QStringList protocolos =
        base.scalar(QStringLiteral("Select List(Distinct Proto_1200, ',') From TabFp1200 Where Statu_1200 = 3"))
            .split(u',', Qt::SkipEmptyParts);
    ASSERT_EQ(protocolos.size(), kLinhas / 50);
    EXPECT_TRUE(motor.fConsultarDados(1200, consultaDosProtocolos(protocolos))) << motor.Resumo().fTexto().toStdString();
    EXPECT_EQ(resumos, 2);
    EXPECT_EQ(finalizadas(base, 1200), kLinhas);
    // The fake numbers its receipts within each lot: a row's own receipt is its lot's protocol with its number.
    EXPECT_EQ(base.count("Select Count(*) From (Select Distinct Proto_1200, Recib_1200 From TabFp1200 "
                         "Where Statu_1200 = 4)"),
              kLinhas);
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}
