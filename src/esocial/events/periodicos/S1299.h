#pragma once
// S-1299, closing of the periodic events of a period (root tag
// evtFechaEvPer): for each kind of periodic event whether the period has any
// and, when it has none at all, the first competence without activity.
#include "esocial/events/periodicos/EventoPeriodico.h"

namespace esocial {

class TInfoFech {
public:
    tpSimNao evtRemun = tpSim;
    tpSimNao evtPgtos = tpSim;
    tpSimNao evtAqProd = tpSim;
    tpSimNao evtComProd = tpSim;
    tpSimNao evtContratAvNP = tpSim;
    tpSimNao evtInfoComplPer = tpSim;
    QString compSemMovto;  // written only when every indicator is "N"
};

class TEvtFechaEvPer : public TeSocialEventoPeriodico {
public:
    using TeSocialEventoPeriodico::TeSocialEventoPeriodico;

    TIdeEvento3& IdeEvento{ideEvento};  // indRetif and NrRecibo are not written
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TIdeRespInf IdeRespInf;
    TInfoFech InfoFech;

    TTipoEvento TipoEvento() const override { return teS1299; }

protected:
    bool ComRetificacao() const override { return false; }
    void GerarConteudo() override;
    void LerIniConteudo(const TLeitorIni& Ini) override;
};

class TS1299CollectionItem : public TColecaoEventoItem<TEvtFechaEvPer, teS1299> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtFechaEvPer& EvtFechaEvPer() { return Evento(); }
};

class TS1299Collection : public TColecaoEventos<TS1299CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
