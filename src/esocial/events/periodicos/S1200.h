#pragma once
// S-1200, remuneration of a worker for a period (root tag evtRemun): the
// worker and the pay statements, each split by establishment/tax unit and
// contract, for the period itself or for earlier periods under agreements.
// Groups marked "on first read" are made by their getter; their ...Inst test
// says whether they exist.
#include "esocial/events/periodicos/RemuneracaoPeriodo.h"

namespace esocial {
namespace s1200 {

class TSucessaoVinc {
public:
    QString cnpjEmpregAnt;
    QString matricAnt;
    TDateTime dtAdm;
    QString observacao;
};

class TInfoComplem {
public:
    QString nmTrab;
    TDateTime dtNascto;
    QString codCBO;                                // written in layout 2.4.01 only
    tpNatAtividade natAtividade = navNaoInformar;  // idem
    int qtdDiasTrab = 0;                           // idem
    // On first read.
    ESOCIAL_SOB_DEMANDA(TSucessaoVinc, sucessaoVinc, sucessaoVincInst)
};

class TinfoInterm {
public:
    int qtdDiasInterm = 0;
};

class TeS1200IdeTrabalhador : public TideTrabalhador2 {
public:
    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoMV, infoMV, infoMVInst)
    ESOCIAL_SOB_DEMANDA(TInfoComplem, infoComplem, infoComplemInst)
    ESOCIAL_SOB_DEMANDA(TProcJudTrabCollection, procJudTrab, procJudTrabInst)
    ESOCIAL_SOB_DEMANDA(TinfoInterm, infoInterm, infoIntermInst)  // layout 2.4.02 only
};

class TInfoTrabIntermCollectionItem {
public:
    QString codConv;
};

class TInfoTrabIntermCollection : public TColecao<TInfoTrabIntermCollectionItem> {};

class TRemunPer1200CollectionItem : public TRemunPerCollectionItem {
public:
    tpIndSimples indSimples = idsNenhum;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoAgNocivo, infoAgNocivo, infoAgNocivoInst)
    TInfoTrabIntermCollection infoTrabInterm;  // written in layout 2.4.02
};

class TRemunPer1200Collection : public TColecao<TRemunPer1200CollectionItem> {};

class TIdeEstabLotCollectionItem {
public:
    tpTpInsc tpInsc = tiCNPJ;
    QString nrInsc;
    QString codLotacao;
    int qtdDiasAv = 0;  // current period only
    TRemunPer1200Collection remunPerApur;
    TRemunPer1200Collection remunPerAnt;
};

class TIdeEstabLotCollection : public TColecao<TIdeEstabLotCollectionItem> {};

class TInfoPerApur {
public:
    TIdeEstabLotCollection ideEstabLot;
};

class TIdePeriodoCollectionItem {
public:
    QString perRef;
    TIdeEstabLotCollection ideEstabLot;
};

class TIdePeriodoCollection : public TColecao<TIdePeriodoCollectionItem> {};

class TIdeADCCollectionItem {
public:
    TDateTime dtAcConv;
    tpTpAcConv tpAcConv = tacAcordoColTrab;
    QString compAcConv;
    TDateTime dtEfAcConv;
    QString dsc;
    tpSimNao remunSuc = tpSim;
    TIdePeriodoCollection idePeriodo;
};

class TIdeADCCollection : public TColecao<TIdeADCCollectionItem> {};

class TInfoPerAnt {
public:
    TIdeADCCollection ideADC;
};

class TInfoComplCont {
public:
    QString codCBO;
    tpNatAtividade natAtividade = navNaoInformar;
    int qtdDiasTrab = 0;
};

class TDMDevCollectionItem {
public:
    QString ideDmDev;
    int codCateg = 0;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoPerApur, infoPerApur, infoPerApurInst)
    ESOCIAL_SOB_DEMANDA(TInfoPerAnt, infoPerAnt, infoPerAntInst)
    TInfoTrabIntermCollection infoTrabInterm;  // written in layout 2.4.01
    bool infoTrabIntermInst() const { return true; }
    ESOCIAL_SOB_DEMANDA(TInfoComplCont, infoComplCont, infoComplContInst)  // layout 2.4.02 only
};

class TDMDevCollection : public TColecao<TDMDevCollectionItem> {};

}  // namespace s1200

class TEvtRemun : public TeSocialEventoRemuneracao {
public:
    using TeSocialEventoRemuneracao::TeSocialEventoRemuneracao;

    s1200::TeS1200IdeTrabalhador ideTrabalhador;
    s1200::TDMDevCollection dmDev;

    TTipoEvento TipoEvento() const override { return teS1200; }

protected:
    void GerarConteudo() override;
    void LerIniConteudo(const TLeitorIni& Ini) override;

private:
    void GerarIdeTrabalhador();
    void GerarInfoComplem(const s1200::TInfoComplem& pInfoComplem);
    void GerarDmDev();
    void GerarEstabelecimentos(const s1200::TIdeEstabLotCollection& pLista, const QString& RemunTag);
    void GerarInfoTrabInterm(const s1200::TInfoTrabIntermCollection& pLista);
    void CamposAtividade(const QString& codCBO, tpNatAtividade natAtividade, int qtdDiasTrab);
};

class TS1200CollectionItem : public TColecaoEventoItem<TEvtRemun, teS1200> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtRemun& evtRemun() { return Evento(); }
};

class TS1200Collection : public TColecaoEventos<TS1200CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
