#pragma once
// S-2250, notice of dismissal (root tag evtAvPrevio): the bond, then
// infoAvPrevio with the notice, its cancellation, or (refused by validation)
// both or neither, as the data say.
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

namespace esocial {

class TDetAvPrevio {
public:
    TDateTime dtAvPrv;
    TDateTime dtPrevDeslig;
    tpTpAvPrevio tpAvPrevio = tpAvPrevTrabDadoPeloEmpregadorAoEmpregadoRed2horasDiarias;
    QString observacao;
};

class TCancAvPrevio {
public:
    TDateTime dtCancAvPrv;
    QString observacao;
    tpMtvCancAvPrevio mtvCancAvPrevio = mcReconsideracaoPrevistaArt489CLT;
};

class TInfoAvPrevio {
public:
    TDetAvPrevio DetAvPrevio;
    TCancAvPrevio CancAvPrevio;
};

class TEvtAvPrevio : public TEventoTrabalhador {
public:
    using TEventoTrabalhador::TEventoTrabalhador;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TInfoAvPrevio InfoAvPrevio;

    TTipoEvento TipoEvento() const override { return teS2250; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS2250CollectionItem : public TColecaoEventoItem<TEvtAvPrevio, teS2250> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtAvPrevio& EvtAvPrevio() { return Evento(); }
};

class TS2250Collection : public TColecaoEventos<TS2250CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
