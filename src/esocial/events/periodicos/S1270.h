/*
 * Holds the data of the dock worker event and ties it to the shared event classes. Callers add
 * items to remunAvNp, and GerarConteudo later turns them into groups in the order they were added.
 */
#pragma once
// S-1270, hiring of non-employed casual dock workers (root tag
// evtContratAvNP): per establishment and tax unit the contribution bases.
#include "esocial/events/periodicos/EventoPeriodico.h"

namespace esocial {

class TRemunAvNPItem {
public:
    tpTpInsc tpInsc = tiCNPJ;
    QString nrInsc;
    QString codLotacao;
    Currency vrBcCp00;
    Currency vrBcCp15;
    Currency vrBcCp20;
    Currency vrBcCp25;
    Currency vrBcCp13;
    Currency vrBcFgts;
    Currency vrDescCP;
};

// Owns its items, so a reference returned by Add stays valid while the list grows, until Clear or
// destruction.
class TRemunAvNPColecao : public TColecao<TRemunAvNPItem> {};

class TEvtContratAvNP : public TeSocialEventoPeriodico {
public:
    using TeSocialEventoPeriodico::TeSocialEventoPeriodico;

    // A reference to ideEvento, not a second copy: a change through either name is seen through
    // both.
    TIdeEvento3& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TRemunAvNPColecao remunAvNp;

    TTipoEvento TipoEvento() const override { return teS1270; }

protected:
    void GerarConteudo() override;
    void LerIniConteudo(const TLeitorIni& Ini) override;
};

class TS1270CollectionItem : public TColecaoEventoItem<TEvtContratAvNP, teS1270> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtContratAvNP& EvtContratAvNP() { return Evento(); }
};

class TS1270Collection : public TColecaoEventos<TS1270CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
