#pragma once
// The one way this program turns XML bytes into a libxml2 tree: no network,
// no entity of any kind, no DTD. A document that carries a DOCTYPE is refused
// before any of its declarations is read; the one exception is the signer's
// own text, which may declare its Id attribute as an XML ID.
#include <QByteArray>

#include <libxml/tree.h>

#include <memory>

namespace plat::xml {

// libxml2 start-up, once per process (any thread): the external entity loader
// never reaches the network. No global parser flag is changed.
void iniciar();

enum Opcao {
    Estrita = 0,
    // An internal subset is accepted when it holds nothing but declarations
    // of attributes of type ID, #IMPLIED (the signer's own declaration).
    DeclaracoesId = 1,
    // Text nodes of blanks between elements are dropped (for re-indenting).
    SemBrancos = 2,
    // The encoding the document declares is honoured; otherwise the bytes are UTF-8.
    CodificacaoDeclarada = 4,
};

struct LiberaDocumento {
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
using Documento = std::unique_ptr<xmlDoc, LiberaDocumento>;

// The parsed document; nothing when the bytes are empty, not well-formed XML,
// have no root element or carry a DOCTYPE the options do not allow.
Documento ler(const QByteArray& bytes, int opcoes = Estrita);

// How an element's local name is compared with the one asked for.
enum class Caixa {
    Exata,     // byte for byte
    Ignorada,  // without regard to (ASCII) case
};

// Whether the node is an element of that local name (UTF-8).
bool nomeLocal(const xmlNode* no, const char* nome, Caixa caixa = Caixa::Ignorada);
// The first element of that local name below inicio (inicio excluded), depth
// first in document order, walking each node once; nothing when none.
xmlNodePtr descendente(const xmlNode* inicio, const char* nome, Caixa caixa = Caixa::Ignorada);
// inicio itself when it is an element of that name, else descendente.
xmlNodePtr elementoOuDescendente(const xmlNode* inicio, const char* nome, Caixa caixa = Caixa::Ignorada);

}  // namespace plat::xml
