#pragma once
// libxml2 helpers for the XML-signature providers: a document that owns its
// libxml2 tree, parsing with no network access and no entity expansion, the
// canonical form of an element by name, node searches and serialisation.
#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

namespace dfe::xmlsign {

// Process-wide libxml2 start-up (once, any thread). No global parser flags
// are changed: every parse states its own options.
void ensureLibXml2();

class XmlDocument {
public:
    XmlDocument() = default;
    explicit XmlDocument(xmlDocPtr doc) : m_doc(doc) {}
    ~XmlDocument() { reset(); }
    XmlDocument(XmlDocument&& o) noexcept : m_doc(o.m_doc) { o.m_doc = nullptr; }
    XmlDocument& operator=(XmlDocument&& o) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses the text through the program's one safe parse (no network, no
    // entities, a DOCTYPE refused). A null document when the text does not
    // parse or is refused.
    static XmlDocument parse(const QByteArray& text);
    // The same, for the signer's own text: an internal subset that declares
    // nothing but ID attributes is accepted, and those attributes become IDs.
    static XmlDocument parseWithIdDeclarations(const QByteArray& text);

    xmlDocPtr get() const { return m_doc; }
    bool isNull() const { return m_doc == nullptr; }
    xmlNodePtr root() const { return m_doc ? xmlDocGetRootElement(m_doc) : nullptr; }
    void reset();

    // The document as text, unformatted, empty elements written as start and end tag.
    QByteArray serialize() const;

private:
    xmlDocPtr m_doc = nullptr;
};

// The local part of a name ("ds:Signature" gives "Signature").
QString localName(const QString& name);

// Canonical XML 1.0 (inclusive, without comments) of every element with the
// local name and its content: the element with the namespaces and xml:
// attributes it inherits. Walks the tree, with no XPath selection. Raises
// EQzDFeException "Nenhum elemento encontrado" or "Erro ao aplicar transformação C14N".
QByteArray canonicalOfElement(xmlDocPtr doc, const QString& name);

// The node itself when name is empty or it matches, else the first match in
// a depth-first search of its children. With a namespace, a match also needs
// a namespace with that URI.
xmlNodePtr findNode(xmlNodePtr start, const QString& name, const QString& nsUri);

// The signature node below the element that holds infElement (or the root).
// Raises "Erro: Falha ao localizar o nó Raiz" or "Erro: Falha ao localizar o nó de Assinatura".
xmlNodePtr findSignatureNode(xmlDocPtr doc, const QString& infElement, const QString& name, const QString& nsUri);

// Makes the attribute (without namespace) of every element with the name, as
// written with its prefix, an XML ID, as an internal subset that declares it
// "ID #IMPLIED" does while the text is parsed: the value loses its leading and
// trailing spaces and runs of spaces become one, and the ID resolves a
// reference "#value". A value given to an earlier element is left alone.
void declareIdAttribute(xmlDocPtr doc, const QString& elementName, const QString& attribute);

// The first element with the local name, in document order from start and its following siblings.
xmlNodePtr firstElementNamed(xmlNodePtr start, const char* localName);

// Small readers of a parsed document's nodes; a null node gives an empty value.
bool isElementNamed(const xmlNode* node, const char* localName);
QString textOf(const xmlNode* node);  // the node's whole text content, trimmed
QString attributeOf(const xmlNode* node, const char* name);
QString serializeNode(xmlDocPtr doc, const xmlNode* node);

}  // namespace dfe::xmlsign
