/*
 * Holds the reopening event, which derives straight from TeSocialEvento and not from the periodic
 * base. It therefore owns its identification groups as plain members and writes the whole body
 * itself, period first and employer second.
 */
#pragma once
// S-1298, reopening of a closed period (root tag evtReabreEvPer): the period
// and the employer, nothing else.
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"

namespace esocial {

class TEvtReabreEvPer : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento4 IdeEvento;
    TIdeEmpregador IdeEmpregador;

    TTipoEvento TipoEvento() const override { return teS1298; }

protected:
    // Hands the base class the employer's number, which is stored in this class.
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void LerIni(const TLeitorIni& Ini) override;
    void GerarCorpo() override
    {
        GerarIdeEvento4(IdeEvento);
        GerarIdeEmpregador(IdeEmpregador);
    }
};

class TS1298CollectionItem : public TColecaoEventoItem<TEvtReabreEvPer, teS1298> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtReabreEvPer& EvtReabreEvPer() { return Evento(); }
};

class TS1298Collection : public TColecaoEventos<TS1298CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
