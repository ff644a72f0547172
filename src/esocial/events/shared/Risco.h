/*
 * Models exposure at work as nested values. A TInfoAmbCollection lists environments, each
 * environment lists its risk factors, and each factor holds one TEpcEpi with the protection
 * applied to it. Lists grow through TColecao, and nothing here checks one level against another.
 * TInfoAgNocivo stands apart as a single grade.
 */
#pragma once
// Work environments and their risk factors with the collective and personal
// protective equipment, and the degree of exposure to harmful agents.
#include "esocial/events/CodeTables.gen.h"
#include "esocial/events/shared/Colecao.h"

#include <QString>

namespace esocial {

class TEpcCollectionItem {
public:
    QString dscEpc;
    tpSimNao eficEpc = tpSim;
};

class TEpcCollection : public TColecao<TEpcCollectionItem> {};

class TEpiCollectionItem {
public:
    QString caEPI;
    tpSimNao eficEpi = tpSim;
    tpSimNao medProtecao = tpSim;
    tpSimNao condFuncto = tpSim;
    tpSimNao przValid = tpSim;
    tpSimNao periodicTroca = tpSim;
    tpSimNao higienizacao = tpSim;
};

class TEpiCollection : public TColecao<TEpiCollectionItem> {};

class TEpcEpi {
public:
    // Both usage codes start as not applicable and are independent of the lists below, so adding
    // equipment to epc or epi does not change them.
    tpUtilizEPC utilizEPC = uEPCNaoAplica;
    tpUtilizEPI utilizEPI = uEPINaoAplica;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TEpcCollection, epc, epcInst)
    ESOCIAL_SOB_DEMANDA(TEpiCollection, epi, epiInst)
};

class TFatRiscoItem {
public:
    QString codFatRis;
    QString intConc;
    QString tecMedicao;
    TEpcEpi epcEpi;
};

class TFatRiscoCollection : public TColecao<TFatRiscoItem> {};

class TInfoAtiv {
public:
    QString dscAtivDes;
};

class TInfoAmbItem {
public:
    QString codAmb;
    TInfoAtiv InfoAtiv;
    TFatRiscoCollection FatRisco;
    TEpiCollection EPI;
};

class TInfoAmbCollection : public TColecao<TInfoAmbItem> {};

class TInfoAgNocivo {
public:
    tpGrauExp grauExp = ge1;
};

}  // namespace esocial
