// The worker events end to end on a fresh demo database with the fake eSocial
// services (which validate every event against its official schema and verify
// its signature with xmlsec1): the pending rows of the demo competence's
// admissions, leaves (start and end), termination, work accident and notice
// are sent, consulted and finished with their receipts, the last two ticked
// and sent from the export screen; the notice cancelled afterwards gets its
// own row, which the screen sends as an original notice event carrying the
// cancellation; and a second pending run inserts nothing.
#include "MotorTeste.h"
#include "TelaExportacaoTeste.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "export/screens/VisaoGradeExportacao.h"
#include "platform/Clock.h"

#include <QPushButton>
#include <QTabWidget>

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

const QList<int> kTabelas = {2200, 2210, 2230, 2250, 2299};

// The text of a column of the screen's grid.
QString texto(TFrmExportacao::TAba& aba, int linha, const QString& titulo)
{
    for (int c = 0; c < aba.Visao->columnCount(); ++c)
        if (aba.Visao->headerData(c, Qt::Horizontal).toString() == titulo)
            return aba.Visao->index(linha, c).data().toString();
    return QStringLiteral("<sem coluna %1>").arg(titulo);
}

// Sends the tab's ticked rows and consults them from the screen; the lots sent.
QList<QByteArray> exportarEConsultar(MotorDb& base, TFrmExportacao& tela, FakeeSocial& fake, QString& faltando)
{
    const qsizetype antes = fake.pedidos().size();
    tela.BtnExportar->click();
    EXPECT_EQ(faltando, QString()) << faltando.toStdString();
    faltando.clear();
    tela.BtnConsultar->click();
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    QList<QByteArray> lotes;
    const QList<QJsonObject> pedidos = fake.pedidos();
    for (qsizetype i = antes; i < pedidos.size(); ++i) {
        EXPECT_EQ(FakeeSocial::lista(pedidos[i], "checks"), QStringList()) << loteDoPedido(pedidos[i]).toStdString();
        if (pedidos[i].value(QStringLiteral("service")).toString() == kEnvio)
            lotes << loteDoPedido(pedidos[i]);
    }
    return lotes;
}

}  // namespace

TEST(EndToEndNaoPeriodicos, PendingRowsToFinishedThroughTheEngineAndTheScreen)
{
    reabrirLacoEventos();
    MotorDb base;
    TBaseAddDadosExportacaoDAO pendentes;
    for (int tabela : kTabelas)
        pendentes.pAddDadoTab(nullptr, tabela, 1);
    for (int tabela : kTabelas)
        EXPECT_GT(base.count(QStringLiteral("Select Count(*) From TabFp%1 Where Statu_%1 Is Null").arg(tabela)), 0)
            << tabela;

    // Admissions, leaves (1/3's start and end, 2/2's end) and the termination through the engine.
    TBaseExportacaoController motor;
    // The fake services check every event of a lot with xmllint and xmlsec1: give them time.
    motor.TimeOutWebServices = 120000;
    const QDateTime inicio(QDate(2018, 11, 20), QTime(9, 30, 0));
    const QList<int> peloMotor = {2200, 2230, 2299};
    for (qsizetype i = 0; i < peloMotor.size(); ++i) {
        const int tabela = peloMotor[i];
        SCOPED_TRACE(tabela);
        // A minute later for each send, so that each send's files have names of their own.
        plat::Clock::setFixed(inicio.addSecs(60 * i));
        const TArrExportacao rows = paraEnviar(tabela);
        ASSERT_FALSE(rows.isEmpty());
        enviarEConsultar(base, motor, tabela, rows, static_cast<int>(i + 1));
        EXPECT_EQ(finalizadas(base, tabela), linhas(base, tabela));
    }
    EXPECT_EQ(base.scalar("Select List(TpEnv_2230 || ' ' || Filia_2230 || '.' || Codig_2230, ',') From "
                          "(Select * From TabFp2230 Where Statu_2230 = 4 Order By Filia_2230, Codig_2230, TpEnv_2230)"),
              QStringLiteral("F 1.3,I 1.3,F 2.2"));
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();

    // The work accident and the notice, ticked and sent from the export screen.
    plat::Clock::setFixed(inicio.addSecs(600));
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"times", 10}}),
                   servicetest::resposta(kConsulta, QStringLiteral("processado"), QJsonObject{{"times", 20}})}));
    auto tela = abrirTela();
    ASSERT_TRUE(tela);
    // A list of fields to fill would stop the lot: it is kept here instead of shown.
    QString faltando;
    tela->base().OnErrosPreenchimento = [&faltando](const QString& lista) { faltando += lista; };
    tela->PgcEventos->setCurrentIndex(1);
    TFrmExportacao::TAba& aba = tela->aba(1);

    ASSERT_TRUE(escolherEvento(aba, QStringLiteral("S-2210 - Comunicação de Acidente de Trabalho")));
    ASSERT_EQ(aba.Visao->rowCount(), 1) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_EQ(texto(aba, 0, "Funcionário"), QStringLiteral("0001.000003 - MARCOS VINÍCIUS PEREIRA"));
    QList<QByteArray> lotes = exportarEConsultar(base, *tela, fake, faltando);
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_TRUE(lotes[0].contains("<evtCAT")) << lotes[0].toStdString();
    EXPECT_EQ(finalizadas(base, 2210), 1);
    EXPECT_EQ(texto(aba, 0, "Status"), QStringLiteral("Finalizado"));

    ASSERT_TRUE(escolherEvento(aba, QStringLiteral("S-2250")));
    ASSERT_EQ(aba.Visao->rowCount(), 1) << base.mensagens().texts().join(u'\n').toStdString();
    lotes = exportarEConsultar(base, *tela, fake, faltando);
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_TRUE(lotes[0].contains("<evtAvPrevio")) << lotes[0].toStdString();
    EXPECT_FALSE(lotes[0].contains("<cancAvPrevio"));

    // The notice is cancelled once sent: reloading the event adds the
    // cancellation's row, ticked, which goes as an original event with the
    // cancellation.
    plat::Clock::setFixed(inicio.addSecs(1200));
    base.exec(QStringLiteral("Update TabFpAvis Set DataC_Avis = Date '2018-11-14', Cance_Avis = 1, "
                             "ObseC_Avis = 'EMPREGADA MANTIDA' Where Empre_Avis = 2 And Funci_Avis = 1"));
    tela->cxCmbEventoPropertiesChange(aba.cxCmbEvento);
    ASSERT_EQ(aba.Visao->rowCount(), 2) << base.mensagens().texts().join(u'\n').toStdString();
    lotes = exportarEConsultar(base, *tela, fake, faltando);
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_TRUE(lotes[0].contains("<cancAvPrevio")) << lotes[0].toStdString();
    EXPECT_TRUE(lotes[0].contains("<indRetif>1</indRetif>")) << lotes[0].toStdString();
    EXPECT_EQ(base.scalar("Select List(Opera_2250, ',') From (Select Opera_2250 From TabFp2250 Where Filia_2250 = 2 "
                          "And Codig_2250 = 1 And Statu_2250 = 4 And Coalesce(Recib_2250, '') <> '' Order By 1)"),
              QStringLiteral("0,3"));
    tela.reset();

    // A second pending run inserts no row.
    QMap<int, int> quantos;
    for (int tabela : kTabelas)
        quantos[tabela] = linhas(base, tabela);
    for (int tabela : kTabelas)
        pendentes.pAddDadoTab(nullptr, tabela, 1);
    for (int tabela : kTabelas)
        EXPECT_EQ(linhas(base, tabela), quantos[tabela]) << tabela;
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}
