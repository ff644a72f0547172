#include "platform/XmlParse.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>

#include <climits>
#include <mutex>

namespace plat::xml {

namespace {

// Stops the parse at the DOCTYPE, before any declaration is read.
void recusarDoctype(void* contexto, const xmlChar*, const xmlChar*, const xmlChar*)
{
    xmlStopParser(static_cast<xmlParserCtxtPtr>(contexto));
}

// The internal subset holds only ID attribute declarations (#IMPLIED); no
// external subset, no entity, no element declaration, no default value.
bool somenteDeclaracoesId(xmlDocPtr doc)
{
    if (doc->extSubset)
        return false;
    const xmlDtdPtr dtd = doc->intSubset;
    if (!dtd)
        return true;
    if (dtd->ExternalID || dtd->SystemID || dtd->entities || dtd->pentities || dtd->notations)
        return false;
    for (xmlNodePtr n = dtd->children; n; n = n->next) {
        if (n->type != XML_ATTRIBUTE_DECL)
            return false;
        const auto* a = reinterpret_cast<xmlAttributePtr>(n);
        if (a->atype != XML_ATTRIBUTE_ID || a->def != XML_ATTRIBUTE_IMPLIED || a->defaultValue)
            return false;
    }
    return true;
}

}  // namespace

void iniciar()
{
    static std::once_flag once;
    std::call_once(once, [] {
        LIBXML_TEST_VERSION
        xmlInitParser();
        // Nothing the program reads may reach the network, also not through
        // a schema's import; local schema files still include each other.
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    });
}

Documento ler(const QByteArray& bytes, int opcoes)
{
    iniciar();
    if (bytes.trimmed().isEmpty() || bytes.size() > INT_MAX)
        return nullptr;
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!ctxt)
        return nullptr;
    if (!(opcoes & DeclaracoesId))
        ctxt->sax->internalSubset = recusarDoctype;
    // No network, no entity substitution, no DTD loading, no default
    // attributes, no XInclude; errors are not printed.
    int flags = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (opcoes & SemBrancos)
        flags |= XML_PARSE_NOBLANKS;
    const bool declarada = opcoes & CodificacaoDeclarada;
    if (!declarada)
        flags |= XML_PARSE_IGNORE_ENC;
    Documento doc(xmlCtxtReadMemory(ctxt.get(), bytes.constData(), static_cast<int>(bytes.size()), nullptr,
                                    declarada ? nullptr : "UTF-8", flags));
    if (!doc || !ctxt->wellFormed || !xmlDocGetRootElement(doc.get()))
        return nullptr;
    if (opcoes & DeclaracoesId ? !somenteDeclaracoesId(doc.get()) : (doc->intSubset || doc->extSubset))
        return nullptr;
    return doc;
}

bool nomeLocal(const xmlNode* no, const char* nome, Caixa caixa)
{
    if (!no || no->type != XML_ELEMENT_NODE || !no->name || !nome)
        return false;
    const char* proprio = reinterpret_cast<const char*>(no->name);
    return caixa == Caixa::Exata ? qstrcmp(proprio, nome) == 0 : qstricmp(proprio, nome) == 0;
}

xmlNodePtr descendente(const xmlNode* inicio, const char* nome, Caixa caixa)
{
    for (xmlNodePtr c = inicio ? inicio->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (nomeLocal(c, nome, caixa))
            return c;
        if (xmlNodePtr d = descendente(c, nome, caixa))
            return d;
    }
    return nullptr;
}

xmlNodePtr elementoOuDescendente(const xmlNode* inicio, const char* nome, Caixa caixa)
{
    return nomeLocal(inicio, nome, caixa) ? const_cast<xmlNodePtr>(inicio) : descendente(inicio, nome, caixa);
}

}  // namespace plat::xml
