// The readers of the government's answers (lot receipt, processing result),
// the extraction of the answer from the SOAP body, and the protocol format.
// Every canned answer is first checked against its official schema, so the
// readers are tested on what the government really sends.
#include "ServicoTeste.h"
#include "esocial/service/retorno/DocumentoResposta.h"
#include "esocial/service/retorno/RetConsultaLote.h"
#include "esocial/service/retorno/RetEnvioLote.h"
#include "esocial/service/totalizadores/S5011.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "platform/Settings.h"
#include "dfe/ssl/DFeException.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace esocial;

namespace {

// The lot receipt, the lot's processing result and the answer of a single event each have their
// own namespace and version, so a new version of one leaves the other two alone.
const QString kNsRecibo = QStringLiteral("http://www.esocial.gov.br/schema/lote/eventos/envio/retornoEnvio/v1_1_0");
const QString kNsResultado =
    QStringLiteral("http://www.esocial.gov.br/schema/lote/eventos/envio/retornoProcessamento/v1_3_0");
const QString kNsEvento = QStringLiteral("http://www.esocial.gov.br/schema/evt/retornoEvento/v1_1_2");

// Path of an official schema by its file name, for the check that the tests run on an answer
// before reading it.
QString schema(const char* nome) { return testsupport::officialSchemasFolder() + u'/' + QLatin1String(nome); }

// The lot's employer is 11222333 while the events' answers carry 99888777, so a test can tell
// which of the two groups a value was read from.
const char kIde[] = "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>"
                    "<ideTransmissor><tpInsc>2</tpInsc><nrInsc>12345678909</nrInsc></ideTransmissor>";
// The time has thousandths and no offset. The tests expect 10:11:12 from it, so the reader drops
// the fraction.
const char kRecepcao[] = "<dadosRecepcaoLote><dhRecepcao>2018-08-01T10:11:12.347</dhRecepcao>"
                         "<versaoAplicativoRecepcao>1.1.0</versaoAplicativoRecepcao>"
                         "<protocoloEnvio>1.2.201808.0000000000012345678</protocoloEnvio></dadosRecepcaoLote>";

// Wraps the given content as a lot receipt. The content goes in as it is, so the caller writes
// well-formed XML with its special characters already escaped.
QByteArray recibo(const QString& corpo)
{
    return (QStringLiteral("<eSocial xmlns=\"") + kNsRecibo + QStringLiteral("\"><retornoEnvioLoteEventos>") + corpo +
            QStringLiteral("</retornoEnvioLoteEventos></eSocial>"))
        .toUtf8();
}

// The same for a processing result, under that answer's own namespace and root element.
QByteArray resultado(const QString& corpo)
{
    return (QStringLiteral("<eSocial xmlns=\"") + kNsResultado +
            QStringLiteral("\"><retornoProcessamentoLoteEventos>") + corpo +
            QStringLiteral("</retornoProcessamentoLoteEventos></eSocial>"))
        .toUtf8();
}

// The answer of one event as it sits in the lot: an outer retornoEvento in the lot's namespace,
// then a complete eSocial document in the event's namespace with another retornoEvento inside. The
// inner Id is the event's with an R added, so it can't be used to find the event. The last two
// arguments are raw XML, and an empty reciboXml means an answer without a receipt.
QString retornoEvento(const QString& id, const QString& processamento, const QString& reciboXml)
{
    return QStringLiteral("<retornoEvento><eSocial xmlns=\"") + kNsEvento + QStringLiteral("\"><retornoEvento Id=\"") +
           id +
           QStringLiteral("R\"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>99888777</nrInsc></ideEmpregador>"
                          "<recepcao><tpAmb>2</tpAmb><dhRecepcao>2018-08-01T10:11:12.347</dhRecepcao>"
                          "<versaoAppRecepcao>1.1.0</versaoAppRecepcao>"
                          "<protocoloEnvioLote>1.2.201808.0000000000012345678</protocoloEnvioLote></recepcao>") +
           processamento + reciboXml + QStringLiteral("</retornoEvento></eSocial></retornoEvento>");
}

// This time has both a fraction and an offset, and the tests expect 10:12:00 from it: the clock
// time as written, not converted to another zone.
const char kAceito[] =
    "<processamento><cdResposta>201</cdResposta><descResposta>Sucesso.</descResposta>"
    "<versaoAppProcessamento>1.1.0</versaoAppProcessamento>"
    "<dhProcessamento>2018-08-01T10:12:00.1-03:00</dhProcessamento></processamento>";
const char kReciboAceito[] = "<recibo><nrRecibo>1.2.0000000000012345678</nrRecibo><hash>q1w2e3==</hash></recibo>";
// Carries escaped characters in the description and two occurrences, the second without a
// location, to try the decoding and the missing field.
const char kRecusado[] =
    "<processamento><cdResposta>401</cdResposta><descResposta>Erro &amp; &lt;campo&gt;</descResposta>"
    "<versaoAppProcessamento>1.1.0</versaoAppProcessamento>"
    "<dhProcessamento>2018-08-01T10:12:00</dhProcessamento><ocorrencias>"
    "<ocorrencia><tipo>1</tipo><codigo>1234</codigo><descricao>Primeira</descricao>"
    "<localizacao>/eSocial/evt</localizacao></ocorrencia>"
    "<ocorrencia><tipo>2</tipo><codigo>1235</codigo><descricao>Segunda</descricao></ocorrencia>"
    "</ocorrencias></processamento>";

const QString kId1 = QStringLiteral("ID1112223330000002018080110111200001");
const QString kId2 = QStringLiteral("ID1112223330000002018080110111200002");

// A lot of two events: the first accepted with a receipt, the second refused without one.
// atributos1 is put straight after the first event's Id, so it must start with a space; tot1 goes
// after the first event's answer. With both empty the text is valid against the official schema.
QByteArray processado(const QString& atributos1 = QString(), const QString& tot1 = QString())
{
    return resultado(QString::fromLatin1(kIde) +
                     QStringLiteral("<status><cdResposta>201</cdResposta><descResposta>Lote Processado.</descResposta>"
                                    "</status>") +
                     QString::fromLatin1(kRecepcao) +
                     QStringLiteral("<dadosProcessamentoLote><versaoAplicativoProcessamentoLote>2.0.1"
                                    "</versaoAplicativoProcessamentoLote></dadosProcessamentoLote><retornoEventos>"
                                    "<evento Id=\"") +
                     kId1 + u'"' + atributos1 + u'>' +
                     retornoEvento(kId1, QString::fromLatin1(kAceito), QString::fromLatin1(kReciboAceito)) + tot1 +
                     QStringLiteral("</evento><evento Id=\"") + kId2 + QStringLiteral("\">") +
                     retornoEvento(kId2, QString::fromLatin1(kRecusado), QString()) +
                     QStringLiteral("</evento></retornoEventos>"));
}

// Expected date and time, built from whole seconds, so it equals what the reader gives when it
// drops the fraction.
TDateTime dataHora(int a, int m, int d, int h, int n, int s)
{
    return TDateTime::fromDateAndTime(QDate(a, m, d), QTime(h, n, s));
}

}  // namespace

