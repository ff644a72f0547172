/*
 * Models a work-accident report as a tree of plain value classes under TCat, with TEvtCAT adding
 * the identification groups and the writers. Nested objects are held by value, so they exist from
 * the start and whether they are written depends on their contents. Enumerated fields begin with a
 * concrete value, not with an "unset" one, so the caller has to set each of them that differs.
 */
#pragma once
// S-2210, work-accident report (root tag evtCAT): who registers it, the
// employer, the worker, and cat with the accident, its place, the body parts
// and causing agents, the medical certificate and the original report.
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

namespace esocial {

class TIdeRegistrador {
public:
    tpTpRegistrador tpRegistrador = trEmpregador;
    tpTpInsc tpInsc = tiCNPJ;
    QString nrInsc;
};

class TLocalAcidente {
public:
    tpTpLocal tpLocal = tlEstabEmpregador;
    QString dscLocal;
    QString dscLograd;
    QString nrLograd;
    int codMunic = 0;
    // Starts at ufAC and has no empty value; a place in another state must set it.
    tpuf uf = ufAC;
    QString cnpjLocalAcid;
    QString pais;
    QString codPostal;
};

class TParteAtingidaItem {
public:
    int codParteAting = 0;
    tpLateralidade lateralidade = laNaoAplicavel;
};

class TParteAtingidaColecao : public TColecao<TParteAtingidaItem> {};

class TAgenteCausadorItem {
public:
    int codAgntCausador = 0;
};

class TAgenteCausadorColecao : public TColecao<TAgenteCausadorItem> {};

class TAtestado {
public:
    QString codCNES;
    // Decides whether the certificate is written at all.
    TDateTime dtAtendimento;
    QString hrAtendimento;
    // Both this and indAfast start at tpSim, so a "no" must be set explicitly.
    tpSimNao indInternacao = tpSim;
    int durTrat = 0;
    tpSimNao indAfast = tpSim;
    // A numeric code despite its name; the free text belongs in dscCompLesao.
    int dscLesao = 0;
    QString dscCompLesao;
    QString diagProvavel;
    QString codCID;
    QString observacao;
    TEmitente Emitente;
};

class TCatOrigem {
public:
    // Must be set for the original report to be written; nrCatOrig alone is not enough.
    TDateTime dtCatOrig;
    QString nrCatOrig;
};

class TCat {
public:
    TDateTime dtAcid;
    // Plain text, unlike the enumerated types around it: the code is passed to the XML as given,
    // with a length of 1 to 6.
    QString TpAcid;
    QString hrAcid;
    QString hrsTrabAntesAcid;
    tpTpCat tpCat = tcInicial;
    // Starts at tpSim, as does indComunPolicia; a report without a death must set it to tpNao.
    tpSimNao indCatObito = tpSim;
    TDateTime dtOBito;
    tpSimNao indComunPolicia = tpSim;
    // 0 means that no code is given, and the tag is then omitted.
    int codSitGeradora = 0;
    tpIniciatCAT iniciatCAT = icIniciativaEmpregador;
    QString observacao;
    TLocalAcidente LocalAcidente;
    TParteAtingidaColecao ParteAtingida;
    TAgenteCausadorColecao AgenteCausador;
    TAtestado Atestado;
    TCatOrigem CatOrigem;
};

class TEvtCAT : public TEventoTrabalhador {
public:
    using TEventoTrabalhador::TEventoTrabalhador;

    TIdeEvento2 IdeEvento;
    TIdeRegistrador IdeRegistrador;
    TIdeEmpregador IdeEmpregador;
    TideTrabalhador2 IdeTrabalhador;
    TCat Cat;

    TTipoEvento TipoEvento() const override { return teS2210; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;

private:
    void GerarLocalAcidente(const TLocalAcidente& pLocal);
    void GerarAtestado(const TAtestado& pAtestado);
};

class TS2210CollectionItem : public TColecaoEventoItem<TEvtCAT, teS2210> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtCAT& EvtCAT() { return Evento(); }
};

class TS2210Collection : public TColecaoEventos<TS2210CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
