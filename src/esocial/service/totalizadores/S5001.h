#pragma once
// S-5001 (evtBasesTrab): contribution bases of one worker, computed by the
// government and returned with the processing result of a lot.
#include "dfe/xml/Leitor.h"
#include "platform/Currency.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/service/totalizadores/Totalizador.h"

namespace esocial {
namespace s5001 {

class TInfoCpCalcCollectionItem {
public:
    QString tpCR;
    Currency vrCpSeg;
    Currency vrDescSeg;
};
class TInfoCpCalcCollection : public TColecao<TInfoCpCalcCollectionItem> {};

class TInfoBaseCSCollectionItem {
public:
    int ind13 = 0;
    int tpValor = 0;
    Currency valor;
};
class TInfoBaseCSCollection : public TColecao<TInfoBaseCSCollectionItem> {};

class TCalcTercCollectionItem {
public:
    int tpCR = 0;
    Currency vrCsSegTerc;
    Currency vrDescTerc;
};
class TCalcTercCollection : public TColecao<TCalcTercCollectionItem> {};

class TInfoCategIncidCollectionItem {
public:
    QString matricula;
    int codCateg = 0;
    tpIndSimples indSimples = idsNenhum;
    TInfoBaseCSCollection InfoBaseCS;
    TCalcTercCollection CalcTerc;
};
class TInfoCategIncidCollection : public TColecao<TInfoCategIncidCollectionItem> {};

class TIdeEstabLotCollectionItem {
public:
    QString nrInsc;
    QString codLotacao;
    tpTpInsc tpInsc = tiCNPJ;
    TInfoCategIncidCollection InfoCategIncid;
};
class TIdeEstabLotCollection : public TColecao<TIdeEstabLotCollectionItem> {};

class TInfoCp {
public:
    TIdeEstabLotCollection IdeEstabLot;
};

}  // namespace s5001

class TEvtBasesTrab {
public:
    dfe::TLeitor Leitor;
    QString Id;
    QByteArray XML;
    TIdeEvento5 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TideTrabalhador3 IdeTrabalhador;
    s5001::TInfoCpCalcCollection InfoCpCalc;
    s5001::TInfoCp InfoCp;

    // Reads Leitor.Arquivo (kept in XML). True when evtBasesTrab was found and
    // read to the end; False when it is missing or a field cannot be read
    // (what was read stays). Never raises.
    bool LerXML();
    // Why the last LerXML returned false (empty when it read the document).
    QString Erro;
};

class TS5001 : public TTotalizador<TEvtBasesTrab, teS5001> {
public:
    TEvtBasesTrab& EvtBasesTrab() { return *FEvento; }
};

}  // namespace esocial
