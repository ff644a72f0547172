// Translation of schema-validation and communication errors into Portuguese messages.
#include "foundation/translation/TraduzirMensagem.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

// Feeds validator and communication errors to the translator and compares the Portuguese text that
// comes back. For schema errors, evento() builds a small S-1000 document in this namespace,
// schemaErrors() validates it with libxml2 against the official schema, and falhaEvento() wraps
// the first error as the event generation would. Real validator output is used where possible, so
// a change in libxml2's wording would be noticed; the other tests use fixed texts. The version in
// this namespace has to agree with the schema file loaded below, or the document's elements would
// not be recognised.
const QString ns = QStringLiteral("http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/v02_04_02");

// Errors libxml2 reports for the document against the S-1000 schema, each as
// "<code> - <message>", in the order they were raised.
QStringList schemaErrors(const QString& xml)
{
    QStringList errors;
    // Kept in a named variable because the parser context is given a raw pointer into this buffer.
    const QByteArray schemaPath =
        (testsupport::officialSchemasFolder() + QStringLiteral("/evtInfoEmpregador-v02_04_02.xsd")).toLocal8Bit();
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaPath.constData());
    // A parser that could not be created and a schema that could not be read both end up as a null
    // schema, handled by the one branch below.
    xmlSchemaPtr schema = parser ? xmlSchemaParse(parser) : nullptr;
    if (!schema) {
        if (parser)
            xmlSchemaFreeParserCtxt(parser);
        // Returned as an ordinary entry, so the caller's check for an empty list passes and the
        // comparison then fails with this text in its output.
        return {QStringLiteral("schema not loaded")};
    }
    const QByteArray bytes = xml.toUtf8();
    // XML_PARSE_NONET keeps the parser off the network, and the other two flags stop it from
    // printing its own reports.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), "evento.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema);
    // libxml2 takes a plain C function pointer, so the lambda captures nothing and reaches the
    // list through the user-data pointer given as the last argument.
    xmlSchemaSetValidStructuredErrors(
        valid,
        [](void* list, xmlError* error) {
            // The message is kept exactly as libxml2 words it, including the line break at its
            // end, because the translator has to cope with the raw text.
            static_cast<QStringList*>(list)->append(QString::number(error->code) + QStringLiteral(" - ")
                                                    + QString::fromUtf8(error->message));
        },
        &errors);
    xmlSchemaValidateDoc(valid, doc);
    // The validation context refers to the schema, so it is released before the schema is.
    xmlSchemaFreeValidCtxt(valid);
    xmlFreeDoc(doc);
    xmlSchemaFree(schema);
    xmlSchemaFreeParserCtxt(parser);
    return errors;
}

// An S-1000 whose employer group holds the given content.
QString evento(const QString& ideEvento, const QString& ideEmpregador)
{
    // The empty infoEmpregador is a fault in itself, but it comes last in the document. A fault
    // placed in either of the earlier groups is therefore reported first, and with both groups
    // valid this one becomes the first error. All three values go into one arg() call, so a
    // percent sign inside them is not expanded again.
    return QStringLiteral("<eSocial xmlns=\"%1\"><evtInfoEmpregador Id=\"ID1112223330000002018070100000000000001\">"
                          "<ideEvento>%2</ideEvento><ideEmpregador>%3</ideEmpregador><infoEmpregador/>"
                          "</evtInfoEmpregador></eSocial>")
        .arg(ns, ideEvento, ideEmpregador);
}

// Valid contents for the two groups. A case replaces at most one of them, which leaves a single
// planted fault ahead of the empty infoEmpregador.
const QString ideEventoValido = QStringLiteral("<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc>");
const QString empregadorValido = QStringLiteral("<tpInsc>1</tpInsc><nrInsc>11222333</nrInsc>");

// The failure as the event generation raises it: the event Id, the fixed
// phrase with the schema name, then the validator's message.
QString falhaEvento(const QString& validatorMessage)
{
    return QStringLiteral("ID: ID1112223330000002018070100000000000001\r\n Falha na validação dos dados do evento: "
                          "evtInfoEmpregador-v02_04_02\r\n\r\n")
           + validatorMessage;
}