// ---- lot receipt ----

TEST(RetEnvioLote, ReadsAnAcceptedAndARefusedReceipt)
{
    const QByteArray aceito = recibo(QString::fromLatin1(kIde) +
                                     QStringLiteral("<status><cdResposta>201</cdResposta><descResposta>Lote Recebido "
                                                    "com Sucesso.</descResposta></status>") +
                                     QString::fromLatin1(kRecepcao));
    // If the canned text itself were invalid, the reading would prove nothing, so the test stops
    // here.
    ASSERT_EQ(servicetest::validarComXmllint(aceito, schema("RetornoEnvioLoteEventos-v1_1_0.xsd")), "");
    TRetEnvioLote r;
    // The reader takes its text from Leitor.Arquivo, a decoded string, and LerXml then fills the
    // fields of r.
    r.Leitor.Arquivo = QString::fromUtf8(aceito);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.IdeEmpregador.TpInsc, tiCNPJ);
    EXPECT_EQ(r.IdeEmpregador.NrInsc, "11222333");
    EXPECT_EQ(r.IdeTransmissor.TpInsc, tiCPF);
    EXPECT_EQ(r.IdeTransmissor.NrInsc, "12345678909");
    EXPECT_EQ(r.Status.cdResposta, 201);
    EXPECT_EQ(r.Status.descResposta, "Lote Recebido com Sucesso.");
    EXPECT_EQ(r.Status.Ocorrencias.Count(), 0);
    EXPECT_EQ(r.DadosRecLote.Protocolo, "1.2.201808.0000000000012345678");
    EXPECT_EQ(r.DadosRecLote.versaoAplicRecepcao, "1.1.0");
    // The text says 10:11:12.347 and the seconds are compared without the fraction.
    EXPECT_EQ(r.DadosRecLote.dhRecepcao.value(), dataHora(2018, 8, 1, 10, 11, 12).value());

    // In the receipt, the children of an occurrence come as codigo, descricao, tipo, while in an
    // event's answer tipo comes first. The reader must go by the names and not by the position.
    const QByteArray recusado = recibo(QString::fromLatin1(kIde) +
                                       QStringLiteral("<status><cdResposta>402</cdResposta><descResposta>Erro"
                                                      "</descResposta><ocorrencias>"
                                                      "<ocorrencia><codigo>142</codigo><descricao>A &amp; &lt;b&gt;"
                                                      "</descricao><tipo>1</tipo><localizacao>/eSocial/x"
                                                      "</localizacao></ocorrencia>"
                                                      "<ocorrencia><codigo>143</codigo><descricao>Segunda"
                                                      "</descricao><tipo>2</tipo></ocorrencia>"
                                                      "<ocorrencia><codigo>144</codigo><descricao>Terceira"
                                                      "</descricao><tipo>2</tipo></ocorrencia>"
                                                      "</ocorrencias></status>"));
    ASSERT_EQ(servicetest::validarComXmllint(recusado, schema("RetornoEnvioLoteEventos-v1_1_0.xsd")), "");
    TRetEnvioLote e;
    e.Leitor.Arquivo = QString::fromUtf8(recusado);
    ASSERT_TRUE(e.LerXml());
    EXPECT_EQ(e.Status.cdResposta, 402);
    ASSERT_EQ(e.Status.Ocorrencias.Count(), 3);
    EXPECT_EQ(e.Status.Ocorrencias.Items(0).Codigo, 142);
    // The entities are decoded once: &amp; and &lt;b&gt; in the text become & and <b>.
    EXPECT_EQ(e.Status.Ocorrencias.Items(0).Descricao, "A & <b>");
    EXPECT_EQ(e.Status.Ocorrencias.Items(0).Tipo, 1);
    EXPECT_EQ(e.Status.Ocorrencias.Items(0).Localizacao, "/eSocial/x");
    // An occurrence without a location reads as an empty text, and the reading still succeeds.
    EXPECT_EQ(e.Status.Ocorrencias.Items(1).Localizacao, "");
    EXPECT_EQ(e.Status.Ocorrencias.Items(2).Descricao, "Terceira");
    // A refused lot has no reception group, so there is no protocol to query with later.
    EXPECT_EQ(e.DadosRecLote.Protocolo, "");
}

