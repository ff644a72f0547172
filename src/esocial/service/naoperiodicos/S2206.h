#pragma once
// S-2206, change of an employment contract (root tag evtAltContratual): the
// bond, then altContratual with the dates of the change, the social-security
// regime, exactly one of the CLT data or the statutory plan, and the contract
// (the shared contract groups plus servPubl, made on first read).
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

namespace esocial {

class TServPubl {
public:
    tpMtvAlt mtvAlter = maPromocao;
};

class TInfoContratoS2206 : public TInfoContrato {
public:
    // On first read.
    ESOCIAL_SOB_DEMANDA(TServPubl, servPubl, servPublInst)
};

class TAltContratual {
public:
    TDateTime dtALteracao;
    TDateTime dtEf;
    QString dscAlt;
    TVinculo Vinculo;  // only tpRegPrev is written
    TInfoRegimeTrab infoRegimeTrab;
    TInfoContratoS2206 infoContrato;
};

class TEvtAltContratual : public TEventoTrabalhador {
public:
    using TEventoTrabalhador::TEventoTrabalhador;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TAltContratual AltContratual;

    TTipoEvento TipoEvento() const override { return teS2206; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;

private:
    void GerarInfoRegimeTrabAlteracao(const TInfoRegimeTrab& pInfoRegimeTrab);
    void GerarInfoContratoAlteracao(const TInfoContratoS2206& pInfoContrato, const TInfoRegimeTrab& pRegime);
};

class TS2206CollectionItem : public TColecaoEventoItem<TEvtAltContratual, teS2206> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtAltContratual& EvtAltContratual() { return Evento(); }
};

class TS2206Collection : public TColecaoEventos<TS2206CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
