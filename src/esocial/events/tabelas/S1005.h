#pragma once
// S-1005, establishments and work sites (root tag evtTabEstab): the activity
// code, the accident-risk rates with their processes, and the employer's
// apprentice and disabled-worker quotas. Groups marked "on first read" are
// made by their getter; their ...Inst test says whether they exist.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/shared/Remuneracao.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include <QString>

namespace esocial {

class TIdeEstab {
public:
    tpTpInsc tpInsc = tiCNPJ;
    QString nrInsc;
    QString iniValid;
    QString fimValid;
};

class TInfoObra {
public:
    tpIndSubstPatronalObra indSubstPatrObra = ispPatronalSubstituida;
};

class TinfoCaepf {
public:
    esocial::tpCaepf tpCaepf = tcContrIndividual;
};

class TInfoEntEducCollectionItem {
public:
    QString nrInsc;
};

class TInfoEntEducCollection : public TColecao<TInfoEntEducCollectionItem> {};

class TInfoApr {
public:
    tpContApr contApr = caDispensado;
    QString nrProcJud;
    tpSimNao contEntEd = tpSim;
    TInfoEntEducCollection infoEntEduc;
};

class TInfoPCD {
public:
    tpContPCD contPCD = cpcdDispensado;
    QString nrProcJud;
};

class TInfoTrab {
public:
    tpRegPt regPt = rpNaoUtiliza;
    TInfoApr infoApr;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoPCD, infoPCD, infoPCDInst)
};

class TDadosEstab {
public:
    QString cnaePrep;
    TAliqGilRat aliqGilrat;
    TInfoTrab infoTrab;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoObra, infoObra, infoObraInst)
    ESOCIAL_SOB_DEMANDA(TinfoCaepf, infoCaepf, infoCaepfInst)
};

class TInfoEstab {
public:
    TIdeEstab IdeEstab;
    // On first read; the writer reads DadosEstab through its getter.
    ESOCIAL_SOB_DEMANDA(TDadosEstab, DadosEstab, dadosEstabInst)
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, NovaValidade, NovaValidadeInst)
};

class TEvtTabEstab : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    TInfoEstab infoEstab;

    TTipoEvento TipoEvento() const override { return teS1005; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoEstab"); }
    void GerarChave() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidade() override { return infoEstab.NovaValidadeExistente(); }
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarIdeEstab();
    void GerarDadosEstab();
    void GerarInfoCaepf(const TinfoCaepf& pInfoCaepf);
    void GerarInfoObra(const TInfoObra& pInfoObra);
    void GerarInfoTrab(const TInfoTrab& pInfoTrab);
    void GerarInfoApr(const TInfoApr& pInfoApr);
    void GerarInfoEntEduc(const TInfoEntEducCollection& pInfoEntEduc);
    void GerarInfoPCD(const TInfoPCD& pInfoPCD);
};

class TS1005CollectionItem : public TColecaoEventoItem<TEvtTabEstab, teS1005> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTabEstab& evtTabEstab() { return Evento(); }
};

class TS1005Collection : public TColecaoEventos<TS1005CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