// Feeds the reader texts that the government's schema would partly refuse, and checks what it
// answers and which fields are left filled.
TEST(RetEnvioLote, EdgeCasesOfTheReceipt)
{
    // For each text, whether LerXml succeeds and what the code and the reception date hold
    // afterwards; 0 is the value of a date that was not read. Tag names match in any letter case,
    // and an offset of -03:00 leaves the clock time as written. 4294967497 is 2^32 + 201, which 32
    // bits would cut down to 201, and 257 would be cut down to 1 in a byte; both must be failures,
    // not values.
    struct Caso {
        const char* nome;
        QByteArray texto;
        bool lido;
        int codigo;
        double recepcao;
    } casos[] = {
        {"no dhRecepcao",
         recibo(QStringLiteral("<status><cdResposta>201</cdResposta><descResposta>x</descResposta></status>"
                               "<dadosRecepcaoLote><protocoloEnvio>1.2.0000000000000000001</protocoloEnvio>"
                               "</dadosRecepcaoLote>")),
         true, 201, 0},
        {"mixed-case tags",
         recibo(QStringLiteral("<STATUS><CdResposta>202</CdResposta><DESCRESPOSTA>x</DESCRESPOSTA></STATUS>"
                               "<DadosRecepcaoLote><DhRecepcao>2018-08-01T10:11:12-03:00</DhRecepcao>"
                               "</DadosRecepcaoLote>")),
         true, 202, dataHora(2018, 8, 1, 10, 11, 12).value()},
        {"a SOAP fault only",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault><faultcode>s:Client"
         "</faultcode><faultstring>x</faultstring></s:Fault></s:Body></s:Envelope>",
         false, 0, 0},
        {"not XML", "<retornoEnvioLoteEventos><status>", false, 0, 0},
        {"empty", "", false, 0, 0},
        {"a malformed date",
         recibo(QStringLiteral("<status><cdResposta>201</cdResposta></status><dadosRecepcaoLote><dhRecepcao>"
                               "2018-13-45T99:00:00</dhRecepcao></dadosRecepcaoLote>")),
         false, 201, 0},
        {"an entity declared in a DTD",
         "<!DOCTYPE r [<!ENTITY x \"201\">]><eSocial><retornoEnvioLoteEventos><status><cdResposta>&x;</cdResposta>"
         "</status></retornoEnvioLoteEventos></eSocial>",
         false, 0, 0},
        // Codes are whole numbers in their range; these used to read as 201.
        {"a code past the integers", recibo(QStringLiteral("<status><cdResposta>4294967497</cdResposta></status>")),
         false, 0, 0},
        {"a negative code", recibo(QStringLiteral("<status><cdResposta>-201</cdResposta></status>")), false, 0, 0},
        {"a code with letters", recibo(QStringLiteral("<status><cdResposta>2a0b1</cdResposta></status>")), false, 0,
         0},
        {"an occurrence type past a byte",
         recibo(QStringLiteral("<status><cdResposta>401</cdResposta><ocorrencias><ocorrencia><tipo>257</tipo>"
                               "</ocorrencia></ocorrencias></status>")),
         false, 401, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRetEnvioLote r;
        r.Leitor.Arquivo = QString::fromUtf8(c.texto);
        // A False answer doesn't mean empty fields. With the malformed date the code 201 was
        // already read and stays, and with the type 257 the 401 stays, so a caller must look at
        // the answer first.
        EXPECT_EQ(r.LerXml(), c.lido);
        EXPECT_EQ(r.Status.cdResposta, c.codigo);
        EXPECT_EQ(r.DadosRecLote.dhRecepcao.value(), c.recepcao);
    }
}

// ---- processing result ----

TEST(RetConsultaLote, ALotStillWaitingHasNoEvents)
{
    // A lot still in the queue has a status and the reception data but no group of events.
    const QByteArray texto = resultado(QString::fromLatin1(kIde) +
                                       QStringLiteral("<status><cdResposta>101</cdResposta><descResposta>Lote "
                                                      "Aguardando Processamento.</descResposta>"
                                                      "<tempoEstimadoConclusao>30</tempoEstimadoConclusao></status>") +
                                       QString::fromLatin1(kRecepcao));
    ASSERT_EQ(servicetest::validarComXmllint(texto, schema("RetornoProcessamentoLote-v1_3_0.xsd")), "");
    TRetConsultaLote r;
    r.Leitor.Arquivo = QString::fromUtf8(texto);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.Status.cdResposta, 101);
    // The estimate comes with the waiting status and is read as a whole number.
    EXPECT_EQ(r.Status.tempoEstimadoConclusao, 30);
    EXPECT_EQ(r.DadosRecLote.Protocolo, "1.2.201808.0000000000012345678");
    // The missing group gives an empty list, not a failure, so a caller can loop over it without a
    // special case.
    EXPECT_EQ(r.RetEventos.Count(), 0);
}

