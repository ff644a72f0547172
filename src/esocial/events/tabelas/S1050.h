#pragma once
// S-1050, contractual working schedules (root tag evtTabHorTur): entry and
// exit times, length, flexibility and the breaks of a schedule. Groups marked
// "on first read" are made by their getter; their ...Inst test says whether
// they exist.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/shared/Vinculo.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include <QString>

namespace esocial {

class TideHorContratual {
public:
    QString codHorContrat;
    QString iniValid;
    QString fimValid;
};

class TDadosHorContratual {
public:
    QString hrEntr;
    QString hrSaida;
    int durJornada = 0;
    tpSimNao perHorFlexivel = tpSim;
    THorarioIntervaloCollection horarioIntervalo;
};

class TInfoHorContratual {
public:
    TideHorContratual ideHorContratual;
    // On first read; the writer reads dadosHorContratual through its getter.
    ESOCIAL_SOB_DEMANDA(TDadosHorContratual, dadosHorContratual, dadosHorContratualInst)
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, novaValidade, novaValidadeInst)
};

class TEvtTabHorTur : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    TIdeEvento& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TInfoHorContratual InfoHorContratual;

    TTipoEvento TipoEvento() const override { return teS1050; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoHorContratual"); }
    void GerarChave() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidade() override { return InfoHorContratual.novaValidadeExistente(); }
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarIdeHorContratual();
    void GerarDadosHorContratual();
    void GerarHorarioIntervalo(const THorarioIntervaloCollection& pHorarioIntervalo);
};

class TS1050CollectionItem : public TColecaoEventoItem<TEvtTabHorTur, teS1050> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTabHorTur& EvtTabHorContratual() { return Evento(); }
};

class TS1050Collection : public TColecaoEventos<TS1050CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
