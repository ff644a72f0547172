#pragma once
// S-1010, pay items (root tag evtTabRubrica): nature, type and incidences of a
// pay item and the processes that suspend them. Groups marked "on first read"
// are made by their getter; their ...Inst test says whether they exist.
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/shared/Remuneracao.h"
#include "esocial/events/tabelas/EventoTabela.h"

#include <QString>

namespace esocial {

class TIdeRubrica {
public:
    QString CodRubr;
    QString ideTabRubr;
    QString iniValid;
    QString fimValid;
};

class TIdeProcessoCPCollectionItem : public TProcesso {
public:
    tpTpProc tpProc = tpAdministrativo;
    tpExtDecisao ExtDecisao = edContribPatronais;
};

class TIdeProcessoCPCollection : public TColecao<TIdeProcessoCPCollectionItem> {};

class TProcessoCollection : public TColecao<TProcesso> {};
class TIdeProcessoIRRFCollection : public TProcessoCollection {};
class TIdeProcessoFGTSCollection : public TProcessoCollection {};
class TIdeProcessoSindCollection : public TProcessoCollection {};

class TDadosRubrica {
public:
    QString dscRubr;
    int natRubr = 0;
    tpTpRubr tpRubr = tpVencimento;
    tpCodIncCP codIncCP = cicNaoeBasedeCalculo;
    tpCodIncIRRF codIncIRRF = ciiNaoeBasedeCalculo;
    tpCodIncFGTS codIncFGTS = cdfNaoeBasedeCalculo;
    tpCodIncSIND codIncSIND = cisNaoebasedecalculo;
    QString observacao;
    // On first read. The writer reads the IRRF, FGTS and union lists through
    // their getters (an unread list is made and written as nothing).
    ESOCIAL_SOB_DEMANDA(TIdeProcessoCPCollection, IdeProcessoCP, ideProcessoCPInst)
    ESOCIAL_SOB_DEMANDA(TIdeProcessoIRRFCollection, IdeProcessoIRRF, ideProcessoIRRFInst)
    ESOCIAL_SOB_DEMANDA(TIdeProcessoFGTSCollection, IdeProcessoFGTS, ideProcessoFGTSInst)
    ESOCIAL_SOB_DEMANDA(TIdeProcessoSindCollection, IdeProcessoSIND, ideProcessoSINDInst)
};

class TInfoRubrica {
public:
    TIdeRubrica ideRubrica;
    // On first read; the writer reads DadosRubrica through its getter.
    ESOCIAL_SOB_DEMANDA(TDadosRubrica, DadosRubrica, dadosRubricaInst)
    ESOCIAL_SOB_DEMANDA(TIdePeriodo, novaValidade, novaValidadInst)
};

class TEvtTabRubrica : public TeSocialEventoTabela {
public:
    using TeSocialEventoTabela::TeSocialEventoTabela;

    TIdeEvento& IdeEvento{ideEvento};
    TIdeEmpregador& IdeEmpregador{ideEmpregador};
    TInfoRubrica InfoRubrica;

    TTipoEvento TipoEvento() const override { return teS1010; }

protected:
    QString TagInfo() const override { return QStringLiteral("infoRubrica"); }
    void GerarChave() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidade() override { return InfoRubrica.novaValidadeExistente(); }
    void LerIniChave(const TLeitorIni& Ini) override;
    void LerIniDados(const TLeitorIni& Ini) override;
    TIdePeriodo& NovaValidadeIni() override;

    void GerarIdeRubrica();
    void GerarDadosRubrica();
    void GerarIdeProcessoCP(const TIdeProcessoCPCollection& pIdeProcessoCP);
    // Each item of a process list under the tag.
    void GerarProcessos(const QString& GroupName, const TProcessoCollection& pLista, bool GerarCodSusp);
};

class TS1010CollectionItem : public TColecaoEventoItem<TEvtTabRubrica, teS1010> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtTabRubrica& EvtTabRubrica() { return Evento(); }
};

class TS1010Collection : public TColecaoEventos<TS1010CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
