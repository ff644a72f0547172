#pragma once
// S-1030, posts (root tag evtTabCargo): name and occupation code of a post,
// with the data of a public post. Groups marked "on first read" are made by
// their getter; their ...Inst test says whether they exist.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include "platform/TDateTime.h"

#include <QString>

namespace esocial {

class TIdeCargo {
public:
    QString CodCargo;
    QString iniValid;
    QString fimValid;
};

class TLeiCargo {
public:
    QString nrLei;
    TDateTime dtLei;
    tpSitCargo sitCargo = scCriacao;
};

class TCargoPublico {
public:
    tpAcumCargo acumCargo = acNaoAcumulavel;
    tpContagemEsp contagemEsp = ceNao;
    tpSimNao dedicExcl = tpSim;
    TLeiCargo leiCargo;
};

class TDadosCargo {
public:
    QString nmCargo;
    QString codCBO;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TCargoPublico, cargoPublico, cargoPublicInst)
};

class TInfoCargo {
public:
    TIdeCargo IdeCargo;
    // On first read; the writer reads DadosCargo through its getter.
    ESOCIAL_SOB_DEMANDA(TDadosCargo, DadosCargo, dadosCargoInst)
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, NovaValidade, novaValidadeInst)
};

class TEvtTabCargo : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    TIdeEvento& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TInfoCargo InfoCargo;

    TTipoEvento TipoEvento() const override { return teS1030; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoCargo"); }
    void GerarChave() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidade() override { return InfoCargo.NovaValidadeExistente(); }
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarIdeCargo();
    void GerarDadosCargo();
    void GerarCargoPublico(const TCargoPublico& pCargoPublico);
    void GerarLeiCargo(const TLeiCargo& pLeiCargo);
};

class TS1030CollectionItem : public TColecaoEventoItem<TEvtTabCargo, teS1030> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTabCargo& EvtTabCargo() { return Evento(); }
};

class TS1030Collection : public TColecaoEventos<TS1030CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
