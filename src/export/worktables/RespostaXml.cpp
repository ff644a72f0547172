#include "export/worktables/RespostaXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

std::optional<QDateTime> fDataHoraResposta(const QString& cTexto)
{
    const QString texto = cTexto.trimmed().left(19);
    if (texto.isEmpty() || texto == QLatin1String("01/01/0001 00:00:00"))
        return std::nullopt;
    const QDate data = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!data.isValid())
        return std::nullopt;
    QTime hora(0, 0, 0);
    if (texto.size() > 10) {
        if (texto.at(10) != QLatin1Char('T'))
            return std::nullopt;
        hora = QTime::fromString(texto.mid(11), QStringLiteral("HH:mm:ss"));
        if (!hora.isValid())
            return std::nullopt;
    }
    return QDateTime(data, hora);
}

namespace {

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

bool nomeLocal(const xmlNode* n, const char* nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nome)) == 0;
}

const xmlNode* primeiro(const xmlNode* raiz, const char* nome)
{
    for (const xmlNode* n = raiz; n; n = n->next) {
        if (nomeLocal(n, nome))
            return n;
        if (n->type == XML_ELEMENT_NODE)
            if (const xmlNode* achado = primeiro(n->children, nome))
                return achado;
    }
    return nullptr;
}

QString texto(const xmlNode* n)
{
    if (!n)
        return {};
    xmlChar* conteudo = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(conteudo)).trimmed();
    xmlFree(conteudo);
    return t;
}

QString atributo(const xmlNode* n, const char* nome)
{
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    if (!v)
        return {};
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return t;
}

}  // namespace

QList<TIdentificacaoEvento> fIdentificacoesEventosLote(const QByteArray& cXML)
{
    QList<TIdentificacaoEvento> lista;
    if (cXML.trimmed().isEmpty())
        return lista;
    std::unique_ptr<xmlDoc, DocDeleter> doc(xmlReadMemory(cXML.constData(), static_cast<int>(cXML.size()), nullptr,
                                                          nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                                       XML_PARSE_NOWARNING));
    if (!doc)
        return lista;
    const xmlNode* eventos = primeiro(xmlDocGetRootElement(doc.get()), "eventos");
    if (!eventos)
        return lista;
    for (const xmlNode* n = eventos->children; n; n = n->next) {
        if (!nomeLocal(n, "evento"))
            continue;
        lista.append({atributo(n, "Id"), texto(primeiro(n->children, "DigestValue"))});
    }
    return lista;
}
