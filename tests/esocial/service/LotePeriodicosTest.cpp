// A lot of the periodic events (group 3): one event of each kind, every group
// filled, sent to the fake eSocial services, whose checks (the envelope, each
// event against its official schema, each signature) pass.
#include "ServicoTeste.h"
#include "esocial/events/containers/Eventos.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "esocial/events/PeriodicosTeste.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

using namespace esocial;
using servicetest::Componente;
using servicetest::FakeeSocial;

TEST(LotePeriodicos, OneEventOfEachPeriodicKindPassesTheServicesChecks)
{
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(QStringLiteral("envio"), QStringLiteral("lote-aceito"))}));

    Componente c;
    for (const eventstest::PeriodicoTeste& p : eventstest::periodicosTeste())
        p.preencher(p.adicionar(c.q.Eventos()), true);
    c.q.AssinarEventos();

    QStringList ids;
    for (TColecaoEventosBase* colecao : c.q.Eventos().Periodicos().Colecoes())
        ids << colecao->Evento(0).Id;
    ASSERT_EQ(ids.size(), 12);

    ASSERT_TRUE(c.q.Enviar(3));
    const QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList())
        << pedidos[0].value("body").toString().toStdString();
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "eventIds"), ids);
    EXPECT_TRUE(pedidos[0].value("body").toString().contains(QStringLiteral("grupo=\"3\"")));
    EXPECT_EQ(c.q.WebServices().EnvioLote().RetEnvioLote().Status.cdResposta, 201);
}
