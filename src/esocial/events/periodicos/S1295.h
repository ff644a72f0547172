#pragma once
// S-1295, request for the totals of a period in contingency (root tag
// evtTotConting), naming the person responsible for the information.
#include "esocial/events/periodicos/EventoPeriodico.h"

namespace esocial {

class TEvtTotConting : public TeSocialEventoPeriodico {
public:
    using TeSocialEventoPeriodico::TeSocialEventoPeriodico;

    TIdeEvento3& IdeEvento{ideEvento};  // indRetif and NrRecibo are not written
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TIdeRespInf IdeRespInf;

    TTipoEvento TipoEvento() const override { return teS1295; }

protected:
    bool ComRetificacao() const override { return false; }
    void GerarConteudo() override { GerarIdeRespInfInformado(IdeRespInf); }
    void LerIniConteudo(const TLeitorIni& Ini) override;
};

class TS1295CollectionItem : public TColecaoEventoItem<TEvtTotConting, teS1295> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTotConting& evtTotConting() { return Evento(); }
};

class TS1295Collection : public TColecaoEventos<TS1295CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
