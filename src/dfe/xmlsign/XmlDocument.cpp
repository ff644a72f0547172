/*
 * Parses XML text into a libxml2 tree and then searches it, marks its id attributes, and writes it
 * back whole, by node or in canonical form. The wrapper class owns the tree and frees it, while
 * the free functions work on raw document and node pointers, so a node they return is usable only
 * while its document lives. Canonicalising and locating the signature node raise EQzDFeException
 * when they fail; the plain searches and readers give null or empty instead. Ids have to be
 * declared on a tree before anything looks a node up by id in it.
 */
#include "dfe/xmlsign/XmlDocument.h"

#include "dfe/ssl/DFeException.h"
#include "platform/XmlParse.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

#include <memory>
#include <mutex>

namespace dfe::xmlsign {

// validateAgainstSchema calls this before it touches its schema cache, whose constructor already
// calls into libxml2.
void ensureLibXml2()
{
    plat::xml::iniciar();
}

XmlDocument& XmlDocument::operator=(XmlDocument&& o) noexcept
{
    // Without this test a self-move would free the tree and leave the object empty.
    if (this != &o) {
        reset();
        m_doc = o.m_doc;
        o.m_doc = nullptr;
    }
    return *this;
}

void XmlDocument::reset()
{
    if (m_doc) xmlFreeDoc(m_doc);
    m_doc = nullptr;
}

// release() hands the parsed tree to the new object, which from then on is the one to free it.
XmlDocument XmlDocument::parse(const QByteArray& text)
{
    return XmlDocument(plat::xml::ler(text, plat::xml::CodificacaoDeclarada).release());
}

XmlDocument XmlDocument::parseWithIdDeclarations(const QByteArray& text)
{
    return XmlDocument(plat::xml::ler(text, plat::xml::CodificacaoDeclarada | plat::xml::DeclaracoesId).release());
}

// A null document or a failed allocation gives an empty array. XML_SAVE_NO_EMPTY writes an element
// without content as a start and an end tag, not in the short form.
QByteArray XmlDocument::serialize() const
{
    if (!m_doc) return {};
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer) return {};
    QByteArray out;
    if (xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buffer, nullptr, XML_SAVE_NO_EMPTY)) {
        xmlSaveDoc(ctxt, m_doc);
        // Closing flushes what is still pending into the buffer, so it has to come before the
        // content is read.
        xmlSaveClose(ctxt);
        out = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    }
    xmlBufferFree(buffer);
    return out;
}

// Cuts at the first colon: "ds:Signature" gives "Signature", and a name without a colon comes back
// unchanged.
QString localName(const QString& name)
{
    const int colon = name.indexOf(QLatin1Char(':'));
    return colon >= 0 ? name.mid(colon + 1) : name;
}

namespace {

// Visible to the canonicalisation: every node, attribute and namespace node
// that lies in an element of the local name or is that element (the same
// selection as "(//.|//@*|//namespace::*)[ancestor-or-self::*[local-name()=name]]").
struct Selecao {
    // Borrowed from the caller's byte array, which must outlive the canonicalisation.
    const xmlChar* nome;
};

int dentroDoElemento(void* dados, xmlNodePtr node, xmlNodePtr parent)
{
    const auto* selecao = static_cast<const Selecao*>(dados);
    // Attributes and namespace nodes belong to the element given as parent;
    // a namespace node is an xmlNs, which only shares the type field with a node.
    xmlNodePtr n = (!node || node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
    // Climbs towards the document node, so a node is visible when it or an ancestor at whatever
    // depth has the name; the cost grows with depth.
    for (; n; n = n->parent)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, selecao->nome)) return 1;
    return 0;
}

}  // namespace