// Reads the lot of two events and looks each one up by its Id, checking that an accepted and a
// refused answer don't mix.
TEST(RetConsultaLote, ReadsEachEventsAnswerByItsId)
{
    const QByteArray texto = processado();
    ASSERT_EQ(servicetest::validarComXmllint(texto, schema("RetornoProcessamentoLote-v1_3_0.xsd")), "");
    TRetConsultaLote r;
    r.Leitor.Arquivo = QString::fromUtf8(texto);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.Status.cdResposta, 201);
    EXPECT_EQ(r.IdeEmpregador.NrInsc, "11222333");
    EXPECT_EQ(r.IdeTransmissor.TpInsc, tiCPF);
    EXPECT_EQ(r.DadosProcLote.versaoAplicProcLote, "2.0.1");
    ASSERT_EQ(r.RetEventos.Count(), 2);

    // The pointer leads to an item inside r, so it is good while r and its list are unchanged.
    TRetEventosCollectionItem* aceito = r.EventoPorId(kId1);
    ASSERT_NE(aceito, nullptr);
    EXPECT_FALSE(aceito->evtDupl);
    // The event's own employer, not the lot's.
    EXPECT_EQ(aceito->IdeEmpregador.NrInsc, "99888777");
    // The 2 in the event's answer is the restricted production environment.
    EXPECT_EQ(aceito->Recepcao.tpAmb, taProducaoRestrita);
    EXPECT_EQ(aceito->Recepcao.Protocolo, "1.2.201808.0000000000012345678");
    EXPECT_EQ(aceito->Recepcao.versaoAplicRecepcao, "1.1.0");
    EXPECT_EQ(aceito->Recepcao.dhRecepcao.value(), dataHora(2018, 8, 1, 10, 11, 12).value());
    EXPECT_EQ(aceito->Processamento.cdResposta, 201);
    EXPECT_EQ(aceito->Processamento.descResposta, "Sucesso.");
    // The text has 10:12:00.1-03:00: neither the tenth of a second nor the offset changes the
    // result.
    EXPECT_EQ(aceito->Processamento.dhProcessamento.value(), dataHora(2018, 8, 1, 10, 12, 0).value());
    EXPECT_EQ(aceito->Processamento.Ocorrencias.Count(), 0);
    EXPECT_EQ(aceito->Recibo.nrRecibo, "1.2.0000000000012345678");
    // The hash is kept as text, with its final signs, and is not decoded.
    EXPECT_EQ(aceito->Recibo.Hash, "q1w2e3==");

    TRetEventosCollectionItem* recusado = r.EventoPorId(kId2);
    ASSERT_NE(recusado, nullptr);
    EXPECT_EQ(recusado->Processamento.cdResposta, 401);
    EXPECT_EQ(recusado->Processamento.descResposta, "Erro & <campo>");
    // Guards the two accesses by index that follow.
    ASSERT_EQ(recusado->Processamento.Ocorrencias.Count(), 2);
    EXPECT_EQ(recusado->Processamento.Ocorrencias.Items(0).Codigo, 1234);
    EXPECT_EQ(recusado->Processamento.Ocorrencias.Items(0).Tipo, 1);
    EXPECT_EQ(recusado->Processamento.Ocorrencias.Items(0).Localizacao, "/eSocial/evt");
    EXPECT_EQ(recusado->Processamento.Ocorrencias.Items(1).Descricao, "Segunda");
    // The refused event has no receipt. Empty fields here also show that nothing was carried over
    // from the event read before it.
    EXPECT_EQ(recusado->Recibo.nrRecibo, "");
    EXPECT_EQ(recusado->Recibo.Hash, "");
    // An Id that is not in the answer gives a null pointer, so callers must test the result before
    // using it.
    EXPECT_EQ(r.EventoPorId(QStringLiteral("ID0")), nullptr);
}

// Tries the spellings of the duplicate flag on the first event of the lot.
TEST(RetConsultaLote, DuplicateFlagOfAnEvent)
{
    // The words are read in any letter case, and 1 and 0 count as true and false. An absent or
    // empty flag is false. Anything else, such as x, makes the reading fail.
    struct Caso {
        const char* atributo;
        bool lido;
        bool dupl;
    } casos[] = {
        {"", true, false},
        {" evtDupl=\"true\"", true, true},
        {" evtDupl=\"FALSE\"", true, false},
        {" evtDupl=\"1\"", true, true},
        {" evtDupl=\"0\"", true, false},
        {" evtDupl=\"\"", true, false},
        {" evtDupl=\"x\"", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atributo);
        TRetConsultaLote r;
        // The attribute text starts with a space, which separates it from the Id before it.
        r.Leitor.Arquivo = QString::fromUtf8(processado(QString::fromLatin1(c.atributo)));
        EXPECT_EQ(r.LerXml(), c.lido);
        // Holds for the unreadable flag as well: the event is in the list even though LerXml
        // answers False, with its flag left at false.
        ASSERT_GE(r.RetEventos.Count(), 1);
        EXPECT_EQ(r.RetEventos.Items(0).evtDupl, c.dupl);
    }
}

namespace {
// A totaliser holder that records what it was given.
class TotalizadorTeste : public IEventoeSocial {
public:
    QByteArray Xml() const override { return FXml; }
    // Refuses a document that contains the word falhe, which lets a test bring about a failure
    // inside a totaliser while the lot around it is fine.
    void SetXml(const QByteArray& AValue) override
    {
        // Thrown before the text is stored, so a refused document leaves the holder as it was.
        if (AValue.contains("falhe"))
            throw std::runtime_error("totalizador ilegível");
        FXml = AValue;
    }
    // The kind it stands in for, matching the name under which the test registers it.
    TTipoEvento TipoEvento() const override { return teS5011; }

private:
    QByteArray FXml;
};
}  // namespace

