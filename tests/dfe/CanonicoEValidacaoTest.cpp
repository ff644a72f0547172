// The canonical form of an element, taken by walking the tree, against
// libxml2's own canonicalisation of the XPath selection it replaces; and the
// compiled schemas kept per process: a changed schema file is compiled again,
// a broken one is reported every time, and threads validating at once each
// get their own answer.
#include "dfe/ssl/DFeException.h"
#include "dfe/xmlsign/SchemaValidator.h"
#include "dfe/xmlsign/XmlDocument.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

#include <QFile>

#include <libxml/c14n.h>
#include <libxml/xpath.h>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace dfe::xmlsign;

namespace {

// The selection "(//.|//@*|//namespace::*)[ancestor-or-self::*[local-name()='name']]", canonicalised.
QByteArray canonicoPorXPath(xmlDocPtr doc, const char* nome)
{
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    const QByteArray expr =
        QByteArray("(//.|//@*|//namespace::*)[ancestor-or-self::*[local-name()='") + nome + "']]";
    xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.constData()), ctx);
    xmlChar* out = nullptr;
    const int len = xmlC14NDocDumpMemory(doc, r->nodesetval, XML_C14N_1_0, nullptr, 0, &out);
    QByteArray texto(reinterpret_cast<const char*>(out), len);
    xmlFree(out);
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    return texto;
}

void gravar(const QString& arquivo, const QByteArray& texto)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

QByteArray schemaDeA(const char* tipo)
{
    return QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"a\" type=\"") + tipo +
           "\"/></xs:schema>";
}

}  // namespace

TEST(Canonico, TheTreeWalkGivesTheBytesOfTheXPathSelection)
{
    struct Caso {
        const char* xml;
        const char* nome;
    } casos[] = {
        // Namespaces and an xml: attribute inherited from ancestors outside the element.
        {"<r xmlns=\"urn:r\" xmlns:p=\"urn:p\" xml:lang=\"pt\"><x a=\"1\"><p:y b=\"2\">t &amp; u</p:y></x><z/></r>",
         "x"},
        // A prefixed name is searched by its local part; empty elements come out as start and end tag.
        {"<r><p:x xmlns:p=\"urn:p\"><e/></p:x></r>", "p:x"},
        // Two elements of the name, one inside the other and one beside: all of them.
        {"<r><x>1<x>2</x></x><y/><x>3</x></r>", "x"},
        // The root itself; comments and processing instructions stay out.
        {"<?xml version=\"1.0\"?><r><!-- c --><?pi d?><s>\n  texto\n</s></r>", "r"},
        // The root with processing instructions and comments outside it: none of them.
        {"<?xml version=\"1.0\"?><?antes a?><!-- c --><r><s/></r><?depois b?>", "r"},
        {"<!-- c --><r a=\"1\"><s/></r><!-- d -->", "r"},
        // A prefixed root holding its own name again.
        {"<p:r xmlns:p=\"urn:p\"><p:s><p:r/></p:s></p:r>", "p:r"},
        // Attribute order and quoting are the canonical ones.
        {"<r><x z='1' a=\"&quot;\"/></r>", "x"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.xml);
        XmlDocument doc = XmlDocument::parse(c.xml);
        ASSERT_FALSE(doc.isNull());
        const QString local = localName(QString::fromLatin1(c.nome));
        EXPECT_EQ(canonicalOfElement(doc.get(), QString::fromLatin1(c.nome)),
                  canonicoPorXPath(doc.get(), local.toLatin1().constData()));
    }

    XmlDocument doc = XmlDocument::parse("<r><x/></r>");
    try {
        canonicalOfElement(doc.get(), QStringLiteral("ausente"));
        ADD_FAILURE() << "no element, no canonical form";
    } catch (const dfe::EQzDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nenhum elemento encontrado"));
    }
}

// Marking the Id attribute on the parsed tree against the internal subset
// "<!ATTLIST element attribute ID #IMPLIED>" it replaces: the same tree, the
// same IDs.
TEST(Canonico, MarkingTheIdAttributeMatchesItsDeclaration)
{
    const struct {
        const char* elemento;
        const char* atributo;
        const char* corpo;
        const char* id;  // the value the ID resolves, empty: none
    } casos[] = {
        {"evt", "Id", R"(<raiz xmlns="urn:a"><evt Id="ID123"><x/></evt></raiz>)", "ID123"},
        {"evt", "Id", R"(<raiz><evt Id="  ID 1  2 "/></raiz>)", "ID 1 2"},         // spaces as an ID has them
        {"evt", "ID", R"(<raiz><evt Id="ID9"/></raiz>)", ""},                      // another attribute
        {"p:evt", "Id", R"(<raiz xmlns:p="urn:p"><p:evt Id="ID7"/></raiz>)", "ID7"},  // name as written
        {"evt", "Id", R"(<raiz xmlns:p="urn:p"><p:evt Id="ID7"/></raiz>)", ""},
        {"evt", "Id", R"(<raiz><evt Id="ID1"/><evt Id="ID1"/><evt Id="ID2"/></raiz>)", "ID2"},  // a repeated value
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.corpo);
        const QByteArray declaracao = QByteArray("<!DOCTYPE raiz [<!ATTLIST ") + c.elemento + ' ' + c.atributo +
                                      " ID #IMPLIED>]>";
        XmlDocument declarado = XmlDocument::parseWithIdDeclarations(declaracao + c.corpo);
        XmlDocument marcado = XmlDocument::parse(c.corpo);
        ASSERT_FALSE(declarado.isNull());
        ASSERT_FALSE(marcado.isNull());
        declareIdAttribute(marcado.get(), QString::fromUtf8(c.elemento), QString::fromUtf8(c.atributo));

        EXPECT_EQ(serializeNode(marcado.get(), marcado.root()), serializeNode(declarado.get(), declarado.root()));
        const auto* id = reinterpret_cast<const xmlChar*>(c.id);
        for (XmlDocument* d : {&declarado, &marcado}) {
            xmlAttrPtr achado = *c.id ? xmlGetID(d->get(), id) : nullptr;
            EXPECT_EQ(achado != nullptr, *c.id != 0);
        }
        if (*c.id) {
            EXPECT_EQ(attributeOf(xmlGetID(marcado.get(), id)->parent, c.atributo), QString::fromUtf8(c.id));
        }
    }
}

