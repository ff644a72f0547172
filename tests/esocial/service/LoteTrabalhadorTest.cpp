// A lot of the non-periodic events (group 2): one event of each worker kind,
// fully filled, with S-2190 and S-3000, sent to the fake eSocial services,
// whose checks (the envelope, each event against its official schema, each
// signature) pass.
#include "EventosTrabalhadorTeste.h"
#include "ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

using namespace esocial;
using servicetest::Componente;
using servicetest::FakeeSocial;

TEST(LoteTrabalhador, OneEventOfEachNonPeriodicKindPassesTheServicesChecks)
{
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(QStringLiteral("envio"), QStringLiteral("lote-aceito"))}));

    Componente c;
    TNaoPeriodicos& n = c.q.NaoPeriodicos();
    servicetest::preencherS2190(n.S2190.Add().EvtAdmPrelim());
    servicetest::preencherS2200(n.S2200.Add().EvtAdmissao(), true);
    servicetest::preencherS2205(n.S2205.Add().EvtAltCadastral(), true);
    servicetest::preencherS2206(n.S2206.Add().EvtAltContratual(), true);
    servicetest::preencherS2210(n.S2210.Add().EvtCAT(), true);
    servicetest::preencherS2230(n.S2230.Add().EvtAfastTemp(), true);
    servicetest::preencherS2250(n.S2250.Add().EvtAvPrevio(), true);
    servicetest::preencherS2299(n.S2299.Add().EvtDeslig(), true);
    servicetest::preencherS2300(n.S2300.Add().EvtTSVInicio(), true);
    servicetest::preencherS2306(n.S2306.Add().EvtTSVAltContr(), true);
    servicetest::preencherS2399(n.S2399.Add().EvtTSVTermino(), true);
    servicetest::preencherS3000(n.S3000.Add().EvtExclusao());
    c.q.AssinarEventos();

    // In the container's order of kinds.
    QStringList ids;
    for (TColecaoEventosBase* colecao : n.Colecoes())
        for (int i = 0; i < colecao->Count(); ++i)
            ids << colecao->Evento(i).Id;
    ASSERT_EQ(ids.size(), 12);

    ASSERT_TRUE(c.q.Enviar(2));
    const QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList())
        << pedidos[0].value("body").toString().toStdString();
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "eventIds"), ids);
    EXPECT_TRUE(pedidos[0].value("body").toString().contains(QStringLiteral("grupo=\"2\"")));
    EXPECT_EQ(c.q.WebServices().EnvioLote().RetEnvioLote().Status.cdResposta, 201);
}
