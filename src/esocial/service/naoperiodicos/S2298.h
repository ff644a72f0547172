#pragma once
// S-2298, reinstatement of a worker (root tag evtReintegr): the bond restored,
// the kind of reinstatement with its lawsuit or amnesty law, the dates of the
// return and of its effect, and whether payments were made in court.
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Identificacao.h"

#include <QString>

namespace esocial {

class TInfoReintegr {
public:
    tpTpReint tpReint = trReintegracaoDecisaoJudicial;
    QString nrProcJud;
    tpNrLeiAnistia nrLeiAnistia = nrLEI6683_1979;
    TDateTime dtEfetRetorno;
    TDateTime dtEfeito;
    tpSimNao indPagtoJuizo = tpSim;
};

class TEvtReintegr : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    // Its codCateg is never written: this event's bond has no category.
    TIdeVinculo IdeVinculo;
    TInfoReintegr InfoReintegr;

    TTipoEvento TipoEvento() const override { return teS2298; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS2298CollectionItem : public TColecaoEventoItem<TEvtReintegr, teS2298> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtReintegr& EvtReintegr() { return Evento(); }
};

class TS2298Collection : public TColecaoEventos<TS2298CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
