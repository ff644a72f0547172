#pragma once
// S-2230, temporary leave of a worker (root tag evtAfastTemp): the bond, then
// infoAfastamento with the start of a leave (reason, medical certificates,
// assignment or union mandate), the rectification of a leave, or its end.
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

namespace esocial {
namespace s2230 {

class TinfoAtestadoItem {
public:
    QString codCID;
    int qtDiasAfast = 0;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TEmitente, Emitente, emitenteInst)
};

class TinfoAtestado : public TColecao<TinfoAtestadoItem> {};

class TinfoCessao {
public:
    QString cnpjCess;
    tpInfOnus infOnus = ocCedente;
};

class TinfoMandSind {
public:
    QString cnpjSind;
    tpOnusRemun infOnusRemun = orEmpregador;
};

class TiniAfastamento : public TAfastamento {
public:
    tpSimNao infoMesmoMtv = tpSim;
    tpTpAcidTransito tpAcidTransito = tpatAtropelamento;
    QString Observacao;
    TinfoCessao infoCessao;
    TinfoMandSind infoMandSind;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TinfoAtestado, infoAtestado, infoAtestadoInst)
};

class TinfoRetif {
public:
    int origRetif = 0;
    tpTpProc tpProc = tpAdministrativo;
    QString nrProc;
};

class TfimAfastamento {
public:
    TDateTime dtTermAfast;
};

class TAltEmpr {
public:
    QString codCID;
    int qtdDiasAfast = 0;
    QString nmEmit;
    tpIdeOC ideOC = idCRM;
    QString nrOc;
    QString ufOC;
};

// A change of the reason of a leave: held in the model only, never written.
class TaltAfastamento {
public:
    TDateTime dtAltMot;
    QString codMotAnt;
    QString codMotAfast;
    tpSimNao infoMesmoMtv = tpSim;
    tpSimNao indEfRetroativo = tpSim;
    tpOrigemAltAfast origAlt = oaaPorIniciativaDoEmpregador;
    QString nrProcJud;
    TAltEmpr altEmpr;
};

class TinfoAfastamento {
public:
    TiniAfastamento iniAfastamento;
    TaltAfastamento altAfastamento;
    TinfoRetif infoRetif;
    TfimAfastamento fimAfastamento;
};

}  // namespace s2230

class TEvtAfastTemp : public TEventoTrabalhador {
public:
    using TEventoTrabalhador::TEventoTrabalhador;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    s2230::TinfoAfastamento infoAfastamento;

    TTipoEvento TipoEvento() const override { return teS2230; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;

private:
    void GerarIniAfastamento(const s2230::TiniAfastamento& pIni);
};

class TS2230CollectionItem : public TColecaoEventoItem<TEvtAfastTemp, teS2230> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtAfastTemp& EvtAfastTemp() { return Evento(); }
};

class TS2230Collection : public TColecaoEventos<TS2230CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
