/*
 * Reads the evtBasesTrab document into a tree of objects that mirrors its XML. LerXML takes the
 * event and employer data, the worker, and then the lists of contributions and bases. LerLista
 * pairs a repeated element with a lambda that fills one collection item, and nested lists are read
 * by calls inside the lambda of their parent. An exception from anywhere in that tree reaches the
 * single catch, which keeps its message in Erro.
 */
#include "esocial/service/totalizadores/S5001.h"

#include <exception>

namespace esocial {

using namespace resposta;
using namespace totalizador;
using namespace s5001;

bool TEvtBasesTrab::LerXML()
{
    try {
        // Stored before parsing, so XML holds the text received even when the document turns out
        // to be unreadable.
        XML = Leitor.Arquivo.toUtf8();
        const TDocumentoResposta doc(XML);
        xmlNodePtr raiz = ElementoOuDescendente(doc.Raiz(), QStringLiteral("evtBasesTrab"));
        if (!raiz)
            return false;
        Id = Atributo(raiz, QStringLiteral("Id"));

        LerIdentificacao(raiz, IdeEvento, IdeEmpregador);

        xmlNodePtr trab = Filho(raiz, QStringLiteral("ideTrabalhador"));
        IdeTrabalhador.cpfTrab = TCampos(trab).Str(QStringLiteral("cpfTrab"));
        LerLista(trab, QStringLiteral("procJudTrab"), IdeTrabalhador.procJudTrab,
                 [](const TCampos& c, xmlNodePtr, TProcJudTrabCollectionItem& i) {
                     i.nrProcJud = c.Str(QStringLiteral("nrProcJud"));
                     i.codSusp = InteiroEstrito(c, QStringLiteral("codSusp"));
                 });

        // tpCR is kept as text here, while calcTerc below stores its own tpCR as a number.
        LerLista(raiz, QStringLiteral("infoCpCalc"), InfoCpCalc,
                 [](const TCampos& c, xmlNodePtr, TInfoCpCalcCollectionItem& i) {
                     i.tpCR = c.Str(QStringLiteral("tpCR"));
                     i.vrCpSeg = c.Dec(QStringLiteral("vrCpSeg"));
                     i.vrDescSeg = c.Dec(QStringLiteral("vrDescSeg"));
                 });

        LerLista(Filho(raiz, QStringLiteral("infoCp")), QStringLiteral("ideEstabLot"), InfoCp.IdeEstabLot,
                 [](const TCampos& c, xmlNodePtr no, TIdeEstabLotCollectionItem& e) {
                     e.tpInsc = Codigo(StrToTpInsc, c.Str(QStringLiteral("tpInsc")));
                     e.nrInsc = c.Str(QStringLiteral("nrInsc"));
                     e.codLotacao = c.Str(QStringLiteral("codLotacao"));
                     // The inner c and no hide the outer ones, so the tags below are looked up in
                     // infoCategIncid and not in ideEstabLot. Two ideEstabLot with three
                     // categories each give three items under each, not one list of six.
                     LerLista(no, QStringLiteral("infoCategIncid"), e.InfoCategIncid,
                              [](const TCampos& c, xmlNodePtr no, TInfoCategIncidCollectionItem& ci) {
                                  ci.matricula = c.Str(QStringLiteral("matricula"));
                                  ci.codCateg = static_cast<int>(c.Int(QStringLiteral("codCateg")));
                                  ci.indSimples = Codigo(StrToIndSimples, c.Str(QStringLiteral("indSimples")));
                                  LerLista(no, QStringLiteral("infoBaseCS"), ci.InfoBaseCS,
                                           [](const TCampos& c, xmlNodePtr, TInfoBaseCSCollectionItem& b) {
                                               b.ind13 = static_cast<int>(c.Int(QStringLiteral("ind13")));
                                               b.tpValor = static_cast<int>(c.Int(QStringLiteral("tpValor")));
                                               b.valor = c.Dec(QStringLiteral("valor"));
                                           });
                                  LerLista(no, QStringLiteral("calcTerc"), ci.CalcTerc,
                                           [](const TCampos& c, xmlNodePtr, TCalcTercCollectionItem& t) {
                                               t.tpCR = static_cast<int>(c.Int(QStringLiteral("tpCR")));
                                               t.vrCsSegTerc = c.Dec(QStringLiteral("vrCsSegTerc"));
                                               t.vrDescTerc = c.Dec(QStringLiteral("vrDescTerc"));
                                           });
                              });
                 });
        return true;
    } catch (const std::exception& e) {
        // The message is copied because e ends with the handler; items added before the failure
        // stay in the collections.
        Erro = QString::fromUtf8(e.what());
        return false;
    }
}

}  // namespace esocial
