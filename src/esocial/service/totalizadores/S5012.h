#pragma once
// S-5012 (evtIrrf): income-tax credits of the employer for a period, computed
// by the government and returned with the processing result of a lot.
#include "dfe/xml/Leitor.h"
#include "platform/Currency.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/service/totalizadores/Totalizador.h"

namespace esocial {
namespace s5012 {

class TInfoCRContribCollectionItem {
public:
    QString tpCR;
    Currency vrCR;
};
class TInfoCRContribCollection : public TColecao<TInfoCRContribCollectionItem> {};

class TInfoIRRF {
public:
    QString nrRecArqBase;
    int indExistInfo = 0;
    TInfoCRContribCollection InfoCRContrib;
};

}  // namespace s5012

class TEvtIrrf {
public:
    dfe::TLeitor Leitor;
    QString Id;
    QByteArray XML;
    TIdeEvento5 IdeEvento;  // the document carries perApur only
    TIdeEmpregador IdeEmpregador;
    s5012::TInfoIRRF InfoIRRF;

    // As TEvtBasesTrab::LerXML, for evtIrrf.
    bool LerXML();
    // Why the last LerXML returned false (empty when it read the document).
    QString Erro;
};

class TS5012 : public TTotalizador<TEvtIrrf, teS5012> {
public:
    TEvtIrrf& EvtIrrf() { return *FEvento; }
};

}  // namespace esocial
