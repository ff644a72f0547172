#include "export/engine/RetornoEventoLote.h"

#include "dfe/xmlsign/XmlDocument.h"

namespace {

using dfe::xmlsign::attributeOf;
using dfe::xmlsign::isElementNamed;

const xmlNode* descendente(const xmlNode* raiz, const char* nome)
{
    return dfe::xmlsign::firstElementNamed(const_cast<xmlNode*>(raiz), nome);
}

}  // namespace

TRetornoEventoLote fRetornoEventoLote(const QByteArray& cResposta, const QString& cEvento)
{
    TRetornoEventoLote r;
    const dfe::xmlsign::XmlDocument doc = dfe::xmlsign::XmlDocument::parse(cResposta);
    if (doc.isNull())
        return r;
    r.Legivel = true;
    const xmlNode* eventos = descendente(doc.root(), "retornoEventos");
    if (!eventos)
        return r;
    const QString procurado = cEvento.trimmed();
    for (const xmlNode* n = eventos->children; n; n = n->next) {
        if (!isElementNamed(n, "evento"))
            continue;
        r.TemEventos = true;
        const xmlNode* documento = descendente(n->children, "eSocial");
        const xmlNode* retorno = descendente(documento ? documento->children : n->children, "retornoEvento");
        if (procurado.isEmpty() || (attributeOf(n, "Id") != procurado && attributeOf(retorno, "Id") != procurado))
            continue;
        r.Encontrado = true;
        r.Parte = dfe::xmlsign::serializeNode(doc.get(), documento ? documento : n);
        return r;
    }
    return r;
}