TEST(TraduzirMensagem, RealSchemaMessagesOfTheValidator)
{
    struct Case {
        const char* what;
        QString ideEvento;
        QString ideEmpregador;
        QString expected;
    };
    // The expected text keeps only local names. With nrInsc left out, the parent ideEmpregador
    // goes into the heading and nrInsc into the list below it, both without their namespace. When
    // several children are possible, each name goes on its own line, and those after the first
    // start with a blank.
    const Case cases[] = {
        {"missing child", ideEventoValido, QStringLiteral("<tpInsc>1</tpInsc>"),
         QStringLiteral("Os itens do elemento \"ideEmpregador\" não foram encontrados:\r\n\r\nnrInsc")},
        {"unexpected element", ideEventoValido, QStringLiteral("<tpInsc>1</tpInsc><foo/>"),
         QStringLiteral("O elemento \"foo\" contém itens não previstos:\r\n\r\nnrInsc")},
        {"value outside the type", QStringLiteral("<tpAmb>x</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc>"),
         empregadorValido, QStringLiteral("O elemento \"tpAmb\" contém um valor não permitido !")},
        {"one of several children", ideEventoValido, empregadorValido,
         QStringLiteral("Os itens do elemento \"infoEmpregador\" não foram encontrados (esperado um valor):\r\n\r\n"
                        "inclusao\r\n alteracao\r\n exclusao")},
    };
    // One translator serves all cases, so a result must not depend on the message translated
    // before it.
    TTraduzirMensagem tradutor;
    for (const Case& c : cases) {
        const QStringList errors = schemaErrors(evento(c.ideEvento, c.ideEmpregador));
        // Has to stop the test here, since first() may not be called on an empty list.
        ASSERT_FALSE(errors.isEmpty()) << c.what;
        EXPECT_EQ(tradutor.fTraduzirMsgErro(falhaEvento(errors.first())), c.expected) << c.what << ": "
                                                                                       << errors.first().toStdString();
        // The lot's validation failure is translated the same way; so is the two-argument form.
        EXPECT_EQ(tradutor.fTraduzirMsgErro(QStringLiteral("Houve erro na validação do Lote: ") + errors.first()), c.expected)
            << c.what;
        // With a schema error the event number makes no difference: 1000 gives the same text as no
        // number.
        EXPECT_EQ(tradutor.fTraduzirMsgErro(falhaEvento(errors.first()), 1000), c.expected) << c.what;
    }
}

TEST(TraduzirMensagem, SchemaTextsOutsideTheKnownShapesStayUnchanged)
{
    TTraduzirMensagem tradutor;
    // A facet message that names none of the three cases.
    const QStringList errors = schemaErrors(evento(
        QStringLiteral("<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc></verProc>"), empregadorValido));
    ASSERT_FALSE(errors.isEmpty());
    // Confirms that the validator really complained about the minimum length. If it reported
    // something else, the unchanged text below would prove nothing about this kind of message.
    ASSERT_TRUE(errors.first().contains(QStringLiteral("minLength")));
    // Unchanged means the whole input, with the event Id and the fixed phrase still in front,
    // whereas a recognised message loses that prefix.
    EXPECT_EQ(tradutor.fTraduzirMsgErro(falhaEvento(errors.first())), falhaEvento(errors.first()));

    // "Missing child element(s)" without a versioned namespace.
    const QString unversioned = falhaEvento(QStringLiteral(
        "1871 - Element '{http://www.w3.org/2000/09/xmldsig#}Signature': Missing child element(s). Expected is ( "
        "{http://www.w3.org/2000/09/xmldsig#}SignedInfo ).\n"));
    EXPECT_EQ(tradutor.fTraduzirMsgErro(unversioned), unversioned);
}

TEST(TraduzirMensagem, ElementNameComesFromTheFirstVersionedNamespace)
{
    TTraduzirMensagem tradutor;
    // The prefix names evtInfoEmpregador while the error is about evtTabRubrica, so the element
    // name can only come from the error. It is the text after the closing brace of the first
    // versioned namespace, up to the quote: dadosRubrica.
    const QString msg = falhaEvento(QStringLiteral(
        "1871 - Element '{http://www.esocial.gov.br/schema/evt/evtTabRubrica/v02_04_02}dadosRubrica': Missing child "
        "element(s). Expected is ( {http://www.esocial.gov.br/schema/evt/evtTabRubrica/v02_04_02}natRubr ).\n"));
    EXPECT_EQ(tradutor.fTraduzirMsgErro(msg),
              QStringLiteral("Os itens do elemento \"dadosRubrica\" não foram encontrados:\r\n\r\nnatRubr"));
}

