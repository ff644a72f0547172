#pragma once
// S-1020, tax units (root tag evtTabLotacao): the unit's kind and inscription,
// its FPAS code with the other entities it contributes to and the lawsuits on
// those contributions, and the contractor and owner of a partial contract.
// Groups marked "on first read" are made by their getter; their ...Inst test
// says whether they exist.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/shared/Remuneracao.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include <QString>

namespace esocial {

class TIdeLotacao {
public:
    QString codLotacao;
    QString iniValid;
    QString fimValid;
};

class TProcJudTerceiroCollectionItem : public TProcesso {
public:
    QString codTerc;
    QString nrProcJud;
};

class TProcJudTerceiroCollection : public TColecao<TProcJudTerceiroCollectionItem> {};

class TInfoProcJudTerceiros {
public:
    TProcJudTerceiroCollection procJudTerceiro;
};

class TFPasLotacao {
public:
    QString Fpas;
    QString codTercs;
    QString codTercsSusp;
    // On first read; the writer reads it through its getter.
    ESOCIAL_SOB_DEMANDA(TInfoProcJudTerceiros, infoProcJudTerceiros, infoProcJudTerceirosInst)
};

class TInfoEmprParcial {
public:
    TptpInscContratante tpInscContrat = icCNPJ;
    QString NrInscContrat;
    TpTpInscProp tpInscProp = tpCNPJ;
    QString nrInscProp;
};

class TDadosLotacao {
public:
    QString tpLotacao;  // two-digit code
    tpTpInsc tpInsc = tiCNPJ;
    QString nrInsc;
    TFPasLotacao fPasLotacao;
    TInfoEmprParcial infoEmprParcial;
};

class TInfoLotacao {
public:
    TIdeLotacao ideLotacao;
    bool ideLotacaoInst() const { return true; }
    // On first read; the writer reads dadosLotacao through its getter.
    ESOCIAL_SOB_DEMANDA(TDadosLotacao, dadosLotacao, dadosLotacaoInst)
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, novaValidade, novaValidadeInst)
};

class TevtTabLotacao : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    TIdeEvento& IdeEvento{ideEvento};
    TInfoLotacao infoLotacao;

    TTipoEvento TipoEvento() const override { return teS1020; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoLotacao"); }
    void GerarChave() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidade() override { return infoLotacao.novaValidadeExistente(); }
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarIdeLotacao();
    // Fails when tpLotacao is not a whole number.
    void GerarDadosLotacao();
    void GerarFPasLotacao(TFPasLotacao& pFPasLotacao);
    void GerarInfoProcJudTerceiros(const TInfoProcJudTerceiros& pInfoProcJudTerceiros);
    void GerarInfoEmprParcial(const TInfoEmprParcial& pInfoEmprParcial);
};

class TS1020CollectionItem : public TColecaoEventoItem<TevtTabLotacao, teS1020> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TevtTabLotacao& EvtTabLotacao() { return Evento(); }
};

class TS1020Collection : public TColecaoEventos<TS1020CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
