#include "export/engine/RetornoEventoLote.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace {

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

bool elemento(const xmlNode* n, const char* nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nome)) == 0;
}

const xmlNode* descendente(const xmlNode* raiz, const char* nome)
{
    for (const xmlNode* n = raiz; n; n = n->next) {
        if (elemento(n, nome))
            return n;
        if (n->type == XML_ELEMENT_NODE)
            if (const xmlNode* achado = descendente(n->children, nome))
                return achado;
    }
    return nullptr;
}

QString atributo(const xmlNode* n, const char* nome)
{
    if (!n)
        return {};
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    if (!v)
        return {};
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return t;
}

QString serializar(xmlDoc* doc, const xmlNode* n)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc, const_cast<xmlNode*>(n), 0, 0);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
    return t;
}

}  // namespace

TRetornoEventoLote fRetornoEventoLote(const QByteArray& cResposta, const QString& cEvento)
{
    TRetornoEventoLote r;
    std::unique_ptr<xmlDoc, DocDeleter> doc(
        xmlReadMemory(cResposta.constData(), static_cast<int>(cResposta.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc)
        return r;
    r.Legivel = true;
    const xmlNode* eventos = descendente(xmlDocGetRootElement(doc.get()), "retornoEventos");
    if (!eventos)
        return r;
    const QString procurado = cEvento.trimmed();
    for (const xmlNode* n = eventos->children; n; n = n->next) {
        if (!elemento(n, "evento"))
            continue;
        r.TemEventos = true;
        const xmlNode* documento = descendente(n->children, "eSocial");
        const xmlNode* retorno = descendente(documento ? documento->children : n->children, "retornoEvento");
        if (procurado.isEmpty() || (atributo(n, "Id") != procurado && atributo(retorno, "Id") != procurado))
            continue;
        r.Encontrado = true;
        r.Parte = serializar(doc.get(), documento ? documento : n);
        return r;
    }
    return r;
}
