#include "export/engine/RetornoEventoLote.h"

#include "dfe/xmlsign/XmlDocument.h"

#include <QHash>

namespace {

using dfe::xmlsign::attributeOf;
using dfe::xmlsign::isElementNamed;

const xmlNode* descendente(const xmlNode* raiz, const char* nome)
{
    return dfe::xmlsign::firstElementNamed(const_cast<xmlNode*>(raiz), nome);
}

}  // namespace

namespace {

// The events of one answer, read once: each evento's part under its own Id
// and under its retornoEvento's Id, in answer order.
struct TEventosResposta {
    bool Legivel = false;
    bool TemEventos = false;
    QHash<QString, QString> Partes;
};

TEventosResposta fLerEventosResposta(const QByteArray& cResposta)
{
    TEventosResposta r;
    const dfe::xmlsign::XmlDocument doc = dfe::xmlsign::XmlDocument::parse(cResposta);
    if (doc.isNull())
        return r;
    r.Legivel = true;
    const xmlNode* eventos = descendente(doc.root(), "retornoEventos");
    if (!eventos)
        return r;
    for (const xmlNode* n = eventos->children; n; n = n->next) {
        if (!isElementNamed(n, "evento"))
            continue;
        r.TemEventos = true;
        const xmlNode* documento = descendente(n->children, "eSocial");
        const xmlNode* retorno = descendente(documento ? documento->children : n->children, "retornoEvento");
        const QString parte = dfe::xmlsign::serializeNode(doc.get(), documento ? documento : n);
        // The first evento that carries an Id keeps it.
        for (const QString& id : {attributeOf(n, "Id"), attributeOf(retorno, "Id")})
            if (!id.isEmpty() && !r.Partes.contains(id))
                r.Partes.insert(id, parte);
    }
    return r;
}

}  // namespace

TRetornoEventoLote fRetornoEventoLote(const QByteArray& cResposta, const QString& cEvento)
{
    // Asked once per row of the consulted lot with the same answer: it is read once.
    thread_local QByteArray ultima;
    thread_local TEventosResposta eventos;
    if (cResposta != ultima || ultima.isEmpty()) {
        eventos = fLerEventosResposta(cResposta);
        ultima = cResposta;
    }
    TRetornoEventoLote r;
    r.Legivel = eventos.Legivel;
    r.TemEventos = eventos.TemEventos;
    const QString procurado = cEvento.trimmed();
    if (procurado.isEmpty())
        return r;
    const auto parte = eventos.Partes.constFind(procurado);
    if (parte != eventos.Partes.cend()) {
        r.Encontrado = true;
        r.Parte = *parte;
    }
    return r;
}