QByteArray canonicalOfElement(xmlDocPtr doc, const QString& name)
{
    const QByteArray local = localName(name).toUtf8();
    const xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    // Checked first so that a missing element gets its own message rather than the general C14N
    // one.
    if (!root || !firstElementNamed(root, local.constData()))
        throw EQzDFeException(QStringLiteral("Nenhum elemento encontrado"));
    Selecao selecao{reinterpret_cast<const xmlChar*>(local.constData())};
    // The root element selects all the document holds but what lies outside
    // it; of that, canonical form writes only processing instructions. With
    // none there, the whole document is the same selection, made without
    // asking for every node.
    bool todoODocumento = isElementNamed(root, local.constData());
    for (xmlNodePtr n = doc->children; todoODocumento && n; n = n->next)
        todoODocumento = n->type != XML_PI_NODE;
    std::unique_ptr<xmlOutputBuffer, decltype(&xmlOutputBufferClose)> buffer(xmlAllocOutputBuffer(nullptr),
                                                                             &xmlOutputBufferClose);
    if (!buffer) throw EQzDFeException(QStringLiteral("Erro ao aplicar transformação C14N"));
    // A null callback makes every node visible. The arguments after it ask for inclusive C14N 1.0,
    // with no prefix list and with comments left out.
    const int rc = xmlC14NExecute(doc, todoODocumento ? nullptr : dentroDoElemento, &selecao, XML_C14N_1_0, nullptr, 0, buffer.get());
    const xmlChar* conteudo = xmlOutputBufferGetContent(buffer.get());
    const size_t tamanho = xmlOutputBufferGetSize(buffer.get());
    if (rc < 0 || !conteudo || tamanho == 0)
        throw EQzDFeException(QStringLiteral("Erro ao aplicar transformação C14N"));
    // Copies the bytes, since the buffer is closed on return.
    return QByteArray(reinterpret_cast<const char*>(conteudo), static_cast<qsizetype>(tamanho));
}

namespace {

// An empty nsUri accepts a node in whatever namespace, or in none.
bool matches(xmlNodePtr node, const QByteArray& name, const QByteArray& nsUri)
{
    if (!node->name || name != reinterpret_cast<const char*>(node->name)) return false;
    if (nsUri.isEmpty()) return true;
    return node->ns && node->ns->href && nsUri == reinterpret_cast<const char*>(node->ns->href);
}

// Depth first, in document order: a child's whole subtree is searched before its next sibling. The
// starting node itself is not tested.
xmlNodePtr findBelow(xmlNodePtr node, const QByteArray& name, const QByteArray& nsUri)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (matches(child, name, nsUri)) return child;
        if (xmlNodePtr found = findBelow(child, name, nsUri)) return found;
    }
    return nullptr;
}

xmlNodePtr findFrom(xmlNodePtr node, const QByteArray& name, const QByteArray& nsUri)
{
    if (!node) return nullptr;
    // An empty name selects the starting node itself.
    if (name.isEmpty() || matches(node, name, nsUri)) return node;
    return findBelow(node, name, nsUri);
}

}  // namespace

xmlNodePtr findNode(xmlNodePtr start, const QString& name, const QString& nsUri)
{
    return findFrom(start, name.toUtf8(), nsUri.toUtf8());
}

// Looks near the signed element first, then near the root. For NFe holding infNFe and then
// Signature, with infElement "infNFe", the start moves from infNFe up to NFe, whose last element
// child is the Signature. In a batch of several NFe this finds the one belonging to the first
// infNFe.
xmlNodePtr findSignatureNode(xmlDocPtr doc, const QString& infElement, const QString& name, const QString& nsUri)
{
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root) throw EQzDFeException(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));
    const QByteArray n = name.toUtf8();
    const QByteArray ns = nsUri.toUtf8();

    xmlNodePtr start = root;
    const QString inf = localName(infElement);
    if (!inf.isEmpty()) {
        start = findNode(root, inf, QString());
        if (!start) throw EQzDFeException(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));
        // The root's parent is the document node, not an element, so a start that is already the
        // root stays there.
        if (start->parent && start->parent->name && start->parent->type == XML_ELEMENT_NODE) start = start->parent;
    }

    auto firstMatchAmongFollowing = [&](xmlNodePtr node) -> xmlNodePtr {
        // The node itself is left out; each later sibling is searched with its whole subtree.
        for (xmlNodePtr sib = node ? node->next : nullptr; sib; sib = sib->next)
            if (xmlNodePtr found = findFrom(sib, n, ns)) return found;
        return nullptr;
    };
    // Only the last element child is searched here, not the earlier ones. When start has no
    // element child, findFrom receives null and the next step goes on.
    if (xmlNodePtr found = findFrom(xmlLastElementChild(start), n, ns)) return found;
    if (xmlNodePtr found = firstMatchAmongFollowing(start)) return found;
    if (xmlNodePtr found = findFrom(xmlLastElementChild(root), n, ns)) return found;
    if (xmlNodePtr found = firstMatchAmongFollowing(root)) return found;
    throw EQzDFeException(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
}

