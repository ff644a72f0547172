#pragma once
// S-1060, work environments (root tag evtTabAmbiente): description, place and
// inscription of an environment with its risk factors. Groups marked "on first
// read" are made by their getter; their ...Inst test says whether they exist.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include <QString>

namespace esocial {

class TIdeAmbiente {
public:
    QString codAmb;
    QString iniValid;
    QString fimValid;
};

class TFatorRiscoCollectionItem {
public:
    QString codFatRis;
};

class TFatorRiscoCollection : public TColecao<TFatorRiscoCollectionItem> {
public:
    TFatorRiscoCollectionItem& add() { return Add(); }
};

class TDadosAmbiente {
public:
    QString dscAmb;
    tpLocalAmb localAmb = laEstabProprioEmpregador;
    tpTpInscAmbTab tpInsc = atCNPJ;
    QString nrInsc;
    TFatorRiscoCollection fatorRisco;
};

class TInfoAmbiente {
public:
    TIdeAmbiente ideAmbiente;
    // On first read; the writer reads dadosAmbiente through its getter.
    ESOCIAL_SOB_DEMANDA(TDadosAmbiente, dadosAmbiente, dadosAmbienteInst)
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, novaValidade, novaValidadeInst)
};

class TEvtTabAmbiente : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    TInfoAmbiente infoAmbiente;

    TTipoEvento TipoEvento() const override { return teS1060; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoAmbiente"); }
    void GerarChave() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidade() override { return infoAmbiente.novaValidadeExistente(); }
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarIdeAmbiente();
    void GerarDadosAmbiente();
    void GerarFatorRisco(const TFatorRiscoCollection& pFatorRisco);
};

class TS1060CollectionItem : public TColecaoEventoItem<TEvtTabAmbiente, teS1060> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTabAmbiente& EvtTabAmbiente() { return Evento(); }
};

class TS1060Collection : public TColecaoEventos<TS1060CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
