/*
 * Holds the S-1207 data, one class per nesting level, and the event class that writes it out or
 * fills it from an INI file. The collection classes at the end let several such events be kept
 * together.
 */
#pragma once
// S-1207, pension benefits of a public scheme (root tag evtBenPrRP): the
// beneficiary and the benefit statements with their pay items.
#include "esocial/events/periodicos/EventoPeriodico.h"

namespace esocial {
namespace s1207 {

class TIdeBenef {
public:
    QString cpfBenef;
};

class TItensCollectionItem {
public:
    QString codRubr;
    QString ideTabRubr;
    Currency vrRubr;
};

class TItensCollection : public TColecao<TItensCollectionItem> {};

class TDMDevCollectionItem {
public:
    int tpBenef = 0;
    QString nrBenefic;
    QString ideDmDev;
    // A plain member, not one made on first read: the list exists as soon as the statement does,
    // and no ...Inst test is needed.
    TItensCollection itens;
};

class TDMDevCollection : public TColecao<TDMDevCollectionItem> {};

}  // namespace s1207

class TEvtBenPrRP : public TeSocialEventoPeriodico {
public:
    using TeSocialEventoPeriodico::TeSocialEventoPeriodico;

    s1207::TIdeBenef ideBenef;
    s1207::TDMDevCollection dmDev;

    TTipoEvento TipoEvento() const override { return teS1207; }

protected:
    void GerarConteudo() override;
    void LerIniConteudo(const TLeitorIni& Ini) override;
};

// The teS1207 given here has to agree with the value TEvtBenPrRP::TipoEvento returns.
class TS1207CollectionItem : public TColecaoEventoItem<TEvtBenPrRP, teS1207> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtBenPrRP& evtBenPrRP() { return Evento(); }
};

class TS1207Collection : public TColecaoEventos<TS1207CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
