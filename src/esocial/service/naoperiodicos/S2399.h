#pragma once
// S-2399, end of the activity of a worker without bond (root tag
// evtTSVTermino): the worker and category, the end date and reason, the
// amounts paid at the end (statements per establishment, lawsuits, multiple
// bonds) and a quarantine.
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

namespace esocial {
namespace s2399 {

class TDmDevCollectionItem {
public:
    QString ideDmDev;
    TideEstabLotCollection ideEstabLot;
};

class TDmDevCollection : public TColecao<TDmDevCollectionItem> {};

class TVerbasRescS2399 : public TVerbasResc {
public:
    TDmDevCollection dmDev;
};

class TInfoTSVTermino {
public:
    TDateTime dtTerm;
    QString mtvDesligTSV;
    TVerbasRescS2399 verbasResc;
    TQuarentena quarentena;
};

}  // namespace s2399

class TEvtTSVTermino : public TEventoTrabalhador {
public:
    using TEventoTrabalhador::TEventoTrabalhador;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TideTrabSemVinc IdeTrabSemVInc;
    s2399::TInfoTSVTermino InfoTSVTermino;

    TTipoEvento TipoEvento() const override { return teS2399; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS2399CollectionItem : public TColecaoEventoItem<TEvtTSVTermino, teS2399> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTSVTermino& EvtTSVTermino() { return Evento(); }
};

class TS2399Collection : public TColecaoEventos<TS2399CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
