#pragma once
// S-2240, the worker's working conditions and exposure to risk factors (root
// tag evtExpRisco): start, change and end of exposure per work environment,
// and the people responsible for the environmental records.
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/events/shared/Risco.h"

#include <QString>

namespace esocial {

class TExpRisco {
public:
    TDateTime dtCondicao;
    TInfoAmbCollection InfoAmb;
};

class TiniExpRisco : public TExpRisco {};
class TaltExpRisco : public TExpRisco {};

class TfimExpRisco {
public:
    TDateTime dtFimCondicao;
    // Written by environment code only.
    TInfoAmbCollection infoAmb;
};

class TRespRegItem {
public:
    TDateTime dtIni;
    TDateTime dtFim;
    QString nisResp;
    QString nrOc;
    tpuf ufOC = ufSP;
};

class TRespRegCollection : public TColecao<TRespRegItem> {};

class TinfoExpRisco {
public:
    TiniExpRisco iniExpRisco;
    TaltExpRisco altExpRisco;
    TfimExpRisco fimExpRisco;
    TRespRegCollection respReg;
};

class TEvtExpRisco : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    // Written without its category; nisTrab and matricula are optional here.
    TIdeVinculo IdeVinculo;
    TinfoExpRisco infoExpRisco;

    TTipoEvento TipoEvento() const override { return teS2240; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS2240CollectionItem : public TColecaoEventoItem<TEvtExpRisco, teS2240> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtExpRisco& EvtExpRisco() { return Evento(); }
};

class TS2240Collection : public TColecaoEventos<TS2240CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
