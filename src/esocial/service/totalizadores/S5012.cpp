/*
 * Reads an evtIrrf document into TEvtIrrf: it parses the text of Leitor.Arquivo, finds the event
 * element and fills the identification, InfoIRRF and its credit list, turning a standard exception
 * into false plus Erro.
 */
#include "esocial/service/totalizadores/S5012.h"

#include <exception>

namespace esocial {

using namespace resposta;
using namespace totalizador;
using namespace s5012;

bool TEvtIrrf::LerXML()
{
    try {
        XML = Leitor.Arquivo.toUtf8();
        const TDocumentoResposta doc(XML);
        xmlNodePtr raiz = ElementoOuDescendente(doc.Raiz(), QStringLiteral("evtIrrf"));
        // Erro is not set here; SetXml words an empty one as a document of another type.
        if (!raiz)
            return false;
        Id = Atributo(raiz, QStringLiteral("Id"));

        LerIdentificacao(raiz, IdeEvento, IdeEmpregador);

        xmlNodePtr info = Filho(raiz, QStringLiteral("infoIRRF"));
        const TCampos c(info);
        InfoIRRF.nrRecArqBase = c.Str(QStringLiteral("nrRecArqBase"));
        InfoIRRF.indExistInfo = static_cast<int>(c.Int(QStringLiteral("indExistInfo")));
        // Items are appended, so a second read into the same object would repeat them; SetXml
        // reads into a new TEvtIrrf.
        LerLista(info, QStringLiteral("infoCRContrib"), InfoIRRF.InfoCRContrib,
                 [](const TCampos& c, xmlNodePtr, TInfoCRContribCollectionItem& i) {
                     i.tpCR = c.Str(QStringLiteral("tpCR"));
                     i.vrCR = c.Dec(QStringLiteral("vrCR"));
                 });
        return true;
    } catch (const std::exception& e) {
        Erro = QString::fromUtf8(e.what());
        return false;
    }
}

}  // namespace esocial
