#pragma once
// S-2300, start of a worker without bond (root tag evtTSVInicio): the
// worker's personal data (the shared worker writer, kind 3, with the
// category) and infoTSVInicio with the complementary information the category
// calls for, a leave at the start and the end of the activity.
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

namespace esocial {
namespace s2300 {

class TinfoDirSind {
public:
    int categOrig = 0;
    QString cnpjOrigem;
    TDateTime dtAdmOrig;
    QString matricOrig;
};

class TinfoTrabCedido {
public:
    int categOrig = 0;
    QString cnpjCednt;
    QString matricCed;
    TDateTime dtAdmCed;
    tpTpRegTrab tpRegTrab = trCLT;
    tpTpRegPrev tpRegPrev = rpRGPS;
    tpInfOnus infOnus = ocCedente;
};

class TinfoComplementares {
public:
    TcargoFuncao cargoFuncao;
    TRemuneracao Remuneracao;
    TFGTS Fgts;
    TinfoDirSind infoDirSind;
    TinfoTrabCedido infoTrabCedido;
    TinfoEstagiario infoEstagiario;
};

class TTermino {
public:
    TDateTime dtTerm;
};

class TinfoTSVInicio {
public:
    tpSimNao cadIni = tpSim;
    int codCateg = 0;
    TDateTime dtInicio;
    tpNatAtividade natAtividade = navNaoInformar;
    TinfoComplementares infoComplementares;
    TAfastamento afastamento;
    TTermino termino;
};

}  // namespace s2300

class TEvtTSVInicio : public TEventoTrabalhador {
public:
    using TEventoTrabalhador::TEventoTrabalhador;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TTrabalhador Trabalhador;
    s2300::TinfoTSVInicio infoTSVInicio;

    TTipoEvento TipoEvento() const override { return teS2300; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;

private:
    void GerarInfoComplementares(const s2300::TinfoComplementares& pInfo);
};

class TS2300CollectionItem : public TColecaoEventoItem<TEvtTSVInicio, teS2300> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTSVInicio& EvtTSVInicio() { return Evento(); }
};

class TS2300Collection : public TColecaoEventos<TS2300CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
