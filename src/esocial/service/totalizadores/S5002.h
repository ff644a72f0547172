#pragma once
// S-5002 (evtIrrfBenef): income-tax bases and withholdings of one
// beneficiary, computed by the government and returned with the processing
// result of a lot.
#include "dfe/xml/Leitor.h"
#include "platform/Currency.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/events/shared/Trabalhador.h"
#include "esocial/service/totalizadores/Totalizador.h"

namespace esocial {
namespace s5002 {

class TInfoDep {
public:
    Currency vrDedDep;
};

class TbasesIrrfCollectionItem {
public:
    int tpValor = 0;
    Currency valor;
};
class TbasesIrrfCollection : public TColecao<TbasesIrrfCollectionItem> {};

class TirrfCollectionItem {
public:
    QString tpCR;
    Currency vrIrrfDesc;
};
class TirrfCollection : public TColecao<TirrfCollectionItem> {};

class TidePgtoExt {
public:
    TIdePais idePais;
    TEndExt endExt;
};

class TInfoIrrfCollectionItem {
public:
    int CodCateg = 0;
    QString indResBr;
    TbasesIrrfCollection basesIrrf;
    TirrfCollection irrf;
    TidePgtoExt idePgtoExt;
};
class TInfoIrrfCollection : public TColecao<TInfoIrrfCollectionItem> {};

}  // namespace s5002

class TEvtIrrfBenef {
public:
    dfe::TLeitor Leitor;
    QString Id;
    QByteArray XML;
    TIdeEvento5 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TideTrabalhador3 IdeTrabalhador;  // its procJudTrab stays empty
    s5002::TInfoDep InfoDep;
    s5002::TInfoIrrfCollection InfoIrrf;

    // As TEvtBasesTrab::LerXML, for evtIrrfBenef.
    bool LerXML();
    // Why the last LerXML returned false (empty when it read the document).
    QString Erro;
};

class TS5002 : public TTotalizador<TEvtIrrfBenef, teS5002> {
public:
    TEvtIrrfBenef& EvtirrfBenef() { return *FEvento; }
};

}  // namespace esocial
