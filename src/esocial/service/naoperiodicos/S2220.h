/*
 * Models one health certificate: TAso holds the examinations as a list and the health service as a
 * nested value, and TevtMonit joins it to the identification groups. The classes only store data
 * and check nothing; lengths are given when the event writes itself. The collection types at the
 * end let the container hold many such events.
 */
#pragma once
// S-2220, monitoring of the worker's health (root tag evtMonit): the
// occupational health certificate with its examinations, the health service
// and the physician in charge.
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Identificacao.h"

#include <QString>

namespace esocial {

class TRespMonit {
public:
    QString NisResp;
    QString NrConsClasse;
    // Starts at ufSP, as does UfCRM; a registration from another state must set it.
    tpuf UfConsClasse = ufSP;
};

class TExameColecaoItem {
public:
    TDateTime DtExm;
    // A numeric code, converted to text on writing, so leading zeros are not kept: 0281 would come
    // out as "281".
    int ProcRealizado = 0;
    QString obsProc;
    tpInterprExm interprExm = ieEE;
    tpOrdExame ordExame = orReferencial;
    TDateTime dtIniMonit;
    TDateTime dtFimMonit;
    tpIndResult indResult = irNormal;
    // Held per examination, not per certificate.
    TRespMonit respMonit;
};

class TExameColecao : public TColecao<TExameColecaoItem> {};

class TCrm {
public:
    QString NrCRM;
    tpuf UfCRM = ufSP;
};

class TMedico {
public:
    QString NmMed;
    TCrm CRM;
};

class TIdeServSaude {
public:
    QString CodCNES;
    QString FrmCtt;
    QString Email;
    TMedico Medico;
};

class TAso {
public:
    TDateTime DtAso;
    tpTpAso tpAso = taAdmissional;
    // Starts at raApto, so any other outcome must be set explicitly.
    tpResAso ResAso = raApto;
    TExameColecao Exame;
    TIdeServSaude IdeServSaude;
};

class TevtMonit : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    // Written without its category; nisTrab and matricula are optional here.
    TIdeVinculo IdeVinculo;
    TAso Aso;

    TTipoEvento TipoEvento() const override { return teS2220; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;
};

class TS2220CollectionItem : public TColecaoEventoItem<TevtMonit, teS2220> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    // Gives access to the item's own event by reference, for filling it in place.
    TevtMonit& evtMonit() { return Evento(); }
};

class TS2220Collection : public TColecaoEventos<TS2220CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
