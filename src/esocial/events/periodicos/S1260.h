#pragma once
// S-1260, rural production sold by a rural employer (root tag evtComProd):
// per kind of sale the total, the buyers with their invoices and the lawsuits
// that suspend the contributions.
#include "esocial/events/periodicos/EventoPeriodico.h"

namespace esocial {

class TIdeAdquirItem {
public:
    tpTpInsc tpInsc = tiCNPJ;
    QString nrInsc;
    Currency vrComerc;
    Currency vrRetPR;  // kept for the callers, not written
    // On first read.
    ESOCIAL_SOB_DEMANDA(TNfsColecao, nfs, nfsInst)
};

class TIdeAdquirColecao : public TColecao<TIdeAdquirItem> {};

class TTpComercItem {
public:
    tpIndComerc indComerc = icComProdPorProdRuralPFInclusiveSegEspEfetuadaDirVarejoConsFinal;
    Currency vrTotCom;
    TIdeAdquirColecao IdeAdquir;
    TInfoProcJudCollection InfoProcJud;
};

class TTpComercColecao : public TColecao<TTpComercItem> {};

class TIdeEstabel {
public:
    QString nrInscEstabRural;
    TTpComercColecao TpComerc;
};

class TInfoComProd {
public:
    TIdeEstabel IdeEstabel;
};

class TEvtComProd : public TeSocialEventoPeriodico {
public:
    using TeSocialEventoPeriodico::TeSocialEventoPeriodico;

    TIdeEvento3& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TInfoComProd InfoComProd;

    TTipoEvento TipoEvento() const override { return teS1260; }

protected:
    void GerarConteudo() override;
    void LerIniConteudo(const TLeitorIni& Ini) override;
};

class TS1260CollectionItem : public TColecaoEventoItem<TEvtComProd, teS1260> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtComProd& EvtComProd() { return Evento(); }
};

class TS1260Collection : public TColecaoEventos<TS1260CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