// Puts three totalisers in the first event: one with the library's own holder, one with the holder
// above and one of a type that nobody registered. A second lot then has a holder that throws.
TEST(RetConsultaLote, TotalisersKeepTheirDocumentAsReceived)
{
    // The factory is shared by the whole test program. This replaces the holder of S5011 until the
    // last line of the test registers the usual one again.
    TFabricaTotalizadores::Registrar(QStringLiteral("S5011"), [] { return std::make_shared<TotalizadorTeste>(); });
    // Single quotes, an entity and a self-closed tag: things that writing the document anew from a
    // parsed tree could change, so equal bytes show that the text was cut out and not rebuilt.
    const QString s5001 = QStringLiteral(
        "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtBasesTrab/v02_04_02\"><evtBasesTrab Id='ID5'>"
        "<a>R&amp;D</a><b/></evtBasesTrab></eSocial>");
    const QString s5011 =
        QStringLiteral("<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtCS/v02_04_02\"><evtCS Id=\"ID6\"/>"
                       "</eSocial>");
    // Its type has no registered holder, but it must be kept all the same.
    const QString outro = QStringLiteral("<eSocial xmlns=\"urn:x\"><y/></eSocial>");
    const QByteArray texto = processado(QString(), QStringLiteral("<tot tipo=\"S5001\">") + s5001 +
                                                       QStringLiteral("</tot><tot tipo=\"S5011\">") + s5011 +
                                                       QStringLiteral("</tot><tot tipo=\"X9\">") + outro +
                                                       QStringLiteral("</tot>"));
    ASSERT_EQ(servicetest::validarComXmllint(texto, schema("RetornoProcessamentoLote-v1_3_0.xsd")), "");
    TRetConsultaLote r;
    r.Leitor.Arquivo = QString::fromUtf8(texto);
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.RetEventos.Count(), 2);
    // A reference into r, not a copy.
    const TtotCollection& tot = r.RetEventos.Items(0).tot;
    ASSERT_EQ(tot.Count(), 3);
    EXPECT_EQ(tot.Items(0).tipo, "S5001");
    EXPECT_EQ(tot.Items(0).XML, s5001.toUtf8());  // byte for byte: quotes, entities, empty tags
    ASSERT_NE(tot.Items(0).Evento, nullptr);      // the services library's own S5001 holder
    EXPECT_EQ(tot.Items(0).Evento->TipoEvento(), teS5001);
    EXPECT_EQ(tot.Items(0).Evento->Xml(), s5001.toUtf8());
    EXPECT_EQ(tot.Items(1).tipo, "S5011");
    ASSERT_NE(tot.Items(1).Evento, nullptr);
    // The recording holder returns exactly what it was given, so this shows what the reader hands
    // over.
    EXPECT_EQ(tot.Items(1).Evento->Xml(), s5011.toUtf8());
    EXPECT_EQ(tot.Items(2).tipo, "X9");
    EXPECT_EQ(tot.Items(2).XML, outro.toUtf8());
    // An unknown type leaves no holder and is no failure; its text is still there in XML. Code
    // that uses Evento has to test it for null.
    EXPECT_EQ(tot.Items(2).Evento, nullptr);
    EXPECT_EQ(r.RetEventos.Items(1).tot.Count(), 0);

    // A holder that cannot read its document makes the reading False, and the events after it are still read.
    TRetConsultaLote f;
    f.Leitor.Arquivo = QString::fromUtf8(
        processado(QString(), QStringLiteral("<tot tipo=\"S5011\"><eSocial><falhe/></eSocial></tot>")));
    // The exception of the holder doesn't leave LerXml; it becomes a False answer.
    EXPECT_FALSE(f.LerXml());
    ASSERT_EQ(f.RetEventos.Count(), 2);
    // The receipt of the very event whose totaliser failed is kept, and the second event is read
    // in full.
    EXPECT_EQ(f.RetEventos.Items(0).Recibo.nrRecibo, "1.2.0000000000012345678");
    EXPECT_EQ(f.RetEventos.Items(1).Processamento.cdResposta, 401);

    // Puts the usual holder back, so the tests that run later don't get the recording one.
    TFabricaTotalizadores::Registrar(QStringLiteral("S5011"), [] { return std::make_shared<TS5011>(); });
}

