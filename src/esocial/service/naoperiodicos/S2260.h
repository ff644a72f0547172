#pragma once
// S-2260, call of an intermittent worker to a period of work (root tag
// evtConvInterm): the bond, the call's code and dates, the working hours and
// the place of work.
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/events/shared/Trabalhador.h"

#include <QString>

namespace esocial {

class Tjornada {
public:
    QString codHorContrat;
    QString dscJornada;
};

class TlocalTrab {
public:
    QString indLocal;
    TBrasil localTrabInterm;
};

class TInfoConvInterm {
public:
    QString codConv;
    TDateTime dtInicio;
    TDateTime dtFim;
    TDateTime dtPrevPgto;  // written in layout 2.4.02 only
    Tjornada jornada;
    TlocalTrab localTrab;
};

class TEvtConvInterm : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    // Its codCateg is never written: this event's bond has no category.
    TIdeVinculo IdeVinculo;
    TInfoConvInterm InfoConvInterm;

    TTipoEvento TipoEvento() const override { return teS2260; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS2260CollectionItem : public TColecaoEventoItem<TEvtConvInterm, teS2260> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtConvInterm& EvtConvInterm() { return Evento(); }
};

class TS2260Collection : public TColecaoEventos<TS2260CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
