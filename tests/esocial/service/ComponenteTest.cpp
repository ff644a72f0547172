// The eSocial component end to end against the fake eSocial services: signed
// events sent as a lot and accepted by the services' checks, the consult of
// its protocol, the files of the documents folder, the transmission callback,
// the status, and every way a call can fail.
#include "ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "dfe/ssl/DFeException.h"
#include "esocial/events/base/EQzeSocialException.h"
#include "support/QtPrint.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace esocial;
using servicetest::Componente;
using servicetest::FakeeSocial;
using servicetest::resposta;

namespace {

// These two names select which service a scripted answer of the fake belongs to.
const QString kEnvio = QStringLiteral("envio");
const QString kConsulta = QStringLiteral("consulta");
// Fixed start of the message of a send that fails in the service call. It ends with a line break
// and the cause follows directly, so tests either append the full cause to it or compare it as a
// prefix.
const QString kErroEnvio = QStringLiteral(
    "WebService:  http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0/ServicoEnviarLoteEventos/"
    "EnviarLoteEventos\r\n- Inativo ou Inoperante tente novamente.\r\n");

// Keeps only the type of each recorded transmission, in the order of the calls, so that a test can
// compare the sequence apart from the XML.
std::vector<TeSocialEventos> tipos(const Componente& c)
{
    std::vector<TeSocialEventos> r;
    for (const auto& t : c.transmissoes)
        r.push_back(t.first);
    return r;
}

// Records every status the component passes through.
struct Status {
    // The handler captures this object's address, so the object must stay in place and alive while
    // the component's calls run. It reads the status at the moment of each change, and changes
    // made before it was attached are not in the list.
    explicit Status(TQzeSocial& q)
    {
        q.OnStatusChange = [this](dfe::TQzDFe& d) { lista.push_back(static_cast<TQzeSocial&>(d).Status()); };
    }
    std::vector<TStatusQzeSocial> lista;
};

// Turns the outcome of a call into a text that can be compared. Another exception type gets a
// prefix and a call that does not throw gives its own sentence, so neither can pass for the
// expected message.
QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const dfe::EQzDFeException& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QStringLiteral("outra exceção: ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("nenhuma falha");
}

// Anchored at both ends: 20181231235959-env-lot.xml matches, while a name with a folder, a shorter
// stamp or another suffix does not.
const QRegularExpression kCarimbo(QStringLiteral("^\\d{14}-(env-lot|rec)\\.xml$"));

}  // namespace

