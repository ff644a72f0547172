#pragma once
// S-1080, port operators (root tag evtTabOperPort): the accident-risk rates of
// a port operator. Filled only by loading events from text. Groups marked "on
// first read" are made by their getter; their ...Inst test says whether they
// exist.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include "platform/Currency.h"

#include <QString>

namespace esocial {

class TIdeOperPortuario {
public:
    QString cnpjOpPortuario;
    QString iniValid;
    QString fimValid;
};

class TDadosOperPortuario {
public:
    tpAliqRat aliqRat = arat1;
    Currency fap;
    Currency aliqRatAjust;
};

class TInfoOperPortuario {
public:
    TIdeOperPortuario ideOperPortuario;
    // On first read; the writer reads dadosOperPortuario through its getter.
    ESOCIAL_SOB_DEMANDA(TDadosOperPortuario, dadosOperPortuario, dadosOperPortuarioInst)
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, novaValidade, novaValidadeInst)
};

class TEvtTabOperPort : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    TIdeEvento& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TInfoOperPortuario InfoOperPortuario;

    TTipoEvento TipoEvento() const override { return teS1080; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoOperPortuario"); }
    void GerarChave() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidade() override { return InfoOperPortuario.novaValidadeExistente(); }
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarIdeOperPortuario();
    void GerarDadosOperPortuario();
};

class TS1080CollectionItem : public TColecaoEventoItem<TEvtTabOperPort, teS1080> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTabOperPort& EvtTabOperPortuario() { return Evento(); }
};

class TS1080Collection : public TColecaoEventos<TS1080CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
