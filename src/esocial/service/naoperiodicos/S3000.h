#pragma once
// S-3000, exclusion of an event already accepted (root tag evtExclusao): the
// kind and receipt of the excluded event and, for the events of a worker or
// of a payroll period, the worker or the period.
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Identificacao.h"

#include <QString>

namespace esocial {

class TInfoExclusao {
public:
    TTipoEvento tpEvento = teS1000;
    QString nrRecEvt;
    TideTrabalhador2 IdeTrabalhador;
    TIdeFolhaPagto IdeFolhaPagto;
};

class TEvtExclusao : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TInfoExclusao InfoExclusao;

    TTipoEvento TipoEvento() const override { return teS3000; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS3000CollectionItem : public TColecaoEventoItem<TEvtExclusao, teS3000> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtExclusao& EvtExclusao() { return Evento(); }
};

class TS3000Collection : public TColecaoEventos<TS3000CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
