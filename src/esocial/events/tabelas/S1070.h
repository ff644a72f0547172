#pragma once
// S-1070, administrative and judicial processes (root tag evtTabProcesso):
// authorship, matter, the court and the suspensions a process grants. Groups
// marked "on first read" are made by their getter; their ...Inst test says
// whether they exist.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include "platform/TDateTime.h"

#include <QString>

namespace esocial {

class TIdeProcesso {
public:
    tpTpProc tpProc = tpAdministrativo;
    QString nrProc;
    QString iniValid;
    QString fimValid;
};

class TDadosProcJud {
public:
    QString UfVara;
    int codMunic = 0;
    QString idVara;
};

class TInfoSuspCollectionItem {
public:
    QString codSusp;
    tpIndSusp indSusp = siLiminarMandadoSeguranca;
    TDateTime dtDecisao;
    tpSimNao indDeposito = tpSim;
};

class TInfoSuspCollection : public TColecao<TInfoSuspCollectionItem> {};

class TDadosProc {
public:
    tpindAutoria indAutoria = iaProprioContribuinte;
    tpIndMatProc indMatProc = impTributaria;
    QString observacao;  // written from layout 2.4.02 on
    // On first read.
    ESOCIAL_SOB_DEMANDA(TDadosProcJud, DadosProcJud, dadosProcJudInst)
    ESOCIAL_SOB_DEMANDA(TInfoSuspCollection, infoSusp, infoSuspInst)
};

class TInfoProcesso {
public:
    TIdeProcesso ideProcesso;
    // On first read; the writer reads dadosProc through its getter.
    ESOCIAL_SOB_DEMANDA(TDadosProc, dadosProc, dadosProcsInst)
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, novaValidade, novaValidadeInst)
};

class TEvtTabProcesso : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    TIdeEvento& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TInfoProcesso InfoProcesso;

    TTipoEvento TipoEvento() const override { return teS1070; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoProcesso"); }
    void GerarChave() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidade() override { return InfoProcesso.novaValidadeExistente(); }
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarIdeProcesso();
    void GerarDadosProc();
    void GerarDadosProcJud(const TDadosProcJud& pDadosProcJud);
    void GerarInfoSusp(const TInfoSuspCollection& pInfoSusp);
};

class TS1070CollectionItem : public TColecaoEventoItem<TEvtTabProcesso, teS1070> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTabProcesso& EvtTabProcesso() { return Evento(); }
};

class TS1070Collection : public TColecaoEventos<TS1070CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
