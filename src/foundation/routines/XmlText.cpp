/*
 * Takes values out of XML by two routes and rewrites XML by a third. fLerTagXML and
 * fLerAtributoXML search the plain text by position. fLerRespostaProcessamento sends cdResposta
 * and descResposta to respostaDe, which parses through lerResposta and keeps the last result per
 * thread, and sends other tags to the text search. fRemoverEventosLote and fFormatarXML load a
 * libxml2 tree, write it out through serialise and free it themselves.
 */
#include "foundation/routines/XmlText.h"

#include "foundation/routines/TextRoutines.h"
#include "platform/Messages.h"
#include "platform/XmlParse.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>

QString fLerTagXML(const QString& cTag, const QString& cXML, int nInicio)
{
    // Turns the 1-based position into an index; values below 1 count as 1.
    const qsizetype from = std::max(nInicio, 1) - 1;
    if (from >= cXML.size())
        return {};
    const qsizetype p1 = cXML.indexOf(QLatin1Char('<') + cTag, from);
    if (p1 < 0)
        return {};
    const qsizetype p2 = cXML.indexOf(QStringLiteral("</") + cTag + QLatin1Char('>'), p1);
    if (p2 < 0)
        return {};
    const qsizetype gt = cXML.indexOf(QLatin1Char('>'), p1 + cTag.size() + 1);
    if (gt < 0 || gt >= p2)
        return {};
    // In "<a><b>1</b></a>" the tag b has p1 = 3, gt = 5 and p2 = 7, so one character is taken from
    // index 6. An element without content or without a closing tag gives an empty text.
    const qsizetype start = gt + 1;
    if (start >= p2)
        return {};
    return cXML.mid(start, p2 - start);
}

QString fLerAtributoXML(const QString& cTag, const QString& cAtributo, const QString& cXML)
{
    QString xml = cXML;
    // With one kind of quote, a single search key finds attributes written either way.
    xml.replace(QLatin1Char('\''), QLatin1Char('"'));
    const QString open = QLatin1Char('<') + cTag;
    const qsizetype p = xml.indexOf(open);
    if (p < 0)
        return {};
    const qsizetype gt = xml.indexOf(QLatin1Char('>'), p + open.size());
    if (gt < 0)
        return {};
    // Collapsing the blanks first lets the single replacement of " =" below handle any number of
    // them: Id   ="x" becomes Id="x".
    QString tag = fRemoverEspacosDuplos(xml.mid(p + open.size(), gt - p - open.size()).trimmed());
    tag.replace(QStringLiteral(" ="), QStringLiteral("="));
    const QString key = cAtributo + QStringLiteral("=\"");
    const qsizetype k = tag.indexOf(key);
    if (k < 0)
        return {};
    const qsizetype start = k + key.size();
    const qsizetype end = tag.indexOf(QLatin1Char('"'), start);
    if (end < 0)
        return {};
    return tag.mid(start, end - start).trimmed();
}

namespace {

QString textoDoElemento(xmlNodePtr n)
{
    if (!n)
        return {};
    // xmlNodeGetContent joins the text of all descendants in a new buffer that the caller owns, so
    // it is freed once the QString holds its copy.
    xmlChar* v = xmlNodeGetContent(n);
    const QString r = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)).trimmed() : QString();
    xmlFree(v);
    return r;
}

// The code and description of one answer, read once.
struct RespostaLida {
    QString codigo, descricao;
    QString primeiroCodigo;  // the first cdResposta of the document: a receipt's or a lot's status
};

RespostaLida lerResposta(const QString& cXML)
{
    RespostaLida r;
    const QByteArray bytes = cXML.toUtf8();
    plat::xml::Documento doc = plat::xml::ler(bytes);
    if (!doc) {
        // A piece of an answer may hold several groups side by side (XML
        // content, not a document): it is read inside one element of ours.
        QByteArray conteudo = bytes.trimmed();
        // An XML declaration is allowed only at the very start of a document; left inside the
        // wrapper it would make this second reading fail too.
        if (conteudo.startsWith("<?xml"))
            conteudo = conteudo.mid(conteudo.indexOf("?>") + 2);
        doc = plat::xml::ler("<conteudo>" + conteudo + "</conteudo>");
    }
    // Neither reading worked, so all three fields stay empty.
    if (!doc)
        return r;
    // A document that is itself the group counts as the group.
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
    xmlNodePtr grupo = plat::xml::elementoOuDescendente(raiz, "processamento");
    xmlNodePtr onde = grupo ? grupo : raiz;
    const auto campo = [&](const char* nome) {
        xmlNodePtr n = plat::xml::elementoOuDescendente(onde, nome);
        return textoDoElemento(n);
    };
    r.codigo = campo("cdResposta");
    r.descricao = campo("descResposta");
    // Searched from the root even when a group exists. With cdResposta 201 ahead of a group whose
    // own is 301, codigo is 301 and primeiroCodigo 201.
    r.primeiroCodigo = textoDoElemento(plat::xml::elementoOuDescendente(raiz, "cdResposta"));
    return r;
}

// One flow asks the same answer's code several times: the last answer read
// on this thread is kept with what was read from it.
const RespostaLida& respostaDe(const QString& cXML)
{
    // The returned reference points into this thread's storage and is overwritten when another
    // text is asked for, so callers copy the field at once.
    thread_local QString ultimoTexto;
    thread_local RespostaLida ultimaResposta;
    thread_local bool lida = false;
    // lida tells an empty text already read from nothing read yet; comparing sizes first avoids
    // most full comparisons of long answers.
    if (!lida || ultimoTexto.size() != cXML.size() || ultimoTexto != cXML) {
        ultimaResposta = lerResposta(cXML);
        ultimoTexto = cXML;
        lida = true;
    }
    return ultimaResposta;
}

}  // namespace

