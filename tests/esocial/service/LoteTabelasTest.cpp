// A lot of the initial and table events (group 1): one event of each kind,
// every group filled, sent to the fake eSocial services, whose checks (the
// envelope, each event against its official schema, each signature) pass.
#include "ServicoTeste.h"
#include "esocial/events/containers/Eventos.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "esocial/events/TabelasTeste.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

using namespace esocial;
using servicetest::Componente;
using servicetest::FakeeSocial;

// Builds a lot from one employer event and one event of each table kind, signs it, sends it to a
// local fake service and reads back what that service received. The Ids of the signed events,
// gathered container by container, are the order expected in the lot.
TEST(LoteTabelas, OneEventOfEachTableKindPassesTheServicesChecks)
{
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(QStringLiteral("envio"), QStringLiteral("lote-aceito"))}));

    Componente c;
    servicetest::preencherS1000(c.q.Eventos().Iniciais().S1000.Add().evtInfoEmpregador());
    for (const eventstest::TabelaTeste& t : eventstest::tabelas()) {
        TeSocialEventoTabela& e = t.adicionar(c.q.Eventos());
        eventstest::cabecalhoTabela(e, mlInclusao);
        t.preencher(e, true);
    }
    c.q.AssinarEventos();

    // S1000 comes first and is skipped in the loop below, or its Id would be listed twice.
    QStringList ids{c.q.Eventos().Iniciais().S1000.Items(0).Evento().Id};
    for (TConteinerEventos* conteiner : {static_cast<TConteinerEventos*>(&c.q.Eventos().Iniciais()),
                                         static_cast<TConteinerEventos*>(&c.q.Eventos().Tabelas())})
        for (TColecaoEventosBase* colecao : conteiner->Colecoes())
            if (colecao->TipoEvento() != teS1000)
                ids << colecao->Evento(0).Id;
    ASSERT_EQ(ids.size(), 11);

    // The group given here has to show up as the grupo attribute of the body.
    ASSERT_TRUE(c.q.Enviar(1));
    const QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    // An empty list means that the service found no fault; on failure the received body is
    // printed.
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList())
        << pedidos[0].value("body").toString().toStdString();
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "eventIds"), ids);
    EXPECT_TRUE(pedidos[0].value("body").toString().contains(QStringLiteral("grupo=\"1\"")));
    EXPECT_EQ(c.q.WebServices().EnvioLote().RetEnvioLote().Status.cdResposta, 201);
}
