#pragma once
// S-1210, payments to a beneficiary in a month (root tag evtPgtos): for each
// payment date its kind and detail (payroll, pension-plan benefit, holiday or
// earlier periods), the deductions for dependants and, for a beneficiary
// abroad, the foreign identification. The payment lists only append: every
// part of their items is made on first read, and its ...Inst test says
// whether it exists.
#include "esocial/events/periodicos/EventoPeriodico.h"

namespace esocial {
namespace s1210 {

class TDeps {
public:
    Currency vrDedDep;
};

class TRubricasComPensaoItem : public TRubricaCollectionItem {
public:
    // On first read.
    ESOCIAL_SOB_DEMANDA(TPensaoAlimCollection, penAlim, pensaoAlimInst)
};

class TRubricasComPensaoCollection : public TColecao<TRubricasComPensaoItem> {};

class TdetPgtoFlItem {
public:
    QString perRef;
    QString ideDmDev;
    tpSimNao indPagtoTt = tpSim;
    Currency vrLiq;
    QString nrRecArq;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TRubricasComPensaoCollection, retPagtoTot, retPagtoToInst)
    ESOCIAL_SOB_DEMANDA(TRubricaCollection, infoPgtoParc, infoPgtoFlInst)
};

class TdetPgtoFlCollection : public TColecao<TdetPgtoFlItem> {};

class TDetPgtoBenPr {
public:
    QString perRef;
    QString ideDmDev;
    tpSimNao indPgtoTt = tpSim;
    Currency vrLiq;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TRubricaCollection, retPgtoTot, retPgtoTotInst)
    ESOCIAL_SOB_DEMANDA(TRubricaCollection, infoPgtoParc, infoPgtoParcInst)
};

class TDetPgtoFerItem {
public:
    int codCateg = 0;
    QString matricula;  // required by layout 2.4.02, not written in 2.4.01
    TDateTime dtIniGoz;
    int qtDias = 0;
    Currency vrLiq;
    TRubricasComPensaoCollection detRubrFer;
};

class TDetPgtoFerCollection : public TColecao<TDetPgtoFerItem> {};

class TInfoPgtoAntItem {
public:
    tpCodIncIRRF tpBcIRRF = ciiNaoeBasedeCalculo;
    Currency vrBcIRRF;
};

class TInfoPgtoAntCollection : public TColecao<TInfoPgtoAntItem> {};

class TDetPgtoAntItem {
public:
    int codCateg = 0;
    TInfoPgtoAntCollection infoPgtoAnt;
};

class TDetPgtoAntCollection : public TColecao<TDetPgtoAntItem> {};

class TPgtoExt {
public:
    TIdePais idePais;
    TEndExt endExt;
};

class TInfoPgtoItem {
public:
    TDateTime DtPgto;
    tpSimNao IndResBr = tpSim;
    tpTpPgto TpPgto = tpPgtoRemun1200;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TdetPgtoFlCollection, detPgtoFl, detPgtoFlInst)
    ESOCIAL_SOB_DEMANDA(TDetPgtoBenPr, detPgtoBenPr, detPgtoBenPrInst)
    ESOCIAL_SOB_DEMANDA(TDetPgtoFerCollection, detPgtoFer, detPgtoFerInst)
    ESOCIAL_SOB_DEMANDA(TDetPgtoAntCollection, detPgtoAnt, detPgtoAntInst)
    ESOCIAL_SOB_DEMANDA(TPgtoExt, IdePgtoExt, detidePgtoExtInst)
};

class TInfoPgtoCollection : public TColecao<TInfoPgtoItem> {};

class TIdeBenef {
public:
    QString CpfBenef;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TDeps, deps, depsInst)
    TInfoPgtoCollection InfoPgto;
};

}  // namespace s1210

class TEvtPgtos : public TeSocialEventoPeriodico {
public:
    using TeSocialEventoPeriodico::TeSocialEventoPeriodico;

    TIdeEvento3& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    s1210::TIdeBenef IdeBenef;

    TTipoEvento TipoEvento() const override { return teS1210; }

protected:
    void GerarConteudo() override;
    void LerIniConteudo(const TLeitorIni& Ini) override;

private:
    void GerarInfoPgto(const s1210::TInfoPgtoItem& pInfoPgto);
    void GerarDetPgtoFl(const s1210::TdetPgtoFlCollection& pLista);
    void GerarDetPgtoBenPr(const s1210::TDetPgtoBenPr& pDetPgtoBenPr);
    void GerarDetPgtoFer(const s1210::TDetPgtoFerCollection& pLista);
    void GerarDetPgtoAnt(const s1210::TDetPgtoAntCollection& pLista);
    void GerarRubricasComPensao(const s1210::TRubricasComPensaoCollection& pLista, const QString& Tag);
};

class TS1210CollectionItem : public TColecaoEventoItem<TEvtPgtos, teS1210> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtPgtos& evtPgtos() { return Evento(); }
};

class TS1210Collection : public TColecaoEventos<TS1210CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
