// The lot of events: order, inscriptions, declarations, Ids and the schema
// check; and the fake services' own checks, which must refuse what the
// government would refuse.
#include "ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "dfe/ssl/DFeException.h"
#include "esocial/events/base/EQzeSocialException.h"
#include "esocial/service/NameSpaceseSocial.h"
#include "support/QtPrint.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace esocial;
using servicetest::Componente;
using servicetest::FakeeSocial;

namespace {

// Tests the building of a lot, from signed events to the text that is sent, and the fake service
// that receives it. Four of the tests sign the same four events and let GerarXML put them in a
// lot; the others load events from text or send lots with different inscriptions. The last test
// starts from a valid lot, makes one change at a time and expects an error for each changed
// request. Signing comes before the lot is built, since the lot carries the signed text unchanged.
QString schemaLote() { return testsupport::officialSchemasFolder() + QStringLiteral("/EnvioLoteEventos-v1_1_1.xsd"); }

// The Ids of the evento elements, in order.
QStringList idsDoLote(const QByteArray& lote)
{
    QStringList r;
    // Matches the wrapper in the lot only; the Id of the event inside it sits on another element,
    // so each event counts once.
    static const QRegularExpression re(QStringLiteral("<evento Id=\"([^\"]*)\">"));
    for (auto it = re.globalMatch(QString::fromUtf8(lote)); it.hasNext();)
        r.append(it.next().captured(1));
    return r;
}

// A signed event of each of three kinds, added out of their container order.
void tresEventos(Componente& c)
{
    // Added as S3000, S2190, S1000, S2190 and expected in the lot as S1000, S2190, S2190, S3000.
    servicetest::preencherS3000(c.q.NaoPeriodicos().S3000.Add().EvtExclusao());
    servicetest::preencherS2190(c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim());
    servicetest::preencherS1000(c.q.Eventos().Iniciais().S1000.Add().evtInfoEmpregador());
    servicetest::preencherS2190(c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim(), QStringLiteral("98765432100"));
    c.q.Configuracoes().Geral().Salvar = false;
    // One call signs the four events, so callers can take their XML and Id at once.
    c.q.AssinarEventos();
}

}  // namespace

TEST(LoteEventos, EventsComeInContainerOrderAndTheLotValidates)
{
    Componente c;
    tresEventos(c);
    TLoteEventos lote(c.q);
    // All 14 digits are given; the lot has to write the first 8, 11222333, for the employer and
    // all 14 for the transmitter.
    lote.IdeEmpregador.NrInsc = QStringLiteral("11222333000181");
    lote.IdeTransmissor.NrInsc = QStringLiteral("11222333000181");
    lote.GerarXML(2);

    const QStringList esperado{c.q.Eventos().Iniciais().S1000.Items(0).Evento().Id,
                               c.q.NaoPeriodicos().S2190.Items(0).Evento().Id,
                               c.q.NaoPeriodicos().S2190.Items(1).Evento().Id,
                               c.q.NaoPeriodicos().S3000.Items(0).Evento().Id};
    EXPECT_EQ(idsDoLote(lote.XML), esperado);
    // An assertion, because the loop reads Items up to index 3.
    ASSERT_EQ(lote.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lote.Items(i).IDEvento(), esperado[i]);
    EXPECT_TRUE(lote.XML.startsWith("<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1\">"
                                    "<envioLoteEventos grupo=\"2\"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333"
                                    "</nrInsc></ideEmpregador><ideTransmissor><tpInsc>1</tpInsc><nrInsc>"
                                    "11222333000181</nrInsc></ideTransmissor><eventos><evento Id=\""));
    // A declaration may stand only at the start of a document, so one left on an inner event would
    // make the lot malformed.
    EXPECT_FALSE(lote.XML.contains("<?xml"));
    EXPECT_FALSE(lote.XML.contains('\n'));
    // Each event goes in byte for byte.
    EXPECT_TRUE(lote.XML.contains(c.q.NaoPeriodicos().S3000.Items(0).Evento().XML()));
    EXPECT_EQ(servicetest::validarComXmllint(lote.XML, schemaLote()), "");

    // Built again: the same items, no duplicates.
    lote.GerarXML(2);
    EXPECT_EQ(lote.Count(), 4);
    EXPECT_EQ(idsDoLote(lote.XML), esperado);
}