// Covers start, its descendants and its following siblings with theirs, in document order; unlike
// findBelow, it accepts elements only.
xmlNodePtr firstElementNamed(xmlNodePtr start, const char* local)
{
    for (xmlNodePtr node = start; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(local)))
            return node;
        if (xmlNodePtr found = firstElementNamed(node->children, local)) return found;
    }
    return nullptr;
}

namespace {

// Compares with the name as written in the document. For prefix "ds" and name "ds:Signature",
// position 2 must hold the colon and the rest must equal "Signature"; an element without a prefix
// needs the bare name.
bool hasQualifiedName(const xmlNode* node, const QByteArray& name)
{
    if (!node->ns || !node->ns->prefix) return name == reinterpret_cast<const char*>(node->name);
    const qsizetype prefix = qstrlen(reinterpret_cast<const char*>(node->ns->prefix));
    return name.size() > prefix && name.at(prefix) == ':' &&
           name.startsWith(reinterpret_cast<const char*>(node->ns->prefix)) &&
           name.mid(prefix + 1) == reinterpret_cast<const char*>(node->name);
}

// The value of an attribute of a type other than CDATA: spaces at the ends
// dropped, each run of spaces made one.
QByteArray normalizedTokens(const QByteArray& value)
{
    QByteArray out;
    out.reserve(value.size());
    for (const char c : value) {
        if (c == ' ' && (out.isEmpty() || out.endsWith(' '))) continue;
        out += c;
    }
    // At most one trailing space can be left: "  a  b  " has become "a b " by now.
    if (out.endsWith(' ')) out.chop(1);
    return out;
}

void declareIdsBelow(xmlDocPtr doc, xmlNodePtr node, const QByteArray& element, const QByteArray& attribute)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (hasQualifiedName(node, element)) {
            for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
                // An attribute with a namespace prefix is never taken as the id.
                if (attr->ns || attribute != reinterpret_cast<const char*>(attr->name)) continue;
                xmlChar* raw = xmlNodeListGetString(doc, attr->children, 1);
                const QByteArray value(raw ? reinterpret_cast<const char*>(raw) : "");
                xmlFree(raw);
                const QByteArray id = normalizedTokens(value);
                // Replaces the value of the existing attribute, so attr stays valid for the
                // registration below, and the tree then holds the same text as the id table.
                if (id != value) xmlSetProp(node, attr->name, reinterpret_cast<const xmlChar*>(id.constData()));
                // With duplicate ids the first in document order keeps the entry, and later ones
                // are not registered.
                if (!xmlGetID(doc, reinterpret_cast<const xmlChar*>(id.constData())))
                    xmlAddID(nullptr, doc, reinterpret_cast<const xmlChar*>(id.constData()), attr);
                break;
            }
        }
        declareIdsBelow(doc, node->children, element, attribute);
    }
}

}  // namespace

// The element name is matched with its prefix, unlike in canonicalOfElement, which drops it. A
// null document or an empty name changes nothing.
void declareIdAttribute(xmlDocPtr doc, const QString& elementName, const QString& attribute)
{
    if (!doc || elementName.isEmpty() || attribute.isEmpty()) return;
    declareIdsBelow(doc, xmlDocGetRootElement(doc), elementName.toUtf8(), attribute.toUtf8());
}

bool isElementNamed(const xmlNode* node, const char* local)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(local));
}

// Joins the text of all descendants and trims the ends; a null node gives an empty string.
QString textOf(const xmlNode* node)
{
    if (!node)
        return {};
    xmlChar* content = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(content)).trimmed();
    xmlFree(content);
    return text;
}

// The value is not trimmed. xmlGetProp ignores namespaces, so a prefixed attribute with this local
// name can match too.
QString attributeOf(const xmlNode* node, const char* name)
{
    if (!node)
        return {};
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

QString serializeNode(xmlDocPtr doc, const xmlNode* node)
{
    if (!doc || !node)
        return {};
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer)
        return {};
    // Level 0 and format 0 add no indentation, so the text keeps the whitespace of the tree.
    xmlNodeDump(buffer, doc, const_cast<xmlNode*>(node), 0, 0);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
    return text;
}

}  // namespace dfe::xmlsign