// Builds a receipt with a full contract and follows it down to the breaks within a working day,
// the deepest lists of the answer.
TEST(RetConsultaLote, ContractDataOfAReceipt)
{
    // Not in the current answer schema, but read when the government sends it.
    const QString contrato = QStringLiteral(
        "<recibo><nrRecibo>1.2.3</nrRecibo><hash>h</hash><contrato>"
        "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>"
        "<trabalhador><cpfTrab>12345678909</cpfTrab><nisTrab>12345678901</nisTrab><nmTrab>Ana</nmTrab></trabalhador>"
        "<infoDeficiencia><infoCota>S</infoCota></infoDeficiencia><vinculo><matricula>M1</matricula></vinculo>"
        "<infoCeletista><dtAdm>2018-08-01</dtAdm><tpRegJor>1</tpRegJor><dtBase>5</dtBase>"
        "<cnpjSindCategProf>11222333000181</cnpjSindCategProf></infoCeletista>"
        "<infoContrato><cargo><codCargo>C1</codCargo><nmCargo>Analista</nmCargo><codCBO>252105</codCBO></cargo>"
        "<codCateg>101</codCateg></infoContrato>"
        "<remuneracao><vrSalFx>2500.50</vrSalFx><undSalFixo>5</undSalFixo></remuneracao>"
        "<duracao><tpContr>2</tpContr><dtTerm>2019-01-31</dtTerm></duracao>"
        "<horContratual><qtdHrsSem>44</qtdHrsSem><dscTpJorn>Normal</dscTpJorn>"
        "<horario><dia>1</dia><codHorContrat>H1</codHorContrat><durJornada>480</durJornada>"
        "<horarioIntervalo><tpInterv>1</tpInterv><durInterv>60</durInterv><iniInterv>1200</iniInterv>"
        "</horarioIntervalo><horarioIntervalo><durInterv>15</durInterv></horarioIntervalo></horario>"
        "<horario><dia>2</dia><codHorContrat>H2</codHorContrat></horario>"
        "</horContratual></contrato></recibo>");
    TRetConsultaLote r;
    r.Leitor.Arquivo = QString::fromUtf8(
        resultado(QStringLiteral("<status><cdResposta>201</cdResposta></status><retornoEventos><evento Id=\"") + kId1 +
                  QStringLiteral("\">") + retornoEvento(kId1, QString::fromLatin1(kAceito), contrato) +
                  QStringLiteral("</evento></retornoEventos>")));
    // The contract's own ideEmpregador and the missing lot groups are no obstacle to the reading.
    ASSERT_TRUE(r.LerXml());
    const TContrato& c = r.RetEventos.Items(0).Recibo.Contrato;
    EXPECT_EQ(c.Trabalhador.NmTrab, "Ana");
    EXPECT_EQ(c.InfoDeficiencia.InfoCota, "S");
    EXPECT_EQ(c.Vinculo.Matricula, "M1");
    EXPECT_EQ(c.InfoCeletista.DtAdm.value(), TDateTime::fromDate(QDate(2018, 8, 1)).value());
    EXPECT_EQ(c.InfoCeletista.dtBase, 5);
    EXPECT_EQ(c.InfoContrato.Cargo.nmCargo, "Analista");
    EXPECT_EQ(c.InfoContrato.codCateg, "101");
    // The raw value counts ten-thousandths: 2500.50 times 10000 is 25005000. Comparing it this way
    // keeps floating point out of the check.
    EXPECT_EQ(c.Remuneracao.VrSalFx, Currency::fromRaw(25005000));
    EXPECT_EQ(c.Duracao.dtTerm.value(), TDateTime::fromDate(QDate(2019, 1, 31)).value());
    EXPECT_EQ(c.HorContratual.QtdHrsSem, 44);
    // Two days, the first with two breaks and the second with none. The counts show that each
    // break went to its own day.
    ASSERT_EQ(c.HorContratual.horario.Count(), 2);
    EXPECT_EQ(c.HorContratual.horario.Items(0).codHorContrat, "H1");
    ASSERT_EQ(c.HorContratual.horario.Items(0).horarioIntervalo.Count(), 2);
    EXPECT_EQ(c.HorContratual.horario.Items(0).horarioIntervalo.Items(0).durInterv, 60);
    EXPECT_EQ(c.HorContratual.horario.Items(0).horarioIntervalo.Items(1).durInterv, 15);
    // The second day has no break group and gets an empty list, not the breaks of the day before.
    EXPECT_EQ(c.HorContratual.horario.Items(1).horarioIntervalo.Count(), 0);

    // Weekly hours written as the decimal of the events' layout: 44, not 4400.
    TRetConsultaLote decimal;
    // Starts from the same text as the first reading and changes a single value in it.
    decimal.Leitor.Arquivo = r.Leitor.Arquivo;
    // The searched text has to match the contract above exactly. If that value is edited there,
    // this one must follow, or the replacement finds nothing and the decimal is no longer tried.
    decimal.Leitor.Arquivo.replace(QStringLiteral("<qtdHrsSem>44<"), QStringLiteral("<qtdHrsSem>44.00<"));
    ASSERT_TRUE(decimal.LerXml());
    // Dropping the point as if it were no part of the number would turn 44.00 into 4400.
    EXPECT_EQ(decimal.RetEventos.Items(0).Recibo.Contrato.HorContratual.QtdHrsSem, 44);
}

// Shows that the lot's groups are looked for at the lot's own level and not anywhere below it.
TEST(RetConsultaLote, LotGroupsAreNotTakenFromInsideTheEvents)
{
    // No lot-level ideEmpregador: the first event's must not be read in its place.
    TRetConsultaLote r;
    r.Leitor.Arquivo = QString::fromUtf8(
        resultado(QStringLiteral("<status><cdResposta>201</cdResposta></status><retornoEventos><evento Id=\"") + kId1 +
                  QStringLiteral("\">") +
                  retornoEvento(kId1, QString::fromLatin1(kAceito), QString::fromLatin1(kReciboAceito)) +
                  QStringLiteral("</evento></retornoEventos>")));
    ASSERT_TRUE(r.LerXml());
    // A search through the whole document would have found the event's 99888777 here.
    EXPECT_EQ(r.IdeEmpregador.NrInsc, "");
    EXPECT_EQ(r.RetEventos.Items(0).IdeEmpregador.NrInsc, "99888777");
}

