#pragma once
// S-2306, change of the contract of a worker without bond (root tag
// evtTSVAltContr): the worker and category, then infoTSVAlteracao with the
// date, the nature of the activity and the post, pay and internship.
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

namespace esocial {
namespace s2306 {

class TinfoComplementares {
public:
    TcargoFuncao cargoFuncao;
    TRemuneracao Remuneracao;
    TinfoEstagiario infoEstagiario;
};

class TinfoTSVAlteracao {
public:
    TDateTime dtAlteracao;
    tpNatAtividade natAtividade = navNaoInformar;
    TinfoComplementares infoComplementares;
};

}  // namespace s2306

class TEvtTSVAltContr : public TEventoTrabalhador {
public:
    using TEventoTrabalhador::TEventoTrabalhador;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TideTrabSemVinc IdeTrabSemVinc;
    s2306::TinfoTSVAlteracao infoTSVAlteracao;

    TTipoEvento TipoEvento() const override { return teS2306; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS2306CollectionItem : public TColecaoEventoItem<TEvtTSVAltContr, teS2306> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTSVAltContr& EvtTSVAltContr() { return Evento(); }
};

class TS2306Collection : public TColecaoEventos<TS2306CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