// Signed events given to go again go in exactly as they are; two events with
// one Id never go out together.
TEST(LoteEventos, SignedEventsGoAgainAsTheyAreAndTwoWithOneIdAreRefused)
{
    Componente c;
    tresEventos(c);
    const QByteArray primeiro = c.q.Eventos().Iniciais().S1000.Items(0).Evento().XML();
    const QByteArray segundo = c.q.NaoPeriodicos().S2190.Items(0).Evento().XML();
    TLoteEventos lote(c.q);
    lote.IdeEmpregador.NrInsc = QStringLiteral("11222333000181");
    lote.IdeTransmissor.NrInsc = QStringLiteral("11222333000181");
    // The given list takes the place of the component's events: the lot has 2 items, though the
    // component holds 4 signed events.
    lote.DefinirEventosAssinados({primeiro, segundo});
    lote.GerarXML(2);
    EXPECT_EQ(lote.Count(), 2);
    // The declaration is taken off before comparing, as the lot holds its events without one.
    EXPECT_TRUE(lote.XML.contains(SemDeclaracaoXml(primeiro)));
    EXPECT_TRUE(lote.XML.contains(SemDeclaracaoXml(segundo)));

    lote.DefinirEventosAssinados({primeiro, segundo, primeiro});
    try {
        lote.GerarXML(2);
        ADD_FAILURE() << "two events with one Id accepted";
    } catch (const EQzeSocialException& e) {
        // The message has to name the repeated Id, here that of S1000, which stands first and
        // third in the list.
        EXPECT_EQ(e.Message(), QStringLiteral("O lote tem dois eventos com o mesmo Id: ") +
                                   c.q.Eventos().Iniciais().S1000.Items(0).Evento().Id);
    }
}

TEST(LoteEventos, InscriptionsOfEmployerAndTransmitter)
{
    // Employer: 14 digits are written as type 1 and cut to 8; 11 digits stay whole as type 2 only
    // with tePessoaFisica, otherwise 12345678909 becomes type 1 with 12345678. Transmitter: the
    // length decides, 14 digits giving type 1 and 11 giving type 2, both uncut.
    struct Caso {
        const char* empregador;
        TEmpregador tipo;
        const char* transmissor;
        const char* ideEmpregador;
        const char* ideTransmissor;
    } casos[] = {
        {"11222333000181", tePessoaJuridica, "11222333000181", "<tpInsc>1</tpInsc><nrInsc>11222333</nrInsc>",
         "<tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc>"},
        {"12345678909", tePessoaJuridica, "12345678909", "<tpInsc>1</tpInsc><nrInsc>12345678</nrInsc>",
         "<tpInsc>2</tpInsc><nrInsc>12345678909</nrInsc>"},
        {"12345678909", tePessoaFisica, "11222333000181", "<tpInsc>2</tpInsc><nrInsc>12345678909</nrInsc>",
         "<tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc>"},
        {"11222333000181", tePessoaFisica, "11222333000181", "<tpInsc>1</tpInsc><nrInsc>11222333</nrInsc>",
         "<tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc>"},
    };
    // One scripted reply, with times 0, has to serve the four sends of the loop.
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{QJsonObject{{"service", "envio"}, {"kind", "lote-aceito"}, {"times", 0}}}));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.empregador);
        Componente c;
        servicetest::preencherS2190(c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim());
        c.q.AssinarEventos();
        // Set after signing: the inscriptions of the lot have to come from the settings as they
        // stand when Enviar runs.
        c.q.Configuracoes().Geral().IdEmpregador = QString::fromLatin1(k.empregador);
        c.q.Configuracoes().Geral().TipoEmpregador = k.tipo;
        c.q.Configuracoes().Geral().IdTransmissor = QString::fromLatin1(k.transmissor);
        c.q.Enviar(2);
        const QByteArray lote = c.q.WebServices().EnvioLote().Lote.XML;
        // The closing tag is part of the comparison, so a further element inside would fail.
        EXPECT_TRUE(lote.contains(QByteArray("<ideEmpregador>") + k.ideEmpregador + "</ideEmpregador>"))
            << lote.left(400).toStdString();
        EXPECT_TRUE(lote.contains(QByteArray("<ideTransmissor>") + k.ideTransmissor + "</ideTransmissor>"));
    }
}

