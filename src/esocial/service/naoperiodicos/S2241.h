#pragma once
// S-2241, unhealthy or dangerous work and special retirement (root tag
// evtInsApo): each with a start, a change and an end, per work environment.
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/events/shared/Risco.h"

#include <QString>

namespace esocial {

// A period: its condition date and its environments. Each of the six periods
// names the date after its own tag; all store it here.
class TInsPerApo {
public:
    TInfoAmbCollection InfoAmb;

protected:
    TDateTime FDtCondicao;

    friend class TEvtInsApo;
};

class TiniInsalPeric : public TInsPerApo {
public:
    TDateTime& DtiniCondicao() { return FDtCondicao; }
};
class TaltInsalPeric : public TInsPerApo {
public:
    TDateTime& DtaltCondicao() { return FDtCondicao; }
};
class TfimInsalPeric : public TInsPerApo {
public:
    TDateTime& DtfimCondicao() { return FDtCondicao; }
};
class TiniAposentEsp : public TInsPerApo {
public:
    TDateTime& DtiniCondicao() { return FDtCondicao; }
};
class TaltAposentEsp : public TInsPerApo {
public:
    TDateTime& DtaltCondicao() { return FDtCondicao; }
};
class TfimAposentEsp : public TInsPerApo {
public:
    TDateTime& DtfimCondicao() { return FDtCondicao; }
};

class TInsalPeric {
public:
    TiniInsalPeric iniInsalPeric;
    TaltInsalPeric altInsalPeric;
    TfimInsalPeric fimInsalPeric;
};

class TAposentEsp {
public:
    TiniAposentEsp iniAposentEsp;
    TaltAposentEsp altAposentEsp;
    TfimAposentEsp fimAposentEsp;
};

class TEvtInsApo : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    // Written without its category; nisTrab and matricula are optional here.
    TIdeVinculo IdeVinculo;
    TInsalPeric InsalPeric;
    TAposentEsp AposentEsp;

    TTipoEvento TipoEvento() const override { return teS2241; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;

private:
    // One period, written only when its date is set: the group, its date under
    // TagData and its environments under TagLista, with the codes of their
    // risk factors except in the end periods.
    void GerarPeriodo(const TInsPerApo& pPeriodo, const QString& Tag, const QString& TagData, const QString& TagLista,
                      bool ComFatRisco);
};

class TS2241CollectionItem : public TColecaoEventoItem<TEvtInsApo, teS2241> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtInsApo& EvtInsApo() { return Evento(); }
};

class TS2241Collection : public TColecaoEventos<TS2241CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