QString fLerRespostaProcessamento(const QString& cXML, const QString& cTag)
{
    if (cTag.compare(QLatin1String("cdResposta"), Qt::CaseInsensitive) == 0)
        return respostaDe(cXML).codigo;
    if (cTag.compare(QLatin1String("descResposta"), Qt::CaseInsensitive) == 0)
        return respostaDe(cXML).descricao;
    // The text search is case-sensitive, unlike the two comparisons above. A missing or blank
    // group falls back to the whole document.
    const QString group = fLerTagXML(QStringLiteral("processamento"), cXML, 1);
    if (!fVazio(group))
        return fLerTagXML(cTag, group, 1).trimmed();
    return fLerTagXML(cTag, cXML, 1).trimmed();
}

QString fLerPrimeiroCdResposta(const QString& cXML) { return respostaDe(cXML).primeiroCodigo; }

QString fLerCdResposta(const QString& cXML)
{
    return fLerRespostaProcessamento(cXML, QStringLiteral("cdResposta"));
}

QString fLerDescResposta(const QString& cXML)
{
    return fLerRespostaProcessamento(cXML, QStringLiteral("descResposta"));
}

namespace {

xmlNodePtr firstElement(xmlNodePtr node)
{
    // Skips text and comment nodes, such as the line breaks between elements; the given node
    // itself may be the result.
    for (; node; node = node->next)
        if (node->type == XML_ELEMENT_NODE)
            return node;
    return nullptr;
}

xmlNodePtr childNamed(xmlNodePtr parent, const char* name)
{
    // Looks at direct children only. A null parent gives null, so calls can be chained without a
    // test between them.
    for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, reinterpret_cast<const xmlChar*>(name)) == 0)
            return c;
    return nullptr;
}

QByteArray serialise(xmlDocPtr doc, bool withDeclaration, bool indent)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    int options = withDeclaration ? 0 : XML_SAVE_NO_DECL;
    if (indent)
        options |= XML_SAVE_FORMAT;
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", options);
    xmlSaveDoc(save, doc);
    // Closing flushes the pending output into the buffer and frees the context, so the content may
    // be read only after it.
    xmlSaveClose(save);
    QByteArray out(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return out;
}

QString lastXmlError(const char* fallback)
{
    const xmlError* e = xmlGetLastError();
    return e && e->message ? QString::fromUtf8(e->message).trimmed() : QString::fromUtf8(fallback);
}

}  // namespace

QByteArray fRemoverEventosLote(const QByteArray& cXML)
{
    // libxml2 keeps the last error of the thread; without the reset, lastXmlError could show one
    // from an earlier call.
    xmlResetLastError();
    // release() hands the tree over as a raw pointer, so each return below has to free it.
    xmlDocPtr doc = plat::xml::ler(cXML, plat::xml::CodificacaoDeclarada).release();
    if (!doc) {
        plat::messages().warning(lastXmlError("Falha ao interpretar o XML do lote"));
        return cXML;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    // The path is fixed: the root, its first child element, then eventos.
    xmlNodePtr eventos = childNamed(root ? firstElement(root->children) : nullptr, "eventos");
    if (!eventos) {
        xmlFreeDoc(doc);
        plat::messages().warning(QStringLiteral("Elemento \"eventos\" não encontrado no lote"));
        return cXML;
    }
    if (xmlNodePtr first = childNamed(eventos, "evento")) {
        // Unlinking only detaches the node from the tree; its memory has to be freed separately.
        xmlUnlinkNode(first);
        xmlFreeNode(first);
    }
    for (xmlNodePtr c = eventos->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        // The node removed here is a child of c, not c itself, so c->next stays valid for the
        // loop.
        if (xmlNodePtr inner = childNamed(c, "evento")) {
            xmlUnlinkNode(inner);
            xmlFreeNode(inner);
        }
    }
    // The result carries a declaration only if the input had one; without it, the line break
    // libxml2 adds at the end is trimmed too.
    const bool declared = cXML.trimmed().startsWith("<?xml");
    const QByteArray out = serialise(doc, declared, false);
    xmlFreeDoc(doc);
    return declared ? out : out.trimmed();
}

QString fFormatarXML(const QString& cXML)
{
    const QByteArray bytes = cXML.toUtf8();
    // Blank text nodes must not be in the tree, because libxml2 does not indent inside an element
    // that has text among its children.
    xmlDocPtr doc = plat::xml::ler(bytes, plat::xml::SemBrancos).release();
    if (!doc)
        return cXML;
    const bool declared = cXML.trimmed().startsWith(QStringLiteral("<?xml"));
    const QByteArray out = serialise(doc, declared, true);
    xmlFreeDoc(doc);
    return QString::fromUtf8(out).trimmed();
}

QString fCodigosBasesRubricas()
{
    return QStringLiteral("(920,923,925,930,933,935,945,960,963,965,971,972,983,995,996)");
}

TVisibilidadeItem fVisibilidadeItem(bool bVisivel)
{
    return bVisivel ? TVisibilidadeItem::Sempre : TVisibilidadeItem::Nunca;
}
