#include "dfe/xmlsign/SchemaValidator.h"

#include "dfe/xmlsign/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>

#include <sys/stat.h>

#include <memory>
#include <mutex>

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

using SchemaPtr = std::shared_ptr<xmlSchema>;

// Size and modification time of a file (all zero when it cannot be read),
// read straight from the file system: no time zone is involved.
struct FileVersion {
    qint64 size = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    bool exists = false;
    bool operator==(const FileVersion&) const = default;
};

FileVersion versionOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {static_cast<qint64>(info.st_size), static_cast<qint64>(info.st_mtim.tv_sec),
            static_cast<qint64>(info.st_mtim.tv_nsec), true};
}

// The absolute, clean name of a schema file, the key of its compiled form.
// The last absolute name asked for on this thread is remembered: the same
// schema is asked for event after event.
QString absoluteSchemaPath(const QString& schemaFile)
{
    thread_local QString lastAsked;
    thread_local QString lastAnswer;
    if (!QDir::isAbsolutePath(schemaFile)) return QFileInfo(schemaFile).absoluteFilePath();
    if (schemaFile != lastAsked) {
        lastAnswer = QFileInfo(schemaFile).absoluteFilePath();
        lastAsked = schemaFile;
    }
    return lastAnswer;
}

// The state of the file checked by the innermost SchemaFileCheck of this thread.
struct CheckedFile {
    bool active = false;
    QString path;
    FileVersion version;
};

CheckedFile& checkedFile()
{
    thread_local CheckedFile c;
    return c;
}

// The file's state: the one its live check read, or read now.
FileVersion currentVersionOf(const QString& path)
{
    const CheckedFile& c = checkedFile();
    if (c.active && c.path == path) return c.version;
    return versionOf(path);
}

