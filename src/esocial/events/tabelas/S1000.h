/*
 * Holds the employer event as a tree of plain data classes and declares the methods that write it
 * and load it from INI text. The tree hangs from TevtInfoEmpregador::infoEmpregador, whose
 * infoCadastro carries the registration groups. The base class TeSocialEventoTabela is served
 * through the protected overrides, which cover the key, the data and the new validity period in
 * both directions. Reading a group through its getter brings it into being, so code that just
 * wants to know whether a group is there has to use the ...Inst test.
 */
#pragma once
// S-1000, employer information (root tag evtInfoEmpregador): the employer's
// registration data, tax classification, contact, exemption certificate,
// public-body data and software house. Groups marked "on first read" are made
// by their getter; their ...Inst test says whether they exist.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <QString>
#include <optional>

namespace esocial {

class TDadosIsencao {
public:
    QString IdeMinLei;
    QString NrCertif;
    TDateTime DtEmisCertif;
    TDateTime DtVencCertif;
    QString NrProtRenov;
    TDateTime DtProtRenov;
    TDateTime DtDou;
    QString PagDou;
};

// ideEFR starts empty, unlike the other yes/no fields in these classes, which start at tpSim. An
// answer not given therefore stays distinct from both yes and no.
class TInfoEFR {
public:
    // The group is written once ideEFR was given a value; never set, none.
    std::optional<tpSimNao> ideEFR;
    QString cnpjEFR;
};

// The enum fields start at real values, so an untouched holder looks like one set to ufAC, tpSim
// and isExecutivo. Just the empty nmEnte and the zero codMunic show that nothing was filled in.
class TInfoEnte {
public:
    QString nmEnte;
    tpuf uf = ufAC;
    int codMunic = 0;
    tpSimNao indRPPS = tpSim;
    tpIdeSubteto subteto = isExecutivo;
    Currency vrSubteto;
};

class TInfoOP {
public:
    QString nrSiafi;
    // Both made with the holder.
    TInfoEFR infoEFR;
    TInfoEnte infoEnte;
    // Constant because infoEFR is a plain member. True here says nothing about whether its fields
    // were filled.
    bool InfoEFRInst() const { return true; }
    bool InfoEnteInst() const { return true; }
};

class TInfoOrgInternacional {
public:
    tpIndAcordoIsencaoMulta IndAcordoIsenMulta = iaiSemacordo;
};

class TSoftwareHouseCollectionItem {
public:
    QString CnpjSoftHouse;
    QString NmRazao;
    QString NmCont;
    QString Telefone;
    QString email;
};

class TSoftwareHouseCollection : public TColecao<TSoftwareHouseCollectionItem> {};

class TSituacaoPJ {
public:
    tpIndSitPJ IndSitPJ = isPJSitNormal;
};

class TSituacaoPF {
public:
    tpIndSitPF IndSitPF = isPFSitNormal;
};

class TInfoComplementares {
public:
    // On first read.
    ESOCIAL_SOB_DEMANDA(TSituacaoPJ, SituacaoPJ, situacaoPJInst)
    ESOCIAL_SOB_DEMANDA(TSituacaoPF, SituacaoPF, situacaoPFInst)
};

class TInfoCadastro {
public:
    QString NmRazao;
    TpClassTrib ClassTrib = ct00;
    QString NatJurid;
    TpIndCoop IndCoop = icNaoecooperativa;
    TpIndConstr IndConstr = iconNaoeConstrutora;
    TpIndDesFolha IndDesFolha = idfNaoAplicavel;
    TpIndOptRegEletron IndOptRegEletron = iorNaooptou;
    // This and IndEtt start at tpSim, so a builder who means "no" has to set them.
    tpSimNao IndEntEd = tpSim;
    tpSimNao IndEtt = tpSim;
    QString nrRegEtt;

    // On first read.
    ESOCIAL_SOB_DEMANDA(TDadosIsencao, DadosIsencao, dadosIsencaoInst)

    TContato Contato;

    // Made with the holder.
    TInfoOP InfoOp;
    bool infoOpInst() const { return true; }

    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoOrgInternacional, InfoOrgInternacional, infoOrgInternacionalInst)

    TSoftwareHouseCollection SoftwareHouse;
    // The holder is a plain member, but the two groups inside it are made on first read. Presence
    // is asked of situacaoPJInst and situacaoPFInst, not of this field.
    TInfoComplementares InfoComplementares;
};

class TInfoEmpregador {
public:
    TIdePeriodo idePeriodo;

    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoCadastro, infoCadastro, infoCadastroInst)
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, novaValidade, novaValidadeInst)
};

class TevtInfoEmpregador : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    TInfoEmpregador infoEmpregador;

    TTipoEvento TipoEvento() const override { return teS1000; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoEmpregador"); }
    void GerarChave() override;
    void GerarDados() override;
    // A pointer, so that an absent new period can be told by null. NovaValidadeIni returns a
    // reference and so has to supply a holder.
    const TIdePeriodo* NovaValidade() override;
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarInfoCadastro();
    // Takes the group by reference, so the caller must already have one that exists. The same goes
    // for GerarInfoOrgInternacional, the other group of TInfoCadastro that is made on first read.
    void GerarDadosIsencao(const TDadosIsencao& d);
    void GerarContato();
    void GerarInfoOP();
    void GerarInfoEFR();
    void GerarInfoEnte();
    void GerarInfoOrgInternacional(const TInfoOrgInternacional& org);
    void GerarSoftwareHouse();
    void GerarInfoComplementares();
};

class TS1000CollectionItem : public TColecaoEventoItem<TevtInfoEmpregador, teS1000> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TevtInfoEmpregador& evtInfoEmpregador() { return Evento(); }
};

class TS1000Collection : public TColecaoEventos<TS1000CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
