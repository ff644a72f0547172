/*
 * Reads times out of answers and event identities out of a lot, with nullopt or an empty list
 * standing for input it cannot use.
 */
#include "export/worktables/RespostaXml.h"

#include "dfe/xmlsign/XmlDocument.h"

std::optional<QDateTime> fDataHoraResposta(const QString& cTexto)
{
    // Trimming comes first because the parts are found by position: 10 characters of date, the T
    // at index 10, then 8 of time.
    const QString texto = cTexto.trimmed().left(19);
    if (texto.isEmpty() || texto == QLatin1String("01/01/0001 00:00:00"))
        return std::nullopt;
    const QDate data = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!data.isValid())
        return std::nullopt;
    // A date alone counts as midnight.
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

using dfe::xmlsign::isElementNamed;

const xmlNode* primeiro(const xmlNode* raiz, const char* nome)
{
    return dfe::xmlsign::firstElementNamed(const_cast<xmlNode*>(raiz), nome);
}

}  // namespace

QList<TIdentificacaoEvento> fIdentificacoesEventosLote(const QByteArray& cXML)
{
    QList<TIdentificacaoEvento> lista;
    if (cXML.trimmed().isEmpty())
        return lista;
    const dfe::xmlsign::XmlDocument doc = dfe::xmlsign::XmlDocument::parse(cXML);
    if (doc.isNull())
        return lista;
    const xmlNode* eventos = primeiro(doc.root(), "eventos");
    if (!eventos)
        return lista;
    // Only direct children named evento count; whitespace text between them is skipped, so a list
    // index is the event's place in the lot.
    for (const xmlNode* n = eventos->children; n; n = n->next) {
        if (!isElementNamed(n, "evento"))
            continue;
        lista.append({dfe::xmlsign::attributeOf(n, "Id"), dfe::xmlsign::textOf(primeiro(n->children, "DigestValue"))});
    }
    return lista;
}
