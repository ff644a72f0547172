#include "dfe/xmlsign/SchemaValidator.h"

#include "dfe/xmlsign/XmlDocument.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

namespace dfe::xmlsign {

namespace {

struct Texts {
    const char* parse;
    const char* parserContext;
    const char* schemaInvalid;
    const char* validationContext;
    const char* undefined;  // invalid without any libxml2 error
};

const Texts kLibXml2{"Erro: Falha ao interpretar o XML \"xmlParseDoc\"",
                     "Erro: Não foi possivel criar um contexto para o Schema", "Erro: Schema inválido",
                     "Error: não foi possivel criar um contexto de validação para o Schema",
                     "Erro indefinido, ao validar o Documento com o Schema"};
const Texts kXmlSec{"Erro: unable to parse", "Erro: unable to create a parser context for the schema",
                    "Error: the schema itself is not valid", "Error: unable to create a validation context for the schema",
                    ""};

// Keeps the last error reported during one operation, instead of printing it.
struct LastError {
    bool has = false;
    int code = 0;
    QString message;
};

void keepError(void* data, xmlErrorPtr error)
{
    auto* last = static_cast<LastError*>(data);
    if (!error) return;
    last->has = true;
    last->code = error->code;
    last->message = QString::fromUtf8(error->message ? error->message : "");
}


}  // namespace

bool validateAgainstSchema(const QByteArray& xml, const QString& schemaFile, ValidatorMessages messages,
                           QString& msgErro)
{
    ensureLibXml2();
    const Texts& t = messages == ValidatorMessages::LibXml2 ? kLibXml2 : kXmlSec;
    msgErro.clear();

    XmlDocument doc = XmlDocument::parse(xml);
    if (doc.isNull() || !doc.root()) {
        msgErro = QString::fromUtf8(t.parse);
        return false;
    }

    LastError last;
    const QByteArray path = QFile::encodeName(schemaFile);
    xmlSchemaParserCtxtPtr parserCtxt = nullptr;
    XmlDocument schemaDoc;
    if (messages == ValidatorMessages::XmlSec) {
        // The schema document itself is read first; its entities are expanded
        // (it is a local file of the installation), nothing is fetched.
        schemaDoc = XmlDocument(xmlReadFile(path.constData(), nullptr,
                                            XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                XML_PARSE_NOWARNING));
        if (schemaDoc.isNull()) {
            msgErro = QStringLiteral("Erro: Schema não pode ser carregado ou está corrompido");
            return false;
        }
        parserCtxt = xmlSchemaNewDocParserCtxt(schemaDoc.get());
    } else {
        parserCtxt = xmlSchemaNewParserCtxt(path.constData());
    }
    if (!parserCtxt) {
        msgErro = QString::fromUtf8(t.parserContext);
        return false;
    }
    xmlSchemaSetParserStructuredErrors(parserCtxt, keepError, &last);
    xmlSchemaPtr schema = xmlSchemaParse(parserCtxt);
    xmlSchemaFreeParserCtxt(parserCtxt);
    if (!schema) {
        msgErro = QString::fromUtf8(t.schemaInvalid);
        return false;
    }
    xmlSchemaValidCtxtPtr validCtxt = xmlSchemaNewValidCtxt(schema);
    if (!validCtxt) {
        xmlSchemaFree(schema);
        msgErro = QString::fromUtf8(t.validationContext);
        return false;
    }
    last = LastError();
    xmlSchemaSetValidStructuredErrors(validCtxt, keepError, &last);
    const int result = xmlSchemaValidateDoc(validCtxt, doc.get());
    xmlSchemaFreeValidCtxt(validCtxt);
    xmlSchemaFree(schema);
    if (result == 0) return true;
    if (last.has)
        msgErro = QString::number(last.code) + QStringLiteral(" - ") + last.message;
    else
        msgErro = QString::fromUtf8(t.undefined);
    return false;
}

}  // namespace dfe::xmlsign
