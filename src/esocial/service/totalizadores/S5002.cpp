/*
 * Reads the evtIrrfBenef document: identification, worker, dependant deduction, then one item per
 * infoIrrf with its bases, withholdings and foreign payment data. Single groups are read through a
 * TCampos over the child node, repeated ones through LerLista, whose lambdas fill the item they
 * are given. All of it runs in one try block, so the first unreadable field stops the reading.
 */
#include "esocial/service/totalizadores/S5002.h"

#include <exception>

namespace esocial {

using namespace resposta;
using namespace totalizador;
using namespace s5002;

bool TEvtIrrfBenef::LerXML()
{
    try {
        XML = Leitor.Arquivo.toUtf8();
        const TDocumentoResposta doc(XML);
        xmlNodePtr raiz = ElementoOuDescendente(doc.Raiz(), QStringLiteral("evtIrrfBenef"));
        if (!raiz)
            return false;
        Id = Atributo(raiz, QStringLiteral("Id"));

        LerIdentificacao(raiz, IdeEvento, IdeEmpregador);

        // No null test is made on these two groups, so the reading relies on TCampos accepting a
        // missing node.
        IdeTrabalhador.cpfTrab = TCampos(Filho(raiz, QStringLiteral("ideTrabalhador"))).Str(QStringLiteral("cpfTrab"));
        InfoDep.vrDedDep = TCampos(Filho(raiz, QStringLiteral("infoDep"))).Dec(QStringLiteral("vrDedDep"));

        LerLista(raiz, QStringLiteral("infoIrrf"), InfoIrrf, [](const TCampos& c, xmlNodePtr no, TInfoIrrfCollectionItem& i) {
            i.CodCateg = static_cast<int>(c.Int(QStringLiteral("codCateg")));
            i.indResBr = c.Str(QStringLiteral("indResBr"));
            // Both inner lists start from no, the current infoIrrf, so bases and withholdings stay
            // with the category they belong to.
            LerLista(no, QStringLiteral("basesIrrf"), i.basesIrrf,
                     [](const TCampos& c, xmlNodePtr, TbasesIrrfCollectionItem& b) {
                         b.tpValor = static_cast<int>(c.Int(QStringLiteral("tpValor")));
                         b.valor = c.Dec(QStringLiteral("valor"));
                     });
            LerLista(no, QStringLiteral("irrf"), i.irrf, [](const TCampos& c, xmlNodePtr, TirrfCollectionItem& r) {
                r.tpCR = c.Str(QStringLiteral("tpCR"));
                r.vrIrrfDesc = c.Dec(QStringLiteral("vrIrrfDesc"));
            });
            // idePais and endExt lie two levels down, under idePgtoExt. When that group is absent,
            // these lines rely on Filho accepting a null parent.
            xmlNodePtr ext = Filho(no, QStringLiteral("idePgtoExt"));
            const TCampos pais(Filho(ext, QStringLiteral("idePais")));
            i.idePgtoExt.idePais.codPais = pais.Str(QStringLiteral("codPais"));
            i.idePgtoExt.idePais.indNIF = Codigo(StrToIndNIF, pais.Str(QStringLiteral("indNIF")));
            i.idePgtoExt.idePais.nifBenef = pais.Str(QStringLiteral("nifBenef"));
            const TCampos end(Filho(ext, QStringLiteral("endExt")));
            i.idePgtoExt.endExt.dscLograd = end.Str(QStringLiteral("dscLograd"));
            i.idePgtoExt.endExt.nrLograd = end.Str(QStringLiteral("nrLograd"));
            i.idePgtoExt.endExt.complem = end.Str(QStringLiteral("complem"));
            i.idePgtoExt.endExt.bairro = end.Str(QStringLiteral("bairro"));
            i.idePgtoExt.endExt.nmCid = end.Str(QStringLiteral("nmCid"));
            i.idePgtoExt.endExt.codPostal = end.Str(QStringLiteral("codPostal"));
        });
        return true;
    } catch (const std::exception& e) {
        // The text in XML and the members filled so far are kept next to the message.
        Erro = QString::fromUtf8(e.what());
        return false;
    }
}

}  // namespace esocial
