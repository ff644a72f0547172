#pragma once
// S-1250, rural production bought by an establishment in a month (root tag
// evtAqProd): per kind of acquisition the total and, per producer, the gross
// value, the contributions withheld, the invoices and the lawsuits that
// suspend withholding.
#include "esocial/events/periodicos/EventoPeriodico.h"

namespace esocial {

class TIdeProdutorItem {
public:
    tpTpInsc tpInscProd = tiCNPJ;
    QString nrInscProd;
    Currency vlrBruto;
    Currency vrCPDescPR;
    Currency vrRatDescPR;
    Currency vrSenarDesc;
    TNfsColecao Nfs;
    TInfoProcJudCollection InfoProcJud;
};

class TIdeProdutorColecao : public TColecao<TIdeProdutorItem> {};

class TTpAquisItem {
public:
    tpIdAquis indAquis = iaAquiProducaoProdutorRuralPessoaFisSegEspGeral;
    Currency vlrTotAquis;
    TIdeProdutorColecao IdeProdutor;
};

class TTpAquisColecao : public TColecao<TTpAquisItem> {};

class TIdeEstabAdquir {
public:
    tpTpInsc tpInscAdq = tiCNPJ;
    QString nrInscAdq;  // required: an empty one is refused by validation
    TTpAquisColecao TpAquis;
};

class TInfoAquisProd {
public:
    TIdeEstabAdquir IdeEstabAdquir;
};

class TEvtAqProd : public TeSocialEventoPeriodico {
public:
    using TeSocialEventoPeriodico::TeSocialEventoPeriodico;

    TIdeEvento3& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TInfoAquisProd InfoAquisProd;

    TTipoEvento TipoEvento() const override { return teS1250; }

protected:
    void GerarConteudo() override;
    void LerIniConteudo(const TLeitorIni& Ini) override;

private:
    void GerarIdeProdutor(const TIdeProdutorColecao& pLista);
};

class TS1250CollectionItem : public TColecaoEventoItem<TEvtAqProd, teS1250> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtAqProd& EvtAqProd() { return Evento(); }
};

class TS1250Collection : public TColecaoEventos<TS1250CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
