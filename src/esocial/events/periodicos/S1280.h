#pragma once
// S-1280, complementary information on payroll tax relief (root tag
// evtInfoComplPer): the substitution of the employer's contribution, the
// port operators and the concurrent activities. Every group is made on first
// read; its ...Inst test says whether it exists.
#include "esocial/events/periodicos/EventoPeriodico.h"

namespace esocial {

class TInfoSubstPatr {
public:
    tpIndSubstPatrOpPort indSubstPatr = spIntegralmenteSubstituida;
    Currency percRedContrib;
};

class TInfoAtivConcom {
public:
    Currency fatorMes;  // four decimals
    Currency fator13;
};

class TInfoSubstPatrOpPortItem {
public:
    QString cnpjOpPortuario;
};

class TInfoSubstPatrOpPortColecao : public TColecao<TInfoSubstPatrOpPortItem> {};

class TEvtInfoComplPer : public TeSocialEventoPeriodico {
public:
    using TeSocialEventoPeriodico::TeSocialEventoPeriodico;

    TIdeEvento3& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoSubstPatr, InfoSubstPatr, infoSubstPatrInst)
    ESOCIAL_SOB_DEMANDA(TInfoAtivConcom, InfoAtivConcom, infoAtivConcomInst)
    ESOCIAL_SOB_DEMANDA(TInfoSubstPatrOpPortColecao, InfoSubstPatrOpPort, infoSubstPatrOpPortInst)

    TTipoEvento TipoEvento() const override { return teS1280; }

protected:
    void GerarConteudo() override;
    void LerIniConteudo(const TLeitorIni& Ini) override;
};

class TS1280CollectionItem : public TColecaoEventoItem<TEvtInfoComplPer, teS1280> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtInfoComplPer& EvtInfoComplPer() { return Evento(); }
};

class TS1280Collection : public TColecaoEventos<TS1280CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
