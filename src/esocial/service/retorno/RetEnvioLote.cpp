/*
 * Reads the receipt of a sent lot by handing the children of the root to the shared group readers,
 * which skip absent ones.
 */
#include "esocial/service/retorno/RetEnvioLote.h"

#include "esocial/service/retorno/LeituraComum.h"

#include <exception>

namespace esocial {

using namespace resposta;

bool TRetEnvioLote::LerXml()
{
    try {
        const TDocumentoResposta doc(Leitor.Arquivo.toUtf8());
        xmlNodePtr raiz = ElementoOuDescendente(doc.Raiz(), QStringLiteral("retornoEnvioLoteEventos"));
        if (!raiz)
            return false;
        LerInscricao(Filho(raiz, QStringLiteral("ideEmpregador")), IdeEmpregador);
        LerInscricao(Filho(raiz, QStringLiteral("ideTransmissor")), IdeTransmissor);
        LerStatus(Filho(raiz, QStringLiteral("status")), Status);
        LerDadosRecepcaoLote(Filho(raiz, QStringLiteral("dadosRecepcaoLote")), DadosRecLote);
        return true;
    } catch (const std::exception&) {
        // A malformed text and an unreadable field end up alike here, with no reason kept for the
        // caller.
        return false;
    }
}

}  // namespace esocial