// The raw text of elements asked out of document order: each call finds its
// own element, whether it resumes the last walk or starts over.
TEST(DocumentoResposta, RawContentInAnyOrder)
{
    // Each element has a trap for a plain text search: a comment with an opening tag before the
    // second, a closing tag inside its CDATA, a third with no closing tag, and a fourth that
    // contains another element of the same name.
    const resposta::TDocumentoResposta doc(
        "<r><tot n=\"1\"><a>um</a></tot><!-- <tot> --><tot n=\"2\"><![CDATA[</tot>]]><b/></tot><tot n=\"3\"/>"
        "<tot n=\"4\"><tot>dentro</tot></tot></r>");
    ASSERT_TRUE(doc.Valido());
    QList<xmlNodePtr> tots;
    // Visits the direct children of the root, so it finds four and not the nested fifth. The
    // pointers belong to doc and are good while it exists.
    resposta::ParaCadaFilho(doc.Raiz(), QStringLiteral("tot"), [&tots](xmlNodePtr n) { tots.append(n); });
    ASSERT_EQ(tots.size(), 4);
    const QByteArray esperado[] = {"<a>um</a>", "<![CDATA[</tot>]]><b/>", "", "<tot>dentro</tot>"};
    // Goes forward, back and twice in a row to the same element, so a position remembered from the
    // last call must not spoil the next one.
    for (int i : {1, 3, 0, 2, 3, 3, 0}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.ConteudoBruto(tots.at(i)), esperado[i]);
    }
    // The nested element is the first child of the fourth, with no white space before it, and is
    // found by its own limits and not by its parent's.
    EXPECT_EQ(doc.ConteudoBruto(tots.at(3)->children), "dentro");
}

// An answer past the size limit of the settings is refused before it is read,
// with a message that names the limit and its setting.
TEST(DocumentoResposta, AnAnswerPastTheSizeLimitIsRefusedNamingIt)
{
    const QString chave = QString::fromLatin1(plat::installation::TamanhoMaximoRespostaKB);
    // The default, in kilobytes, which applies while the setting is absent; the test counts on
    // nobody having written it before.
    EXPECT_EQ(resposta::TamanhoMaximoRespostaKB(), 8192);
    const QByteArray envelope =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ConsultarLoteEventosResult>" +
        processado() + "</ConsultarLoteEventosResult></s:Body></s:Envelope>";
    // The next step sets a limit of 1 KB, so a shorter envelope would pass and prove nothing.
    ASSERT_GT(envelope.size(), 1024);
    plat::Settings::writeSystem(chave, QStringLiteral("1"));
    try {
        ExtrairResultadoSoap(envelope, QStringLiteral("ConsultarLoteEventosResult"));
        ADD_FAILURE() << "accepted";
    } catch (const dfe::EQzDFeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("limite de 1 KB"))) << e.what();
        EXPECT_TRUE(e.Message().contains(chave)) << e.what();
    }
    // The division rounds down and the 1 makes up for it: 3000 bytes give 2 + 1 = 3 KB, or 3072
    // bytes, which is enough. The new limit takes effect at the next call, with no restart.
    plat::Settings::writeSystem(chave, QString::number(envelope.size() / 1024 + 1));
    EXPECT_FALSE(ExtrairResultadoSoap(envelope, QStringLiteral("ConsultarLoteEventosResult")).isEmpty());
    plat::Settings::writeSystem(chave, QStringLiteral("zero"));
    EXPECT_EQ(resposta::TamanhoMaximoRespostaKB(), 8192) << "an unreadable setting keeps the default";
    // The setting is shared with the tests that follow, so it is taken away and the default
    // returns.
    plat::Settings::removeSystem(chave);
}

// ---- the answer out of the SOAP body ----