TEST(TraduzirMensagem, CommunicationAndComponentErrors)
{
    const QString naoResolvido = QStringLiteral(
        "Erro Interno: 12007\r\nErro HTTP: 0\r\nURL: https://webservices.producaorestrita.esocial.gov.br/servicos/"
        "empregador/enviarloteeventos/WsEnviarLoteEventos.svc\r\nFalha no Envio da Requisição.\r\nErro: 12007 - O nome "
        "do servidor não pode ser resolvido");
    const QString inativo = QStringLiteral(
        "WebService:  Enviar Lote Eventos\r\n- Inativo ou Inoperante tente novamente.\r\nErro Interno: 0\r\nErro HTTP: 503");
    // The third pair contains both failures, and the communication text wins although the
    // inactive-server text comes first. Lines of the standard report are dropped, such as the one
    // with 12007, while an extra line with a specific cause is kept under the heading. Texts that
    // match nothing, and the empty string, come back as they are.
    const std::pair<QString, QString> cases[] = {
        {naoResolvido, QStringLiteral("Falha ao se comunicar com o servidor do e-social !")},
        {inativo, QStringLiteral("Servidor do e-Social fora do ar!")},
        {inativo + QStringLiteral("\r\n") + naoResolvido, QStringLiteral("Falha ao se comunicar com o servidor do e-social !")},
        // The heading keeps the line that says what really went wrong.
        {inativo + QStringLiteral("\r\nO servidor h:8443 não respondeu em 5 segundos (tempo esgotado)."),
         QStringLiteral("Servidor do e-Social fora do ar!\r\nO servidor h:8443 não respondeu em 5 segundos (tempo esgotado).")},
        {inativo + QStringLiteral("\r\nData de Validade do Certificado já expirou: 01/01/2021"),
         QStringLiteral("Servidor do e-Social fora do ar!\r\nData de Validade do Certificado já expirou: 01/01/2021")},
        {naoResolvido + QStringLiteral("\r\nO nome do servidor h (ou do proxy) não pôde ser resolvido."),
         QStringLiteral("Falha ao se comunicar com o servidor do e-social !\r\nO nome do servidor h (ou do proxy) não pôde "
                        "ser resolvido.")},
        {QStringLiteral("Classe não registrada"), QStringLiteral("DLL não registrada !")},
        {QStringLiteral("Certificado não informado"), QStringLiteral("Certificado não informado")},
        {QString(), QString()},
    };
    TTraduzirMensagem tradutor;
    for (const auto& [msg, expected] : cases) {
        EXPECT_EQ(tradutor.fTraduzirMsgErro(msg), expected) << msg.toStdString();
        // Event 1010 changes nothing for these errors, although the same number does select a hint
        // when the text is a crash report.
        EXPECT_EQ(tradutor.fTraduzirMsgErro(msg, 1010), expected) << msg.toStdString();
    }
}

TEST(TraduzirMensagem, CrashTextBecomesAFillingHintForTheEventTable)
{
    TTraduzirMensagem tradutor;
    // The mixed capitals check that the text is recognised without regard to case.
    const QString crash = QStringLiteral("access VIOLATION at address 0045A1B2 in module 'eSocial.exe'");
    // 1005 has a hint of its own, while 1010 gets the general one.
    EXPECT_EQ(tradutor.fTraduzirMsgErro(crash, 1005), QStringLiteral("Favor preencher os dados do Local de Trabalho !"));
    EXPECT_EQ(tradutor.fTraduzirMsgErro(crash, 1010),
              QStringLiteral("Favor preencher corretamente todos os campos obrigatórios ! Favor olhar o layout da tabela !"));
    // Without an event number there is no table to point to, so the crash text is returned
    // untouched.
    EXPECT_EQ(tradutor.fTraduzirMsgErro(crash), crash);
}

}  // namespace
