#pragma once
// S-2205, change of a worker's registration data (root tag evtAltCadastral):
// the worker's CPF and, under alteracao, the date of the change and the new
// personal data (the shared worker writer, kind 1). The bond is held and
// never written.
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

namespace esocial {

class TEvtAltCadastral : public TEventoTrabalhador {
public:
    using TEventoTrabalhador::TEventoTrabalhador;

    TDateTime dtAlteracao;
    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TideTrabalhador IdeTrabalhador;
    TTrabalhador Trabalhador;
    TVinculo Vinculo;

    TTipoEvento TipoEvento() const override { return teS2205; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS2205CollectionItem : public TColecaoEventoItem<TEvtAltCadastral, teS2205> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtAltCadastral& EvtAltCadastral() { return Evento(); }
};

class TS2205Collection : public TColecaoEventos<TS2205CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