TEST(ComponenteeSocial, SendsALotOfThreeEventsAndConsultsItsResult)
{
    // One send and two consults are scripted, the first consult still waiting and the second
    // processed. The indexes count from zero in the lot: event 1 is refused and both totalisers
    // belong to event 0. The second totaliser's type contains a relative path, to test how file
    // names are built from it.
    FakeeSocial fake(servicetest::roteiro(QJsonArray{resposta(kEnvio, QStringLiteral("lote-aceito")),
                                 resposta(kConsulta, QStringLiteral("aguardando")),
                                 resposta(kConsulta, QStringLiteral("processado"),
                                          QJsonObject{{QStringLiteral("refused"), QJsonArray{1}},
                                                      {QStringLiteral("tot"),
                                                       QJsonArray{QJsonObject{{QStringLiteral("index"), 0},
                                                                              {QStringLiteral("tipo"),
                                                                               QStringLiteral("S5001")}},
                                                                  QJsonObject{{QStringLiteral("index"), 0},
                                                                              {QStringLiteral("tipo"),
                                                                               QStringLiteral("../../S5011")}}}}})}));

    // ---- send ----
    Componente envio;
    // The events are added in the reverse of the order in which the lot must carry them, so a lot
    // built in the order of adding would fail the comparison of ids below.
    servicetest::preencherS3000(envio.q.NaoPeriodicos().S3000.Add().EvtExclusao());
    servicetest::preencherS2190(envio.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim());
    servicetest::preencherS1000(envio.q.Eventos().Iniciais().S1000.Add().evtInfoEmpregador());
    envio.q.AssinarEventos();
    // Listed as S1000, S2190, S3000, the order expected in the lot. Positions here match the
    // indexes of the scripted answer, so ids[1] is the refused S2190 and ids[0] owns the
    // totalisers.
    const QStringList ids{envio.q.Eventos().Iniciais().S1000.Items(0).Evento().Id,
                          envio.q.NaoPeriodicos().S2190.Items(0).Evento().Id,
                          envio.q.NaoPeriodicos().S3000.Items(0).Evento().Id};
    // Attached after signing, so the list holds only the changes made by Enviar.
    Status status(envio.q);

    ASSERT_TRUE(envio.q.Enviar(2));
    EXPECT_EQ(envio.q.Status(), stIdle);
    EXPECT_EQ(status.lista, (std::vector<TStatusQzeSocial>{stEnvLoteEventos, stIdle}));

    QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    // The fake reports its findings on the request and on its own answer separately. Both lists
    // must be empty, and the request body is printed when the first is not.
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList()) << pedidos[0].value("body").toString().toStdString();
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "answerChecks"), QStringList());
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "eventIds"), ids);  // container order, not the order of adding
    EXPECT_FALSE(pedidos[0].value("clientSerial").toString().isEmpty());

    TRetEnvioLote& recibo = envio.q.WebServices().EnvioLote().RetEnvioLote();
    EXPECT_EQ(recibo.Status.cdResposta, 201);
    EXPECT_EQ(recibo.Status.descResposta, "Lote Recebido com Sucesso.");
    const QString protocolo = recibo.DadosRecLote.Protocolo;
    EXPECT_TRUE(ProtocoloValido(protocolo)) << protocolo.toStdString();

    // The two files of a send, named by their time stamps, and the callback with the exact XML.
    ASSERT_EQ(envio.transmissoes.size(), 2u);
    EXPECT_EQ(tipos(envio), (std::vector<TeSocialEventos>{eseEnvioLote, eseRetornoLote}));
    // The same bytes are compared in four places: the callback, the component's Lote.XML, the body
    // that the fake received, and the saved file, which only adds the XML declaration. Any
    // reformatting between signing and sending would show up here.
    const QByteArray lote = envio.transmissoes[0].second;
    EXPECT_EQ(lote, envio.q.WebServices().EnvioLote().Lote.XML);
    EXPECT_TRUE(pedidos[0].value("body").toString().toUtf8().contains(lote));
    // What the callback receives starts at the eSocial element itself, without a declaration or
    // the envelope around it.
    const QByteArray respostaLote = envio.transmissoes[1].second;
    EXPECT_TRUE(respostaLote.startsWith("<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/"
                                        "retornoEnvio/v1_1_0\">"));
    const QStringList arquivos = envio.arquivosDocs();
    ASSERT_EQ(arquivos.size(), 2) << arquivos.join(u' ').toStdString();
    for (const QString& a : arquivos)
        EXPECT_TRUE(kCarimbo.match(a).hasMatch()) << a.toStdString();
    // The names depend on the clock, so the files are found by suffix. With no match value(0)
    // gives an empty name instead of reading past the end of the list.
    const QString arqLote = arquivos.filter(QStringLiteral("env-lot")).value(0);
    const QString arqRecibo = arquivos.filter(QStringLiteral("-rec")).value(0);
    EXPECT_EQ(envio.ler(arqLote), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + lote);
    EXPECT_EQ(envio.ler(arqRecibo), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + respostaLote);
    // The signed events of the month, saved by AssinarEventos.
    const QString mes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    // These files lie in a subfolder named by year and month, such as 201812/eSocial, and are not
    // among the two that arquivosDocs returned above.
    EXPECT_EQ(QDir(envio.docs() + mes + QStringLiteral("/eSocial")).entryList(QDir::Files).size(), 3);

    // ---- consult, still waiting ----
    Componente espera;
    // A new component makes each consult, so only the protocol carries over from the send.
    // Consultar returns true even though the lot is not ready: success means that an answer was
    // read, and the caller must look at cdResposta to learn whether there are results.
    ASSERT_TRUE(espera.q.Consultar(protocolo));
    EXPECT_EQ(espera.q.Status(), stIdle);
    TRetConsultaLote& aguardando = espera.q.WebServices().ConsultaLote().RetConsultaLote();
    EXPECT_EQ(aguardando.Status.cdResposta, 101);
    EXPECT_EQ(aguardando.Status.tempoEstimadoConclusao, 30);
    EXPECT_EQ(aguardando.RetEventos.Count(), 0);

    // ---- consult, processed ----
    Componente consulta;
    ASSERT_TRUE(consulta.q.Consultar(protocolo));
    pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 3);
    // The fake has recorded one send and two consults by now. The send was checked above, so
    // mid(1) leaves the consults.
    for (const QJsonObject& p : pedidos.mid(1)) {
        EXPECT_EQ(FakeeSocial::lista(p, "checks"), QStringList()) << p.value("body").toString().toStdString();
        EXPECT_EQ(FakeeSocial::lista(p, "answerChecks"), QStringList());
        EXPECT_EQ(p.value("protocol").toString(), protocolo);
    }
    TRetConsultaLote& r = consulta.q.WebServices().ConsultaLote().RetConsultaLote();
    EXPECT_EQ(r.Status.cdResposta, 201);
    ASSERT_EQ(r.RetEventos.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Events are looked up by id, so the test does not depend on their order in the answer.
        // The null check must stop the test, because the pointer is used right after it.
        TRetEventosCollectionItem* e = r.EventoPorId(ids[i]);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Recepcao.Protocolo, protocolo);
        // Position 1 is the event scripted as refused: it has occurrences and no receipt number.
        // Its description is read with the entities decoded, whereas the XML given to the callback
        // keeps them escaped.
        if (i == 1) {
            EXPECT_EQ(e->Processamento.cdResposta, 401);
            EXPECT_EQ(e->Recibo.nrRecibo, "");
            ASSERT_EQ(e->Processamento.Ocorrencias.Count(), 2);
            EXPECT_EQ(e->Processamento.Ocorrencias.Items(0).Codigo, 1234);
            EXPECT_EQ(e->Processamento.Ocorrencias.Items(0).Descricao, "Campo inválido: <cpfTrab>");
            EXPECT_EQ(e->Processamento.Ocorrencias.Items(1).Tipo, 2);
        } else {
            EXPECT_EQ(e->Processamento.cdResposta, 201);
            EXPECT_EQ(e->Processamento.Ocorrencias.Count(), 0);
            // The number is the position plus one, padded to 19 digits: i = 0 gives
            // 1.2.0000000000000000001 and i = 2 gives 1.2.0000000000000000003. The refused event
            // gets no receipt, but its place in the count is left free.
            EXPECT_EQ(e->Recibo.nrRecibo, QStringLiteral("1.2.%1").arg(i + 1, 19, 10, QLatin1Char('0')));
            EXPECT_FALSE(e->Recibo.Hash.isEmpty());
        }
    }
    ASSERT_EQ(r.EventoPorId(ids[0])->tot.Count(), 2);

    ASSERT_EQ(tipos(consulta), (std::vector<TeSocialEventos>{eseEnvioConsulta, eseRetornoConsulta}));
    const QByteArray pedidoConsulta = consulta.transmissoes[0].second;
    EXPECT_EQ(pedidoConsulta, "<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/consulta/"
                              "retornoProcessamento/v1_0_0\"><consultaLoteEventos><protocoloEnvio>" +
                                  protocolo.toUtf8() + "</protocoloEnvio></consultaLoteEventos></eSocial>");
    const QByteArray resultado = consulta.transmissoes[1].second;
    EXPECT_TRUE(pedidos[2].value("body").toString().toUtf8().contains(pedidoConsulta));
    EXPECT_TRUE(resultado.contains("Campo inválido: &lt;cpfTrab&gt;"));  // kept as XML, not decoded

    // The consult's two files under fixed names, and one file per totaliser, its name made safe.
    const QString id0 = ids[0];
    // The whole listing is compared, so an extra file would fail too. The type "../../S5011" must
    // end up as plain S5011 in the name, directly in the documents folder.
    EXPECT_EQ(consulta.arquivosDocs(),
              (QStringList{QStringLiteral("%1-S5001.xml").arg(id0), QStringLiteral("%1-S5011.xml").arg(id0),
                           QStringLiteral("eSocial-ped-sit.xml"), QStringLiteral("eSocial-sit.xml")}));
    EXPECT_EQ(consulta.ler(QStringLiteral("eSocial-ped-sit.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + pedidoConsulta);
    EXPECT_EQ(consulta.ler(QStringLiteral("eSocial-sit.xml")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + resultado);
    EXPECT_TRUE(consulta.ler(QStringLiteral("%1-S5001.xml").arg(id0)).contains("<evtBasesTrab Id="));
    // Taken as a relative path, the raw type would lead two folders above the documents folder, so
    // nothing may have been written there.
    EXPECT_FALSE(QFile::exists(consulta.docs() + QStringLiteral("../../S5011.xml")));
}

TEST(ComponenteeSocial, ARefusedLotIsReadWithItsOccurrences)
{
    FakeeSocial fake(servicetest::roteiro(QJsonArray{resposta(kEnvio, QStringLiteral("lote-recusado"))}));
    Componente c;
    servicetest::preencherS2190(c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim());
    c.q.AssinarEventos();
    // The call itself succeeds; the receipt says the lot was refused.
    ASSERT_TRUE(c.q.Enviar(2));
    // The request itself passes the fake's checks, so the refusal comes from the script and not
    // from a badly built lot.
    EXPECT_EQ(FakeeSocial::lista(fake.pedidos().value(0), "checks"), QStringList());
    TRetEnvioLote& r = c.q.WebServices().EnvioLote().RetEnvioLote();
    EXPECT_EQ(r.Status.cdResposta, 402);
    ASSERT_EQ(r.Status.Ocorrencias.Count(), 2);
    EXPECT_EQ(r.Status.Ocorrencias.Items(0).Codigo, 142);
    EXPECT_EQ(r.Status.Ocorrencias.Items(0).Descricao, "Erro & <tag> no lote");
    // A refused lot has no protocol, so there is nothing to consult afterwards. A caller must test
    // cdResposta or the protocol, not just the result of Enviar.
    EXPECT_EQ(r.DadosRecLote.Protocolo, "");
    EXPECT_EQ(c.q.Status(), stIdle);
    EXPECT_EQ(tipos(c), (std::vector<TeSocialEventos>{eseEnvioLote, eseRetornoLote}));
}

// Every failure of a send ends with its message, the component idle, no
// receipt and no answer file.
TEST(ComponenteeSocial, FailedSends)
{
    // A case gives either mensagem, compared as a whole, or inicio and contem for causes whose
    // wording is not fixed. Those left empty are harmless, because every text starts with and
    // contains an empty one. The field pedidos is the number of requests the fake must have
    // recorded, 0 for the two certificate cases.
    struct Caso {
        const char* nome;
        QJsonObject resposta;
        QString pfx = QStringLiteral("client.p12");
        QString autoridadeCliente = QStringLiteral("ca");
        int timeOut = 60000;
        QString mensagem;        // the whole message, or
        QString inicio = QString();  // its start and
        QString contem = QString();  // a part of it
        int pedidos = 1;
    };
    // The cases fail at different stages: an error status, a good status with an unusable body, no
    // answer in time, a lost connection, and a certificate that stops the call before a request is
    // recorded. A SOAP fault must name the status 500 just as a plain HTTP error does.
    const Caso casos[] = {
        {"SOAP fault", resposta(kEnvio, QStringLiteral("fault")), QStringLiteral("client.p12"), QStringLiteral("ca"),
         60000, QString(), kErroEnvio, QStringLiteral("500")},
        {"HTTP 500", QJsonObject{{"service", kEnvio}, {"status", 500}, {"body", "erro interno"}},
         QStringLiteral("client.p12"), QStringLiteral("ca"), 60000, QString(), kErroEnvio, QStringLiteral("500")},
        {"missing Result", resposta(kEnvio, QStringLiteral("sem-result")), QStringLiteral("client.p12"),
         QStringLiteral("ca"), 60000,
         kErroEnvio + QStringLiteral("A resposta do serviço não contém o elemento EnviarLoteEventosResult.")},
        {"not XML", QJsonObject{{"service", kEnvio}, {"status", 200}, {"body", "<html>Manutenção"}},
         QStringLiteral("client.p12"), QStringLiteral("ca"), 60000,
         kErroEnvio + QStringLiteral("A resposta do serviço não é um documento XML válido.")},
        {"time-out", QJsonObject{{"service", kEnvio}, {"kind", "lote-aceito"}, {"delay", 4.0}},
         QStringLiteral("client.p12"), QStringLiteral("ca"), 1000, QString(), kErroEnvio},
        {"connection dropped", QJsonObject{{"service", kEnvio}, {"drop", true}}, QStringLiteral("client.p12"),
         QStringLiteral("ca"), 60000, QString(), kErroEnvio},
        {"client certificate of an unknown authority", resposta(kEnvio, QStringLiteral("lote-aceito")),
         QStringLiteral("client.p12"), QStringLiteral("other-ca"), 60000, QString(), kErroEnvio, QString(), 0},
        {"expired certificate", resposta(kEnvio, QStringLiteral("lote-aceito")), QStringLiteral("expired.p12"),
         QStringLiteral("ca"), 60000, QString(),
         kErroEnvio + QStringLiteral("Data de Validade do Certificado já expirou: "), QString(), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FakeeSocial::Opcoes o;
        o.respostas = QJsonArray{c.resposta};
        o.autoridadeCliente = c.autoridadeCliente;
        // Every case gets its own fake with a single answer, so the request count at the end
        // belongs to that case alone.
        FakeeSocial fake(o);
        Componente comp;
        servicetest::preencherS2190(comp.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim());
        comp.q.AssinarEventos();
        // The certificate is changed only after signing. The events are thus signed with the one
        // the component started with, and an expired certificate is met by Enviar, which is the
        // call under test.
        comp.q.Configuracoes().Certificados().SetArquivoPFX(dfetest::pki().file(c.pfx));
        comp.q.Configuracoes().WebServices().SetTimeOut(c.timeOut);
        Status status(comp.q);

        const QString msg = mensagemDe([&] { comp.q.Enviar(2); });
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(msg, c.mensagem);
        }
        EXPECT_TRUE(msg.startsWith(c.inicio)) << msg.toStdString();
        EXPECT_TRUE(msg.contains(c.contem)) << msg.toStdString();
        // The time-out, the dropped connection and the unknown authority give only the start of
        // the message, so this length check is what proves that some cause follows it.
        EXPECT_GT(msg.size(), kErroEnvio.size()) << "the cause is named";
        EXPECT_EQ(comp.q.Status(), stIdle);
        EXPECT_EQ(status.lista, (std::vector<TStatusQzeSocial>{stEnvLoteEventos, stIdle}));
        // The request is announced before the connection is made, so this entry appears even in
        // the cases where the fake records no request. It is no proof that the lot was delivered.
        EXPECT_EQ(tipos(comp), std::vector<TeSocialEventos>{eseEnvioLote});
        // A code of 0 here shows that no answer was read into the receipt.
        EXPECT_EQ(comp.q.WebServices().EnvioLote().RetEnvioLote().Status.cdResposta, 0);
        // The lot was saved before the send; no answer file.
        const QStringList arquivos = comp.arquivosDocs();
        EXPECT_EQ(arquivos.size(), 1) << arquivos.join(u' ').toStdString();
        EXPECT_TRUE(arquivos.value(0).endsWith(QStringLiteral("-env-lot.xml")));
        EXPECT_EQ(fake.pedidos().size(), c.pedidos);
    }
}

TEST(ComponenteeSocial, FailedConsults)
{
    const QString protocolo = QStringLiteral("1.2.201808.0000000000012345678");
    // An empty mensagem means that the wording is not fixed, and only the leading line break and
    // the status 500 are checked. Unlike a send, a failed consult puts no service text before the
    // cause, just the line break. The last case has markup in the protocol, which is written into
    // the request's protocoloEnvio element and would change its structure, so it must be refused
    // before any request and its message has no line break in front.
    struct Caso {
        const char* nome;
        QJsonObject resposta;
        QString protocolo;
        QString mensagem;
        int pedidos;
    } casos[] = {
        {"SOAP fault", resposta(kConsulta, QStringLiteral("fault")), protocolo, QString(), 1},
        {"missing Result", resposta(kConsulta, QStringLiteral("sem-result")), protocolo,
         QStringLiteral("\r\nA resposta do serviço não contém o elemento ConsultarLoteEventosResult."), 1},
        {"protocol out of format", resposta(kConsulta, QStringLiteral("aguardando")),
         QStringLiteral("1.2.0</protocoloEnvio><x>"),
         QStringLiteral("Número de protocolo inválido: \"1.2.0</protocoloEnvio><x>\""), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FakeeSocial fake(servicetest::roteiro(QJsonArray{c.resposta}));
        Componente comp;
        const QString msg = mensagemDe([&] { comp.q.Consultar(c.protocolo); });
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(msg.startsWith(QStringLiteral("\r\n")) && msg.contains(QStringLiteral("500")))
                << msg.toStdString();
        } else {
            EXPECT_EQ(msg, c.mensagem);
        }
        EXPECT_EQ(comp.q.Status(), stIdle);
        EXPECT_EQ(comp.q.WebServices().ConsultaLote().RetConsultaLote().Status.cdResposta, 0);
        EXPECT_FALSE(QFile::exists(comp.docs() + QStringLiteral("eSocial-sit.xml")));
        EXPECT_EQ(fake.pedidos().size(), c.pedidos);
        // When a request went out, it was correct and announced, and no answer followed. For the
        // malformed protocol not even the callback may run, so the format has to be checked before
        // the request is announced.
        if (c.pedidos) {
            EXPECT_EQ(FakeeSocial::lista(fake.pedidos()[0], "checks"), QStringList());
            EXPECT_EQ(tipos(comp), std::vector<TeSocialEventos>{eseEnvioConsulta});
        } else {
            EXPECT_TRUE(comp.transmissoes.empty());
        }
    }
}

TEST(ComponenteeSocial, AFailingCallbackStopsTheCall)
{
    FakeeSocial fake(servicetest::roteiro(QJsonArray{QJsonObject{{"service", kEnvio}, {"kind", "lote-aceito"}, {"times", 0}}}));
    // The same failure is raised at the two points where Enviar calls back, before the lot is sent
    // and after its answer arrives, because the outcomes differ.
    for (TeSocialEventos falhaEm : {eseEnvioLote, eseRetornoLote}) {
        SCOPED_TRACE(static_cast<int>(falhaEm));
        // Both passes share one fake, so requests are counted from this value. It is 0 both times,
        // since the first pass must send nothing.
        const int antes = static_cast<int>(fake.pedidos().size());
        Componente c;
        servicetest::preencherS2190(c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim());
        c.q.AssinarEventos();
        // Throws for one type only, so in the second pass the lot's own callback returns normally
        // and the send goes on.
        c.q.OnTransmissaoEventos = [falhaEm](const QByteArray&, TeSocialEventos tipo) {
            if (tipo == falhaEm)
                throw dfe::EQzDFeException(QStringLiteral("gravação falhou"));
        };
        const QString msg = mensagemDe([&] { c.q.Enviar(2); });
        EXPECT_EQ(c.q.Status(), stIdle);
        if (falhaEm == eseEnvioLote) {
            EXPECT_EQ(msg, "gravação falhou");  // unchanged, and nothing sent
            EXPECT_EQ(fake.pedidos().size(), antes);
        } else {
            // Here the fake has already received the lot, yet the message has the same start as a
            // failed connection. That start alone does not tell a caller that the lot was not
            // delivered, and sending again could repeat it.
            EXPECT_EQ(msg, kErroEnvio + QStringLiteral("gravação falhou"));
            EXPECT_EQ(fake.pedidos().size(), antes + 1);
            EXPECT_EQ(c.arquivosDocs().filter(QStringLiteral("-rec.xml")).size(), 0);
        }
    }
}

TEST(ComponenteeSocial, ALotOfFiftyEvents)
{
    FakeeSocial fake(servicetest::roteiro(QJsonArray{resposta(kEnvio, QStringLiteral("lote-aceito"))}));
    Componente c;
    c.q.Configuracoes().Geral().Salvar = false;
    // Each event gets its own 11-digit number, from 10000000000 to 10000000049. The base is too
    // large for 32 bits, hence the 64-bit literal.
    for (int i = 0; i < 50; ++i)
        servicetest::preencherS2190(c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim(),
                                    QStringLiteral("%1").arg(10000000000LL + i, 11, 10, QLatin1Char('0')));
    c.q.AssinarEventos();
    ASSERT_TRUE(c.q.Enviar(2));
    const QJsonObject pedido = fake.pedidos().value(0);
    EXPECT_EQ(FakeeSocial::lista(pedido, "checks"), QStringList());
    const QStringList ids = FakeeSocial::lista(pedido, "eventIds");
    EXPECT_EQ(ids.size(), 50);
    // A set drops duplicates, so a size of 50 means that events created in quick succession still
    // got distinct ids.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 50);
    EXPECT_EQ(c.q.WebServices().EnvioLote().RetEnvioLote().Status.cdResposta, 201);
    EXPECT_EQ(c.arquivosDocs(), QStringList()) << "Salvar off: no files";
}

TEST(ComponenteeSocial, AnEmptyLotNeverReachesTheNetwork)
{
    FakeeSocial fake(servicetest::roteiro(QJsonArray{resposta(kEnvio, QStringLiteral("lote-aceito"))}));
    // The setting must not change where the call stops or how the message starts. Signing with no
    // events is accepted, and Enviar then fails in validation, before the callback, the lot file
    // and the connection, so all three stay untouched.
    for (bool exibirErroSchema : {true, false}) {
        SCOPED_TRACE(exibirErroSchema);
        Componente c;
        c.q.Configuracoes().Geral().ExibirErroSchema = exibirErroSchema;
        c.q.AssinarEventos();
        const QString msg = mensagemDe([&] { c.q.Enviar(2); });
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Houve erro na validação do Lote: "))) << msg.toStdString();
        EXPECT_EQ(c.q.Status(), stIdle);
        EXPECT_TRUE(c.transmissoes.empty());
        EXPECT_EQ(c.arquivosDocs(), QStringList());
    }
    EXPECT_EQ(fake.pedidos().size(), 0);
}

TEST(ComponenteeSocial, EndpointsFromTheBuiltInTableOrTheFile)
{
    struct Caso {
        dfe::TpcnTipoAmbiente ambiente;
        TLayOut layout;
        const char* url;
    } casos[] = {
        {dfe::taHomologacao, LayEnvioLoteEventos,
         "https://webservices.producaorestrita.esocial.gov.br/servicos/empregador/enviarloteeventos/"
         "WsEnviarLoteEventos.svc"},
        {dfe::taHomologacao, LayConsultaLoteEventos,
         "https://webservices.producaorestrita.esocial.gov.br/servicos/empregador/consultarloteeventos/"
         "WsConsultarLoteEventos.svc"},
        {dfe::taProducao, LayEnvioLoteEventos,
         "https://webservices.envio.esocial.gov.br/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc"},
        {dfe::taProducao, LayConsultaLoteEventos,
         "https://webservices.consulta.esocial.gov.br/servicos/empregador/consultarloteeventos/"
         "WsConsultarLoteEventos.svc"},
    };
    // This loop has to run before the fake is created, since the fake brings a file that takes the
    // place of the built-in table. The version starts at 0 for each case, so 2.0402 can only come
    // from the call.
    for (const Caso& c : casos) {
        Componente comp;
        comp.q.Configuracoes().WebServices().Ambiente = c.ambiente;
        double versao = 0;
        QString url;
        comp.q.LerServicoDeParams(c.layout, versao, url);
        EXPECT_EQ(url, c.url);
        EXPECT_DOUBLE_EQ(versao, 2.0402);
    }

    // The file replaces the table: a section it lacks has no endpoint.
    FakeeSocial::Opcoes o;
    // The file gets just this section, which serves taHomologacao. Production then finds no
    // endpoint, and there is no fallback to the built-in production address.
    o.secao = QStringLiteral("eSocial_H");
    FakeeSocial fake(o);
    Componente comp;
    comp.q.Configuracoes().WebServices().Ambiente = dfe::taProducao;
    double versao = 0;
    QString url;
    comp.q.LerServicoDeParams(LayEnvioLoteEventos, versao, url);
    EXPECT_EQ(url, "");
    // A missing endpoint ends the consult with a message naming the class that needed it, and the
    // component still returns to idle.
    EXPECT_EQ(mensagemDe([&] { comp.q.Consultar(QStringLiteral("1.2.0000000000000000001")); }),
              "URL não definida para: TConsultaLote");
    EXPECT_EQ(comp.q.Status(), stIdle);
    // Only the environment changes on the same component, and the next lookup finds the fake's
    // address, so the endpoint must be resolved from the current settings on each call and not
    // kept from the first.
    comp.q.Configuracoes().WebServices().Ambiente = dfe::taHomologacao;
    comp.q.LerServicoDeParams(LayEnvioLoteEventos, versao, url);
    EXPECT_EQ(url, fake.servidor().url(servicetest::caminhoEnvio()));
}

TEST(ComponenteeSocial, SettingsReachTheSigningObject)
{
    Componente c;
    EXPECT_EQ(c.q.SSL().SSLDgst, dfe::dgstSHA256);
    EXPECT_EQ(c.q.GetNameSpaceURI(), " http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0");
    // The time-out is set through the configuration and read back from the SSL object, so the
    // setter must pass it on at once, without a call to a service.
    c.q.Configuracoes().WebServices().SetTimeOut(1234);
    EXPECT_EQ(c.q.SSL().TimeOut, 1234);
    EXPECT_EQ(c.q.Configuracoes().WebServices().ResourceName, "QzeSocialServicos");
}

TEST(ComponenteeSocial, SigningSavesTheEventsOnlyWhenAsked)
{
    // Signing must produce the XML in both passes, and only the copies on disk depend on Salvar.
    // Gerados follows the saved files, not the signed events: with Salvar off it stays empty
    // although the event is signed.
    for (bool salvar : {true, false}) {
        SCOPED_TRACE(salvar);
        Componente c;
        c.q.Configuracoes().Geral().Salvar = salvar;
        servicetest::preencherS2190(c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim());
        c.q.AssinarEventos();
        EXPECT_FALSE(c.q.NaoPeriodicos().S2190.Items(0).Evento().XML().isEmpty());
        const QString mes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
        // A folder that does not exist gives an empty listing, so 0 holds whether or not the month
        // folder was created.
        EXPECT_EQ(QDir(c.docs() + mes + QStringLiteral("/eSocial")).entryList(QDir::Files).size(), salvar ? 1 : 0);
        EXPECT_EQ(c.q.Eventos().Gerados().Count(), salvar ? 1 : 0);
    }
}