TEST(ExtrairResultadoSoap, TakesTheResultAsReceivedWhateverThePrefix)
{
    // Mixes what must come through untouched: entities, a numeric reference, a two-byte UTF-8
    // letter, an empty tag, single quotes, a comment and CDATA. Decoding or rewriting any of these
    // would change the bytes.
    const QByteArray conteudo =
        "<eSocial xmlns=\"urn:r\"><status><descResposta>A &amp; &lt;B&gt; &#233; \xC3\xA7</descResposta>"
        "<vazio/><x a='1'>t</x><!-- c --><![CDATA[<n>]]></status></eSocial>";
    // The same content in three envelopes. The prefix and the letter case of the Result element
    // vary, so it must be found by its local name with case ignored.
    struct Caso {
        const char* nome;
        QByteArray resposta;
    } casos[] = {
        {"default namespace",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><EnviarLoteEventosResponse "
         "xmlns=\"urn:svc\"><EnviarLoteEventosResult>" +
             conteudo + "</EnviarLoteEventosResult></EnviarLoteEventosResponse></s:Body></s:Envelope>"},
        {"prefixed",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/"
         "envelope/\">\r\n <soap:Header/><soap:Body><a:EnviarLoteEventosResponse xmlns:a=\"urn:svc\">"
         "<a:EnviarLoteEventosResult>" +
             conteudo + "</a:EnviarLoteEventosResult></a:EnviarLoteEventosResponse></soap:Body></soap:Envelope>"},
        {"other case",
         "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><NS2:ENVIARLOTEEVENTOSRESPONSE "
         "xmlns:NS2=\"urn:svc\"><NS2:enviarLoteEventosResult>" +
             conteudo + "</NS2:enviarLoteEventosResult></NS2:ENVIARLOTEEVENTOSRESPONSE></S:Body></S:Envelope>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Compares bytes, since the content is expected exactly as it arrived, with no declaration
        // added when it needs none.
        EXPECT_EQ(ExtrairResultadoSoap(c.resposta, QStringLiteral("EnviarLoteEventosResult")), conteudo);
    }
}

// A content that relies on a prefix (or a default namespace) declared on an
// ancestor of the Result keeps that declaration, so it reads on its own.
TEST(ExtrairResultadoSoap, AContentUsingAnAncestorsPrefixKeepsItsDeclaration)
{
    // The expected content gains the declarations it uses and no others. In the first case r is
    // added, but not the envelope's s nor the response's default namespace. In the second, the
    // default namespace and x are both in use and go right after the element's name.
    struct Caso {
        const char* nome;
        QByteArray resposta;
        QByteArray conteudo;
    } casos[] = {
        {"prefix on the envelope",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:r=\"urn:r\"><s:Body>"
         "<EnviarLoteEventosResponse xmlns=\"urn:svc\"><EnviarLoteEventosResult><r:eSocial><r:status a=\"1\"/>"
         "</r:eSocial></EnviarLoteEventosResult></EnviarLoteEventosResponse></s:Body></s:Envelope>",
         "<r:eSocial xmlns:r=\"urn:r\"><r:status a=\"1\"/></r:eSocial>"},
        {"default namespace of the response, attribute prefix of the body",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body xmlns:x=\"urn:x\">"
         "<EnviarLoteEventosResponse xmlns=\"urn:svc\"><EnviarLoteEventosResult>\r\n <eSocial x:a=\"1\"><s/>"
         "</eSocial></EnviarLoteEventosResult></EnviarLoteEventosResponse></s:Body></s:Envelope>",
         "\r\n <eSocial xmlns=\"urn:svc\" xmlns:x=\"urn:x\" x:a=\"1\"><s/></eSocial>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The line break and space before the content are kept too, so a caller can't count on the
        // first byte being a tag.
        EXPECT_EQ(ExtrairResultadoSoap(c.resposta, QStringLiteral("EnviarLoteEventosResult")), c.conteudo);
    }
}

// Every way of having no result ends in the same exception type, with a message that the user can
// read.
TEST(ExtrairResultadoSoap, AnAnswerWithoutItsResultIsAFailure)
{
    // The message is compared in full. A SOAP fault adds its own text to the common message. A
    // Result in the Header doesn't count, since the search is limited to the Body. Broken, empty
    // and DTD-bearing answers share the message for invalid XML, so the entity is never resolved
    // into a result.
    struct Caso {
        const char* nome;
        QByteArray resposta;
        const char* mensagem;
    } casos[] = {
        {"no Result",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><EnviarLoteEventosResponse "
         "xmlns=\"urn:svc\"/></s:Body></s:Envelope>",
         "A resposta do serviço não contém o elemento EnviarLoteEventosResult."},
        {"SOAP fault",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault><faultcode>s:Server"
         "</faultcode><faultstring>Serviço indisponível</faultstring></s:Fault></s:Body></s:Envelope>",
         "A resposta do serviço não contém o elemento EnviarLoteEventosResult. Falha SOAP: Serviço indisponível"},
        {"Result outside the Body",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Header><EnviarLoteEventosResult>x"
         "</EnviarLoteEventosResult></s:Header><s:Body/></s:Envelope>",
         "A resposta do serviço não contém o elemento EnviarLoteEventosResult."},
        {"not XML", "<html><body>Erro 502", "A resposta do serviço não é um documento XML válido."},
        {"empty", "", "A resposta do serviço não é um documento XML válido."},
        {"with a DTD",
         "<!DOCTYPE s:Envelope [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><s:Envelope xmlns:s=\"http://schemas."
         "xmlsoap.org/soap/envelope/\"><s:Body><EnviarLoteEventosResult>&e;</EnviarLoteEventosResult></s:Body>"
         "</s:Envelope>",
         "A resposta do serviço não é um documento XML válido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            ExtrairResultadoSoap(c.resposta, QStringLiteral("EnviarLoteEventosResult"));
            // Reached when nothing was thrown, which would otherwise pass unnoticed. An exception
            // of another type is not caught below and also fails the test.
            ADD_FAILURE() << "no failure";
        } catch (const dfe::EQzDFeException& e) {
            // The expected text has accents and is stored as UTF-8, so it is decoded before the
            // comparison.
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
    }
}

// Fixes the accepted forms: one digit, one digit, an optional group of six digits and a final
// group of nineteen, separated by points.
TEST(ProtocoloValido, TheEsocialProtocolFormats)
{
    // The whole text has to match. One digit less or more in the last group, two digits at the
    // start or five in the optional group are refused. So are markup after a good number and a
    // line break at the end, which a pattern ending in a plain $ could let through.
    struct Caso {
        const char* protocolo;
        bool valido;
    } casos[] = {
        {"1.2.0000000000000000001", true},
        {"1.2.201808.0000000000012345678", true},
        {"2.1.0000000000000000001", true},
        {"1.2.000000000000000001", false},  // 18 digits
        {"1.2.00000000000000000001", false},
        {"12.2.0000000000000000001", false},
        {"1.2.20180.0000000000012345678", false},
        {"1.2.0000000000000000001</protocoloEnvio><x>", false},
        {"1.2.000000000000000000&", false},
        {"", false},
        {"1.2.0000000000000000001\n", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ProtocoloValido(QString::fromUtf8(c.protocolo)), c.valido) << c.protocolo;
}
