#pragma once
// S-2200, admission and initial registration of a bond (root tag
// evtAdmissao): the worker's personal data and the bond with its regime and
// contract, both written by the shared worker and bond writers (kind 2).
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

namespace esocial {

class TEvtAdmissao : public TEventoTrabalhador {
public:
    using TEventoTrabalhador::TEventoTrabalhador;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TTrabalhador Trabalhador;
    TVinculo Vinculo;

    TTipoEvento TipoEvento() const override { return teS2200; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS2200CollectionItem : public TColecaoEventoItem<TEvtAdmissao, teS2200> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtAdmissao& EvtAdmissao() { return Evento(); }
};

class TS2200Collection : public TColecaoEventos<TS2200CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
