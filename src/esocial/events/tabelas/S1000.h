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

class TInfoEFR {
public:
    tpSimNao ideEFR = tpSim;
    QString cnpjEFR;
};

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
    TSituacaoPJ& SituacaoPJ() { return FSituacaoPJ.obter(); }
    bool situacaoPJInst() const { return FSituacaoPJ.existe(); }
    TSituacaoPF& SituacaoPF() { return FSituacaoPF.obter(); }
    bool situacaoPFInst() const { return FSituacaoPF.existe(); }

private:
    TParteSobDemanda<TSituacaoPJ> FSituacaoPJ;
    TParteSobDemanda<TSituacaoPF> FSituacaoPF;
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
    tpSimNao IndEntEd = tpSim;
    tpSimNao IndEtt = tpSim;
    QString nrRegEtt;

    // On first read.
    TDadosIsencao& DadosIsencao() { return FDadosIsencao.obter(); }
    bool dadosIsencaoInst() const { return FDadosIsencao.existe(); }

    TContato Contato;

    // Made with the holder.
    TInfoOP InfoOp;
    bool infoOpInst() const { return true; }

    // On first read.
    TInfoOrgInternacional& InfoOrgInternacional() { return FInfoOrgInternacional.obter(); }
    bool infoOrgInternacionalInst() const { return FInfoOrgInternacional.existe(); }

    TSoftwareHouseCollection SoftwareHouse;
    TInfoComplementares InfoComplementares;

private:
    TParteSobDemanda<TDadosIsencao> FDadosIsencao;
    TParteSobDemanda<TInfoOrgInternacional> FInfoOrgInternacional;
};

class TInfoEmpregador {
public:
    TIdePeriodo idePeriodo;

    // On first read.
    TInfoCadastro& infoCadastro() { return FInfoCadastro.obter(); }
    bool infoCadastroInst() const { return FInfoCadastro.existe(); }
    TIdePeriodo& novaValidade() { return FNovaValidade.obter(); }
    bool novaValidadeInst() const { return FNovaValidade.existe(); }

private:
    TParteSobDemanda<TInfoCadastro> FInfoCadastro;
    TParteSobDemanda<TIdePeriodo> FNovaValidade;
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
    const TIdePeriodo* NovaValidade() override;

    void GerarInfoCadastro();
    void GerarDadosIsencao();
    void GerarContato();
    void GerarInfoOP();
    void GerarInfoEFR();
    void GerarInfoEnte();
    void GerarInfoOrgInternacional();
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