TEST(LoteEventos, TheDeclarationAtTheHeadOfAnEventIsRemovedWhateverItsForm)
{
    const QByteArray evento = "<eSocial xmlns=\"urn:e\"><evtX Id=\"ID1112223330000002018080110111200007\"/></eSocial>";
    // Double and single quotes, with and without encoding or standalone, and one form with a byte
    // order mark before the declaration and a line break after it. Each has to leave the bare
    // event.
    const QByteArray formas[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<?xml version='1.0' encoding='utf-8'?>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>",
        "<?xml version=\"1.0\"?>",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n",
        "",
    };
    for (const QByteArray& d : formas) {
        SCOPED_TRACE(d.toStdString());
        EXPECT_EQ(SemDeclaracaoXml(d + evento), evento);
    }
    // Only at the head: a text inside the document is left alone.
    const QByteArray dentro = "<a><![CDATA[<?xml x?>]]></a>";
    EXPECT_EQ(SemDeclaracaoXml(dentro), dentro);

    Componente c;
    TLoteEventos lote(c.q);
    // Two events in one text. The first loses its declaration, and the line break and space
    // between them must not end up in the second.
    EXPECT_TRUE(lote.LoadFromString("<?xml version='1.0' encoding='UTF-8'?>" + evento + "\r\n " + evento));
    EXPECT_EQ(lote.Count(), 2);
    EXPECT_EQ(lote.Items(1).XML, evento);
    EXPECT_EQ(lote.Items(0).IDEvento(), "ID1112223330000002018080110111200007");
    // A text without "</eSocial>" adds nothing; the answer tells whether the list holds any.
    EXPECT_TRUE(lote.LoadFromString("<eSocial>sem fim"));
    EXPECT_EQ(lote.Count(), 2);
    TLoteEventos vazio(c.q);
    EXPECT_FALSE(vazio.LoadFromString("<eSocial>sem fim"));
    TItemLoteEventos semId;
    // The Id is looked up in the event's text; without one the result is empty and nothing is
    // thrown.
    semId.XML = "<eSocial><evtX/></eSocial>";
    EXPECT_EQ(semId.IDEvento(), "");
}

TEST(LoteEventos, AnInvalidLotIsRefusedWhenSchemaErrorsAreShown)
{
    Componente c;
    tresEventos(c);
    TLoteEventos lote(c.q);
    lote.IdeEmpregador.NrInsc = QStringLiteral("1122");  // too short for the schema
    lote.IdeTransmissor.NrInsc = QStringLiteral("11222333000181");
    try {
        // ExibirErroSchema has not been touched yet; as Componente leaves it, a schema error
        // throws.
        lote.GerarXML(2);
        ADD_FAILURE() << "accepted";
    } catch (const EQzeSocialException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Houve erro na validação do Lote: "))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("nrInsc"))) << e.what();
    }
    // Not shown: the lot is kept for the send.
    c.q.Configuracoes().Geral().ExibirErroSchema = false;
    EXPECT_NO_THROW(lote.GerarXML(2));
    EXPECT_EQ(lote.Count(), 4);

    // A missing schema is always an error.
    c.q.Configuracoes().Arquivos().SetPathSchemas(c.FDocs.path());
    try {
        lote.GerarXML(2);
        ADD_FAILURE() << "no schema, no failure";
    } catch (const dfe::EQzDFeException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Arquivo \r\n"))) << e.what();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("\r\nNão encontrado"))) << e.what();
    }
}

