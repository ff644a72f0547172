#pragma once
// S-1040, functions (root tag evtTabFuncao): description and occupation code
// of a function. Groups marked "on first read" are made by their getter;
// their ...Inst test says whether they exist.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include <QString>

namespace esocial {

class TIdeFuncao {
public:
    QString codFuncao;
    QString iniValid;
    QString fimValid;
};

class TDadosFuncao {
public:
    QString dscFuncao;
    QString codCBO;
};

class TInfoFuncao {
public:
    TIdeFuncao IdeFuncao;
    // On first read; the writer reads DadosFuncao through its getter.
    ESOCIAL_SOB_DEMANDA(TDadosFuncao, DadosFuncao, dadosFuncaoInst)
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, NovaValidade, novaValidadeInst)
};

class TEvtTabFuncao : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    TIdeEvento& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TInfoFuncao InfoFuncao;

    TTipoEvento TipoEvento() const override { return teS1040; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoFuncao"); }
    void GerarChave() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidade() override { return InfoFuncao.NovaValidadeExistente(); }
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarIdeFuncao();
    void GerarDadosFuncao();
};

class TS1040CollectionItem : public TColecaoEventoItem<TEvtTabFuncao, teS1040> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTabFuncao& EvtTabFuncao() { return Evento(); }
};

class TS1040Collection : public TColecaoEventos<TS1040CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