TEST(SchemasCompilados, AChangedOrBrokenSchemaFileIsSeenAtOnce)
{
    testsupport::TempFolder pasta;
    const QString arquivo = pasta.file(QStringLiteral("a.xsd"));
    struct Passo {
        QByteArray schema;  // written before validating; empty keeps the file
        bool valido;
        const char* mensagem;  // the start of a failure's message, in the libxml2 signer's words
    } passos[] = {
        {schemaDeA("xs:int"), true, ""},
        {{}, true, ""},  // compiled once, used again
        {schemaDeA("xs:boolean"), false, "1824 - "},  // the new type holds at once
        {"<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element/></xs:schema>", false,
         "Erro: Schema inválido"},
        {{}, false, "Erro: Schema inválido"},  // a broken schema is never kept
        {schemaDeA("xs:integer"), true, ""},
    };
    for (const Passo& p : passos) {
        if (!p.schema.isEmpty()) gravar(arquivo, p.schema);
        SCOPED_TRACE(p.schema.toStdString());
        QString erro;
        EXPECT_EQ(validateAgainstSchema("<a>42</a>", arquivo, ValidatorMessages::LibXml2, erro), p.valido)
            << erro.toStdString();
        if (p.valido)
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        else
            EXPECT_TRUE(erro.startsWith(QString::fromUtf8(p.mensagem))) << erro.toStdString();
    }
}

TEST(SchemasCompilados, ThreadsValidatingAtOnceEachGetTheirOwnAnswer)
{
    testsupport::TempFolder pasta;
    const QString arquivo = pasta.file(QStringLiteral("a.xsd"));
    gravar(arquivo, schemaDeA("xs:int"));
    std::atomic<int> erradas{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const bool valido = (i + t) % 2 == 0;
                QString erro;
                const bool r = validateAgainstSchema(valido ? "<a>7</a>" : "<a>sete</a>", arquivo,
                                                     t % 2 ? ValidatorMessages::XmlSec : ValidatorMessages::LibXml2,
                                                     erro);
                if (r != valido || (!valido && !erro.contains(QStringLiteral("sete")))) ++erradas;
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(erradas.load(), 0);
}

// A check of the schema file lends its reading to the validation that follows
// while it lives, and to nothing after it: a file changed, removed or made
// once the check has ended is seen by the next check and the next validation.
TEST(SchemasCompilados, AFileCheckServesOnlyTheValidationsInsideIt)
{
    testsupport::TempFolder pasta;
    const QString arquivo = pasta.file(QStringLiteral("a.xsd"));
    const QString outro = pasta.file(QStringLiteral("b.xsd"));
    const auto valida = [&](const char* xml) {
        QString erro;
        const bool ok = validateAgainstSchema(xml, arquivo, ValidatorMessages::LibXml2, erro);
        return ok ? QStringLiteral("ok") : erro.left(7);
    };

    {
        const SchemaFileCheck ausente(arquivo);
        EXPECT_FALSE(ausente.exists());
    }
    gravar(arquivo, schemaDeA("xs:int"));
    {
        const SchemaFileCheck criado(arquivo);
        EXPECT_TRUE(criado.exists());
        EXPECT_EQ(valida("<a>42</a>"), "ok");
        // Checks nest: an inner check of the same file, and one of another file, which is read as usual.
        const SchemaFileCheck interno(arquivo);
        EXPECT_TRUE(interno.exists());
        const SchemaFileCheck deOutro(outro);
        EXPECT_FALSE(deOutro.exists());
    }
    gravar(arquivo, schemaDeA("xs:boolean"));
    EXPECT_EQ(valida("<a>42</a>"), "1824 - ");
    {
        const SchemaFileCheck alterado(arquivo);
        EXPECT_TRUE(alterado.exists());
        EXPECT_EQ(valida("<a>true</a>"), "ok");
    }
    gravar(arquivo, schemaDeA("xs:int"));
    EXPECT_EQ(valida("<a>42</a>"), "ok");
    QFile::remove(arquivo);
    const SchemaFileCheck removido(arquivo);
    EXPECT_FALSE(removido.exists());
    EXPECT_EQ(valida("<a>42</a>"), "Erro: S");
}
