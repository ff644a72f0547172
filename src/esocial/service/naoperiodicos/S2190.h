/*
 * Holds the data of one preliminary registration and the collection type for such events. The
 * caller fills the public fields through a collection item; the event then turns them into XML in
 * GerarCorpo.
 */
#pragma once
// S-2190, preliminary registration of an admission (root tag evtAdmPrelim):
// the worker's CPF, birth date and admission date.
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Identificacao.h"

#include "platform/TDateTime.h"

#include <QString>

namespace esocial {

class TInfoRegPrelim {
public:
    QString cpfTrab;
    TDateTime dtNascto;
    TDateTime dtAdm;
};

class TEvtAdmPrelim : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TInfoRegPrelim InfoRegPrelim;

    // Names the same kind as the template argument of TS2190CollectionItem; the two must stay
    // equal.
    TTipoEvento TipoEvento() const override { return teS2190; }

protected:
    // Gives the base class the employer's number, which lives in a member the base does not
    // declare.
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS2190CollectionItem : public TColecaoEventoItem<TEvtAdmPrelim, teS2190> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    // Returns a reference, so changes made through it land in the item's own event.
    TEvtAdmPrelim& EvtAdmPrelim() { return Evento(); }
};

class TS2190Collection : public TColecaoEventos<TS2190CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
