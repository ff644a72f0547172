/*
 * Holds the data of the union contribution event and binds it to the type teS1300. Callers fill
 * ContribSind through Add, and GerarConteudo writes the items in that order. The collection
 * classes at the end let a batch hold several such events, each reached through EvtContrSindPatr.
 */
#pragma once
// S-1300, union contributions paid by the employer (root tag
// evtContrSindPatr): per union the kind of contribution and its value.
#include "esocial/events/periodicos/EventoPeriodico.h"

namespace esocial {

class TContribSindItem {
public:
    QString cnpjSindic;
    tpTpContribSind tpContribSind = csContribSindical;
    Currency vlrContribSind;
};

class TContribSindColecao : public TColecao<TContribSindItem> {};

class TEvtContrSindPatr : public TeSocialEventoPeriodico {
public:
    using TeSocialEventoPeriodico::TeSocialEventoPeriodico;

    // Refers to ideEvento rather than holding its own data, so both names show the same values.
    TIdeEvento3& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TContribSindColecao ContribSind;

    TTipoEvento TipoEvento() const override { return teS1300; }

protected:
    void GerarConteudo() override;
    void LerIniConteudo(const TLeitorIni& Ini) override;
};

class TS1300CollectionItem : public TColecaoEventoItem<TEvtContrSindPatr, teS1300> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtContrSindPatr& EvtContrSindPatr() { return Evento(); }
};

class TS1300Collection : public TColecaoEventos<TS1300CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