// The fake services refuse what the government refuses: these requests are
// posted by hand, each with one fault.
TEST(FakeeSocialChecks, RequestsWithAFaultAreRefused)
{
    Componente c;
    tresEventos(c);
    TLoteEventos lote(c.q);
    lote.IdeEmpregador.NrInsc = QStringLiteral("11222333000181");
    lote.IdeTransmissor.NrInsc = QStringLiteral("11222333000181");
    lote.GerarXML(2);
    const QByteArray bom = lote.XML;
    // Has to be the exact bytes found in the lot, as the replacements below search for them.
    const QByteArray s2190 = c.q.NaoPeriodicos().S2190.Items(0).Evento().XML();
    const QString idS3000 = c.q.NaoPeriodicos().S3000.Items(0).Evento().Id;

    const auto envelope = [](const QString& ns, const QByteArray& corpo, const QByteArray& parametro = "loteEventos") {
        return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:v1=\"" + ns.toUtf8() +
               "\"><soap:Body><v1:EnviarLoteEventos><v1:" + parametro + ">" + corpo + "</v1:" + parametro +
               "></v1:EnviarLoteEventos></soap:Body></soap:Envelope>";
    };
    QByteArray adulterado = bom;
    // One digit of the CPF changes after signing, so the digest no longer fits while the XML stays
    // well formed.
    adulterado.replace(s2190, QByteArray(s2190).replace("<cpfTrab>12345678909<", "<cpfTrab>12345678900<"));
    QByteArray idTrocado = bom;
    // Only the wrapper's Id changes. It lies outside the signed event, so the signature still
    // holds and the two Ids disagree.
    idTrocado.replace(("<evento Id=\"" + idS3000 + "\">").toUtf8(), "<evento Id=\"ID1112223330000002018080110111299999\">");

    struct Caso {
        const char* nome;
        QByteArray corpo;
        QString action;
        // Null for the sound request; otherwise a text that has to occur among the service's
        // findings.
        const char* problema;
    } casos[] = {
        {"sound request", envelope(ns::ServicoEnvio(), bom), ns::ActionEnvio(), nullptr},
        {"body in the lot's namespace", envelope(ns::Lote(), bom), ns::ActionEnvio(), "envelope: "},
        {"wrong parameter element", envelope(ns::ServicoEnvio(), bom, "consulta"), ns::ActionEnvio(), "envelope: "},
        {"wrong SOAPAction", envelope(ns::ServicoEnvio(), bom), ns::ActionConsulta(), "SOAPAction"},
        {"event changed after signing", envelope(ns::ServicoEnvio(), adulterado), ns::ActionEnvio(),
         "assinatura não confere"},
        {"evento Id not the event's", envelope(ns::ServicoEnvio(), idTrocado), ns::ActionEnvio(), "Id interno"},
        {"event without signature",
         envelope(ns::ServicoEnvio(), QByteArray(bom).replace(s2190, s2190.left(s2190.indexOf("<Signature")) +
                                                                         "</eSocial>")),
         ns::ActionEnvio(), "Signature"},
    };
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{QJsonObject{{"service", "envio"}, {"kind", "lote-aceito"}, {"times", 0}}}));
    const QString url = fake.servidor().url(servicetest::caminhoEnvio());
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QByteArray resposta;
        QString erro;
        // A refused request comes back as an exception; it is caught so that its text can be
        // compared and the loop goes on.
        try {
            resposta = c.q.SSL().Enviar(k.corpo, url, k.action, QStringLiteral("text/xml; charset=utf-8"));
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        // One request is expected for each case, so n follows the table. If one never arrived,
        // value gives an empty object instead of reading past the end.
        const QJsonObject pedido = fake.pedidos().value(n++);
        const QString checks = FakeeSocial::lista(pedido, "checks").join(QStringLiteral(" | "));
        if (!k.problema) {
            EXPECT_EQ(checks, "");
            EXPECT_TRUE(resposta.contains("<cdResposta>201</cdResposta>"));
        } else {
            // Searched for as a part, since one fault may bring several findings, joined here into
            // one text.
            EXPECT_TRUE(checks.contains(QString::fromUtf8(k.problema))) << checks.toStdString();
            EXPECT_TRUE(erro.contains(QStringLiteral("500"))) << erro.toStdString();
        }
    }
}
