/*
 * Holds the data of a career event and declares its writers and INI readers. Key and description
 * are plain members of TInfoCarreira and exist from the start; the new validity period alone is
 * made on demand. TeSocialEventoTabela is served through the protected overrides, and the
 * collection classes at the end wrap the event for use in lists.
 */
#pragma once
// S-1035, public careers (root tag evtTabCarreira): description and law of a
// career. Filled only by loading events from text.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include "platform/TDateTime.h"

#include <QString>

namespace esocial {

class TDadosCarreira {
public:
    QString dscCarreira;
    QString leiCarr;
    TDateTime dtLeiCarr;
    // Shares its enum with the law of a post in S-1030 and, like it, starts at scCriacao.
    tpSitCargo sitCarr = scCriacao;
};

class TIdeCarreira {
public:
    QString codCarreira;
    QString iniValid;
    QString fimValid;
};

class TInfoCarreira {
public:
    TDadosCarreira dadosCarreira;
    TIdeCarreira ideCarreira;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, NovaValidade, novaValidadeInst)
};

class TEvtTabCarreira : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    // A second name for the inherited ideEvento, not a copy, so a change through either name shows
    // in both. Reference members also mean that the class has no default copy assignment.
    TIdeEvento& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TInfoCarreira InfoCarreira;

    TTipoEvento TipoEvento() const override { return teS1035; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoCarreira"); }
    void GerarChave() override;
    void GerarDados() override;
    // Looks the period up without making it, so null stands for no new validity.
    const TIdePeriodo* NovaValidade() override { return InfoCarreira.NovaValidadeExistente(); }
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarIdeCarreira();
    void GerarDadosCarreira();
};

class TS1035CollectionItem : public TColecaoEventoItem<TEvtTabCarreira, teS1035> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTabCarreira& evtTabCarreira() { return Evento(); }
};

class TS1035Collection : public TColecaoEventos<TS1035CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
