// The table events S-1005 to S-1070 end to end on a fresh demo database with
// the fake eSocial services (which validate every event against its official
// schema and verify its signature with xmlsec1): the pending rows of each
// event are sent, consulted and finished with their receipts; then each
// finished fact is altered and excluded through the row operations, and those
// events go out valid and signed too. A second pending run inserts nothing,
// and the files of every send and consult stay in the documents folder.
#include "MotorTeste.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "export/rows/OperacoesRegistros.h"
#include "platform/Clock.h"

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

const QList<int> kTabelas = {1005, 1010, 1020, 1030, 1040, 1050, 1060, 1070};

int arquivosDocs()
{
    return QDir(MotorDb::docs()).entryList(QDir::Files).size();
}

}  // namespace

TEST(EndToEndTabelas, EachTableEventFromPendingRowToFinishedThenAlteredAndExcluded)
{
    MotorDb base;
    TBaseAddDadosExportacaoDAO pendentes;
    for (int tabela : kTabelas)
        pendentes.pAddDadoTab(nullptr, tabela, 1);
    QMap<int, int> quantos;
    for (int tabela : kTabelas) {
        quantos[tabela] = linhas(base, tabela);
        EXPECT_GT(quantos[tabela], 0) << tabela;
    }

    TBaseExportacaoController motor;
    // The fake services check every event of a lot with xmllint and xmlsec1: give them time.
    motor.TimeOutWebServices = 120000;
    QMap<int, TArrExportacao> enviadas;
    int arquivos = 0;
    const QDateTime inicio(QDate(2018, 11, 20), QTime(9, 30, 0));
    for (int tabela : kTabelas) {
        SCOPED_TRACE(tabela);
        // A minute later for each event, so that each send's files have names of their own.
        plat::Clock::setFixed(inicio.addSecs(60 * kTabelas.indexOf(tabela)));
        TArrExportacao linhasEnvio = base.linhasParaEnviar(tabela);
        ASSERT_EQ(linhasEnvio.size(), quantos[tabela]);
        if (tabela == 1010) {
            // The demo's pay items 601 to 646 carry every incidence code of the payroll, some
            // without a value in the layout: those rows stay out of their lot, pending, with
            // the list of fields; the others of the lot go (here refused at reception, so
            // that they keep no protocol).
            TArrExportacao cobertura;
            for (qsizetype i = linhasEnvio.size() - 1; i >= 0; --i)
                if (linhasEnvio[i].Codig >= 601 && linhasEnvio[i].Codig <= 646)
                    cobertura.prepend(linhasEnvio.takeAt(i));
            ASSERT_FALSE(cobertura.isEmpty());
            FakeeSocial recusa(servicetest::roteiro(
                QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-recusado"), QJsonObject{{"times", 0}})}));
            rDadosSoap envio;
            envio.aExportacao = cobertura;
            QString lista;
            motor.OnErrosPreenchimento = [&lista](const QString& l) { lista += l; };
            EXPECT_FALSE(motor.fExportarDados(tabela, envio));
            motor.OnErrosPreenchimento = nullptr;
            EXPECT_TRUE(lista.contains(QStringLiteral("[Código: 606]\r\n DadosRubrica.tpCodIncFGTS"))) << lista.toStdString();
            EXPECT_EQ(base.count("Select Count(*) From TabFp1010 Where Codig_1010 = 606 And Statu_1010 Is Null "
                                 "And Event_1010 Is Null"),
                      1);
            int enviados = 0;
            for (const QJsonObject& pedido : recusa.pedidos()) {
                EXPECT_EQ(FakeeSocial::lista(pedido, "checks"), QStringList()) << loteDoPedido(pedido).toStdString();
                enviados += static_cast<int>(FakeeSocial::lista(pedido, "eventIds").size());
            }
            EXPECT_GT(enviados, 0);
            EXPECT_LT(enviados, cobertura.size());
            quantos[tabela] -= static_cast<int>(cobertura.size());
            base.mensagens().clear();
        }
        enviadas[tabela] = linhasEnvio;

        // Lots of up to 50 events, each accepted with a protocol of its own; then each protocol consulted.
        FakeeSocial fake(servicetest::roteiro(
            QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"times", 10}}),
                       servicetest::resposta(kConsulta, QStringLiteral("processado"), QJsonObject{{"times", 10}})}));
        rDadosSoap envio;
        envio.aExportacao = linhasEnvio;
        ASSERT_TRUE(motor.fExportarDados(tabela, envio)) << base.mensagens().texts().join(u'\n').toStdString();
        QList<QJsonObject> pedidos = fake.pedidos();
        const int lotes = static_cast<int>((linhasEnvio.size() + 49) / 50);
        ASSERT_EQ(pedidos.size(), lotes);
        int eventos = 0;
        for (const QJsonObject& pedido : pedidos) {
            EXPECT_EQ(FakeeSocial::lista(pedido, "checks"), QStringList()) << loteDoPedido(pedido).toStdString();
            eventos += FakeeSocial::lista(pedido, "eventIds").size();
        }
        EXPECT_EQ(eventos, linhasEnvio.size());

        const QStringList protocolos =
            base.scalar(QStringLiteral("Select List(Distinct Proto_%1, ',') From TabFp%1 Where Coalesce(Proto_%1, '') <> ''")
                            .arg(tabela))
                .split(u',');
        ASSERT_EQ(protocolos.size(), lotes);
        ASSERT_TRUE(motor.fConsultarDados(tabela, consultaDosProtocolos(protocolos))) << base.mensagens().texts().join(u'\n').toStdString();
        pedidos = fake.pedidos();
        ASSERT_EQ(pedidos.size(), 2 * lotes);
        for (const QJsonObject& pedido : pedidos)
            EXPECT_EQ(FakeeSocial::lista(pedido, "checks"), QStringList());

        // Every row finished with its own receipt.
        EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp%1 Where Statu_%1 = 4 And Fluxo_%1 = 2 "
                                            "And Coalesce(Recib_%1, '') <> '' And Event_%1 Is Not Null")
                                 .arg(tabela)),
                  quantos[tabela]);
        EXPECT_EQ(base.count(QStringLiteral("Select Count(Distinct Recib_%1) From TabFp%1").arg(tabela)), quantos[tabela]);
        // The files of the earlier sends and consults are still there.
        EXPECT_GT(arquivosDocs(), arquivos);
        arquivos = arquivosDocs();
    }
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();

    // A second pending run inserts no row.
    QMap<int, int> total;
    for (int tabela : kTabelas)
        total[tabela] = linhas(base, tabela);
    for (int tabela : kTabelas)
        pendentes.pAddDadoTab(nullptr, tabela, 1);
    for (int tabela : kTabelas)
        EXPECT_EQ(linhas(base, tabela), total[tabela]) << tabela;

    // Alteration and exclusion of the first finished fact of each table.
    using Operacao = bool (TOperacoesRegistros::*)(int, rDadosSoap&, const TOperacoesRegistros::TEnviar&) const;
    const struct {
        Operacao operacao;
        const char* elemento;
    } operacoes[] = {{&TOperacoesRegistros::fAlterarDados, "<alteracao>"},
                     {&TOperacoesRegistros::fExcluirDados, "<exclusao>"}};
    for (int tabela : kTabelas) {
        for (const auto& op : operacoes) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(tabela).arg(QLatin1String(op.elemento)).toStdString());
            FakeeSocial fake(servicetest::roteiro(
                QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"times", 10}})}));
            rDadosSoap dados;
            dados.aExportacao = {enviadas[tabela].first()};
            const TOperacoesRegistros::TEnviar enviar = [&motor](int n, rDadosSoap& d) {
                return motor.fExportarDados(n, d);
            };
            ASSERT_TRUE((TOperacoesRegistros().*op.operacao)(tabela, dados, enviar))
                << base.mensagens().texts().join(u'\n').toStdString();
            const QList<QJsonObject> pedidos = fake.pedidos();
            ASSERT_EQ(pedidos.size(), 1);
            EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList()) << loteDoPedido(pedidos[0]).toStdString();
            EXPECT_TRUE(loteDoPedido(pedidos[0]).contains(op.elemento)) << loteDoPedido(pedidos[0]).toStdString();
        }
        // The finished rows are untouched: two copies were added.
        EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp%1 Where Statu_%1 = 4").arg(tabela)), quantos[tabela]);
        EXPECT_EQ(linhas(base, tabela), total[tabela] + 2);
    }
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}
