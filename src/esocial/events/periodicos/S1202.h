#pragma once
// S-1202, remuneration of a civil servant under a public pension scheme (root
// tag evtRmnRPPS): the servant and the pay statements, by establishment and
// contract, for the period or for earlier periods under a law. Groups marked
// "on first read" are made by their getter; their ...Inst test says whether
// they exist.
#include "esocial/events/periodicos/RemuneracaoPeriodo.h"

namespace esocial {
namespace s1202 {

class TeS1202IdeTrabalhador : public TideTrabalhador2 {
public:
    int qtdDepFP = 0;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TProcJudTrabCollection, procJudTrab, procJudTrabInst)
};

class TRemunPer1202CollectionItem : public TRemunPerCollectionItem {
public:
    int codCateg = 0;
};

class TRemunPer1202Collection : public TColecao<TRemunPer1202CollectionItem> {};

class TIdeEstabCollectionItem {
public:
    tpTpInsc tpInsc = tiCNPJ;
    QString nrInsc;
    TRemunPer1202Collection remunPerApur;
    TRemunPer1202Collection remunPerAnt;
};

class TIdeEstabCollection : public TColecao<TIdeEstabCollectionItem> {};

class TInfoPerApur {
public:
    TIdeEstabCollection ideEstab;
};

class TIdePeriodoCollectionItem {
public:
    QString perRef;
    TIdeEstabCollection ideEstab;
};

class TIdePeriodoCollection : public TColecao<TIdePeriodoCollectionItem> {};

class TIdeADCCollectionItem {
public:
    TDateTime DtLei;
    QString nrLei;
    TDateTime DtEf;
    TIdePeriodoCollection idePeriodo;
};

class TIdeADCCollection : public TColecao<TIdeADCCollectionItem> {};

class TInfoPerAnt {
public:
    TIdeADCCollection ideADC;
};

class TDMDevCollectionItem {
public:
    QString ideDmDev;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoPerApur, infoPerApur, infoPerApurInst)
    ESOCIAL_SOB_DEMANDA(TInfoPerAnt, infoPerAnt, infoPerAntInst)
};

class TDMDevCollection : public TColecao<TDMDevCollectionItem> {};

}  // namespace s1202

class TEvtRemunRPPS : public TeSocialEventoRemuneracao {
public:
    using TeSocialEventoRemuneracao::TeSocialEventoRemuneracao;

    s1202::TeS1202IdeTrabalhador ideTrabalhador;
    s1202::TDMDevCollection dmDev;

    TTipoEvento TipoEvento() const override { return teS1202; }

protected:
    void GerarConteudo() override;
    void LerIniConteudo(const TLeitorIni& Ini) override;

private:
    void GerarEstabelecimentos(const s1202::TIdeEstabCollection& pLista, const QString& RemunTag);
};

class TS1202CollectionItem : public TColecaoEventoItem<TEvtRemunRPPS, teS1202> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtRemunRPPS& evtRmnRPPS() { return Evento(); }
};

class TS1202Collection : public TColecaoEventos<TS1202CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