// Compiles the schema file; a null pointer and the message when it cannot.
SchemaPtr compile(const QString& schemaFile, ValidatorMessages messages, QString& msgErro)
{
    const Texts& t = messages == ValidatorMessages::LibXml2 ? kLibXml2 : kXmlSec;
    LastError last;
    const QByteArray path = QFile::encodeName(schemaFile);
    xmlSchemaParserCtxtPtr parserCtxt = nullptr;
    // A schema compiled from a document read here may point into that
    // document: it is freed with the schema.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> schemaDoc(nullptr, &xmlFreeDoc);
    if (messages == ValidatorMessages::XmlSec) {
        // The schema document itself is read first; its entities are expanded
        // (it is a local file of the installation), nothing is fetched.
        schemaDoc.reset(xmlReadFile(path.constData(), nullptr,
                                    XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        if (!schemaDoc) {
            msgErro = QStringLiteral("Erro: Schema não pode ser carregado ou está corrompido");
            return nullptr;
        }
        parserCtxt = xmlSchemaNewDocParserCtxt(schemaDoc.get());
    } else {
        parserCtxt = xmlSchemaNewParserCtxt(path.constData());
    }
    if (!parserCtxt) {
        msgErro = QString::fromUtf8(t.parserContext);
        return nullptr;
    }
    xmlSchemaSetParserStructuredErrors(parserCtxt, keepError, &last);
    xmlSchemaPtr schema = xmlSchemaParse(parserCtxt);
    xmlSchemaFreeParserCtxt(parserCtxt);
    if (!schema) {
        msgErro = QString::fromUtf8(t.schemaInvalid);
        return nullptr;
    }
    xmlDocPtr keptDoc = schemaDoc.release();
    return SchemaPtr(schema, [keptDoc](xmlSchemaPtr s) {
        xmlSchemaFree(s);
        if (keptDoc) xmlFreeDoc(keptDoc);
    });
}

// Compiled schemas of this process, one per file and message set. An entry is
// used while its file keeps the size and modification time it had when it was
// compiled; a schema that does not compile is not kept, so its failure is
// reported every time.
class SchemaCache {
public:
    // libxml2 makes its table of the built-in schema types on first use,
    // without a lock: two threads compiling their first schemas at once each
    // made one, and one was lost. It is made here, once, before any thread
    // can compile (the cache is a function-local static).
    SchemaCache() { xmlSchemaInitTypes(); }

    SchemaPtr get(const QString& schemaFile, ValidatorMessages messages, QString& msgErro)
    {
        const QString path = absoluteSchemaPath(schemaFile);
        const QString key = QString::number(static_cast<int>(messages)) + u'|' + path;
        const FileVersion version = currentVersionOf(path);
        {
            std::lock_guard lock(m_mutex);
            const auto it = m_entries.constFind(key);
            if (it != m_entries.cend() && it->version == version) return it->schema;
        }
        SchemaPtr schema = compile(schemaFile, messages, msgErro);
        std::lock_guard lock(m_mutex);
        if (schema)
            m_entries.insert(key, Entry{version, schema});
        else
            m_entries.remove(key);
        return schema;
    }

private:
    struct Entry {
        FileVersion version;
        SchemaPtr schema;
    };
    std::mutex m_mutex;
    QHash<QString, Entry> m_entries;
};

SchemaCache& cache()
{
    static SchemaCache c;
    return c;
}

void ignoreMessage(void*, const char*, ...) {}

// The validation context of this thread, made for the schema it last
// validated against: a context serves one schema, one validation at a time,
// and may be used again once a validation has ended.
class ThreadValidationContext {
public:
    ThreadValidationContext() = default;
    ThreadValidationContext(const ThreadValidationContext&) = delete;
    ThreadValidationContext& operator=(const ThreadValidationContext&) = delete;
    ~ThreadValidationContext() { release(); }

    xmlSchemaValidCtxtPtr forSchema(const SchemaPtr& schema)
    {
        if (m_schema != schema) {
            release();
            m_context = xmlSchemaNewValidCtxt(schema.get());
            if (m_context) m_schema = schema;
        }
        return m_context;
    }

private:
    void release()
    {
        if (m_context) xmlSchemaFreeValidCtxt(m_context);
        m_context = nullptr;
        m_schema.reset();
    }

    SchemaPtr m_schema;  // kept alive while its context may be used
    xmlSchemaValidCtxtPtr m_context = nullptr;
};

// True when the text parses and is valid, checked while it is parsed, with
// no tree built. Anything else is left to the validation of the parsed tree,
// which gives the messages.
bool validWhileParsing(const QByteArray& xml, const SchemaPtr& schema)
{
    thread_local ThreadValidationContext context;
    xmlSchemaValidCtxtPtr validCtxt = context.forSchema(schema);
    if (!validCtxt) return false;
    LastError ignored;
    xmlSchemaSetValidStructuredErrors(validCtxt, keepError, &ignored);
    xmlParserInputBufferPtr input =
        xmlParserInputBufferCreateMem(xml.constData(), static_cast<int>(xml.size()), XML_CHAR_ENCODING_NONE);
    // The parser's own complaints (a text that does not parse) are not printed;
    // the tree validation reports them.
    xmlGenericErrorFunc previous = xmlGenericError;
    void* previousContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    const int result = input ? xmlSchemaValidateStream(validCtxt, input, XML_CHAR_ENCODING_NONE, nullptr, nullptr) : -1;
    xmlSetGenericErrorFunc(previousContext, previous);
    xmlSchemaSetValidStructuredErrors(validCtxt, nullptr, nullptr);
    return result == 0 && !ignored.has;
}

}  // namespace

SchemaFileCheck::SchemaFileCheck(const QString& schemaFile)
{
    CheckedFile& c = checkedFile();
    const QString path = absoluteSchemaPath(schemaFile);
    if (c.active && c.path == path) {
        m_exists = c.version.exists;
        return;
    }
    // Only one file is followed at a time: a check of another file nested in
    // this one reads its file as usual.
    m_owner = !c.active;
    const FileVersion version = versionOf(path);
    m_exists = version.exists;
    if (m_owner) {
        c.path = path;
        c.version = version;
        c.active = true;
    }
}

SchemaFileCheck::~SchemaFileCheck()
{
    if (!m_owner) return;
    CheckedFile& c = checkedFile();
    c.active = false;
    c.path.clear();
}

bool validateAgainstSchema(const QByteArray& xml, const QString& schemaFile, ValidatorMessages messages,
                           QString& msgErro)
{
    ensureLibXml2();
    const Texts& t = messages == ValidatorMessages::LibXml2 ? kLibXml2 : kXmlSec;
    msgErro.clear();

    if (xml.isEmpty()) {
        msgErro = QString::fromUtf8(t.parse);
        return false;
    }
    const SchemaPtr schema = cache().get(schemaFile, messages, msgErro);
    if (!schema) {
        // A text that does not parse says so before the schema's own failure.
        XmlDocument doc = XmlDocument::parse(xml);
        if (doc.isNull() || !doc.root()) msgErro = QString::fromUtf8(t.parse);
        return false;
    }
    if (validWhileParsing(xml, schema)) return true;

    XmlDocument doc = XmlDocument::parse(xml);
    if (doc.isNull() || !doc.root()) {
        msgErro = QString::fromUtf8(t.parse);
        return false;
    }
    // A compiled schema is only read while validating; each validation has its own context.
    xmlSchemaValidCtxtPtr validCtxt = xmlSchemaNewValidCtxt(schema.get());
    if (!validCtxt) {
        msgErro = QString::fromUtf8(t.validationContext);
        return false;
    }
    LastError last;
    xmlSchemaSetValidStructuredErrors(validCtxt, keepError, &last);
    const int result = xmlSchemaValidateDoc(validCtxt, doc.get());
    xmlSchemaFreeValidCtxt(validCtxt);
    if (result == 0) return true;
    if (last.has)
        msgErro = QString::number(last.code) + QStringLiteral(" - ") + last.message;
    else
        msgErro = QString::fromUtf8(t.undefined);
    return false;
}

}  // namespace dfe::xmlsign
