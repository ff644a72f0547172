#pragma once
// S-2299, termination of an employment bond (root tag evtDeslig): the bond,
// then infoDeslig with the reason and dates, alimony, notice, notes, the
// successor or substitute holder, the amounts paid at the termination
// (statements of the period and of earlier periods, lawsuits, multiple bonds,
// the lawsuit on contributions), the quarantine and the FGTS-backed loans.
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

namespace esocial {
namespace s2299 {

class TIdePeriodoItem {
public:
    QString perRef;
    TideEstabLotCollection ideEstabLot;
};

class TIdePeriodoCollection : public TColecao<TIdePeriodoItem> {};

class TIdeADCItem {
public:
    TDateTime dtAcConv;
    tpTpAcConv tpAcConv = tacAcordoColTrab;
    QString compAcConv;
    TDateTime dtEfAcConv;
    QString dsc;
    TIdePeriodoCollection idePeriodo;
};

class TIdeADCCollection : public TColecao<TIdeADCItem> {};

class TInfoPerApur {
public:
    TideEstabLotCollection ideEstabLot;
};

class TInfoPerAnt {
public:
    TIdeADCCollection ideADC;
};

class TInfoTrabIntermItem {
public:
    QString codConv;
};

class TInfoTrabIntermCollection : public TColecao<TInfoTrabIntermItem> {};

class TDMDevCollectionItem {
public:
    QString ideDmDev;
    TInfoTrabIntermCollection infoTrabInterm;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoPerApur, infoPerApur, infoPerApurInst)
    ESOCIAL_SOB_DEMANDA(TInfoPerAnt, infoPerAnt, infoPerAntInst)
};

class TDmDevCollection : public TColecao<TDMDevCollectionItem> {};

class TProcCS {
public:
    QString nrProcJud;
};

class TVerbasRescS2299 : public TVerbasResc {
public:
    TDmDevCollection dmDev;
    TProcCS ProcCS;
};

class TConsigFGTSItem {
public:
    tpSimNao idConsig = tpSim;
    QString insConsig;
    QString nrContr;
};

class TConsigFGTSCollection : public TColecao<TConsigFGTSItem> {};

class TtransfTit {
public:
    QString cpfSubstituto;
    TDateTime dtNascto;
};

class TInfoDeslig {
public:
    QString mtvDeslig;
    TDateTime dtDeslig;
    tpSimNao indPagtoAPI = tpSim;
    TDateTime dtProjFimAPI;
    tpPensaoAlim pensAlim = paNaoExistePensaoAlimenticia;
    double percAliment = 0;
    double vrAlim = 0;
    QString nrCertObito;
    QString nrProcTrab;
    tpCumprParcialAviso indCumprParc = cpaCumprimentoTotal;
    QString Observacao;  // the single note of layout 2.4.01
    TObservacoesCollection observacoes;
    TSucessaoVinc SucessaoVinc;  // only CnpjEmpSucessora is written
    TQuarentena Quarentena;
    TConsigFGTSCollection consigFGTS;
    TInfoASO InfoASO;  // kept, never written
    TtransfTit transfTit;
    int QtdDiasInterm = 0;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TVerbasRescS2299, VerbasResc, verbasRescInst)
};

}  // namespace s2299

class TEvtDeslig : public TEventoTrabalhador {
public:
    using TEventoTrabalhador::TEventoTrabalhador;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    s2299::TInfoDeslig InfoDeslig;

    TTipoEvento TipoEvento() const override { return teS2299; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;

private:
    void GerarVerbasRescDeslig(const s2299::TVerbasRescS2299& pVerbas);
    void GerarIdeADC(const s2299::TIdeADCCollection& pIdeADC);
    void GerarConsigFGTS(const s2299::TConsigFGTSCollection& pConsig);
};

class TS2299CollectionItem : public TColecaoEventoItem<TEvtDeslig, teS2299> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtDeslig& EvtDeslig() { return Evento(); }
};

class TS2299Collection : public TColecaoEventos<TS2299CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
