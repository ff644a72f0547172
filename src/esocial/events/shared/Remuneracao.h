#pragma once
// Remuneration, payments and lawsuits shared by the periodic and termination
// events: pay items, establishments and tax units with their items, health
// plans paid for the worker and dependants, alimony, multiple bonds, the
// simple-tax regime, invoices, the lawsuits that suspend contributions, and
// the accident-risk rates of an establishment with their processes.
#include "esocial/events/CodeTables.gen.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/events/shared/Risco.h"

#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <QString>

namespace esocial {

class TRubricaCollectionItem {
public:
    QString matricula;  // written only where the layout gives the item a contract
    QString codRubr;
    QString ideTabRubr;
    Currency qtdRubr;
    Currency fatorRubr;
    Currency vrUnit;
    Currency vrRubr;
};

class TRubricaCollection : public TColecao<TRubricaCollectionItem> {};

class TDetPlanoCollectionItem {
public:
    tpTpDep tpDep = tdConjuge;
    QString cpfDep;
    TDateTime dtNascto;
    QString nmDep;
    Currency vlrPgDep;
};

class TDetPlanoCollection : public TColecao<TDetPlanoCollectionItem> {};

class TDetOperCollectionItem {
public:
    QString cnpjOper;
    QString regANS;
    Currency vrPgTit;
    TDetPlanoCollection detPlano;
};

class TDetOperCollection : public TColecao<TDetOperCollectionItem> {};

class TInfoSaudeColet {
public:
    TDetOperCollection detOper;
};

class TinfoSimples {
public:
    tpIndSimples indSimples = idsNenhum;
};

class TRemunPerCollectionItem {
public:
    QString matricula;
    TRubricaCollection itensRemun;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoSaudeColet, infoSaudeColet, infoSaudeColetInst)
};

class TideEstabLotItem {
public:
    tpTpInsc tpInsc = tiCNPJ;
    QString nrInsc;
    QString codLotacao;
    TRubricaCollection detVerbas;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TInfoSaudeColet, infoSaudeColet, infoSaudeColetInst)
    ESOCIAL_SOB_DEMANDA(TInfoAgNocivo, infoAgNocivo, infoAgNocivoInst)
    ESOCIAL_SOB_DEMANDA(TinfoSimples, infoSimples, infoSimplesInst)
};

class TideEstabLotCollection : public TColecao<TideEstabLotItem> {};

class TPensaoAlimCollectionItem {
public:
    QString cpfBenef;
    TDateTime dtNasctoBenef;
    QString nmBenefic;
    Currency vlrPensao;
};

class TPensaoAlimCollection : public TColecao<TPensaoAlimCollectionItem> {};

class TRemunOutrEmprCollectionItem {
public:
    tpTpInsc tpInsc = tiCNPJ;
    QString nrInsc;
    int codCateg = 0;
    Currency vlrRemunOE;
};

class TRemunOutrEmprCollection : public TColecao<TRemunOutrEmprCollectionItem> {
public:
    TRemunOutrEmprCollectionItem& add() { return Add(); }
};

class TInfoMV {
public:
    tpIndMV indMV = imvDescontadaempregador;
    TRemunOutrEmprCollection remunOutrEmpr;
};

class TVerbasResc {
public:
    // On first read.
    ESOCIAL_SOB_DEMANDA(TProcJudTrabCollection, procJudTrab, procJudTrabInst)
    ESOCIAL_SOB_DEMANDA(TInfoMV, infoMV, infoMVInst)
};

class TInfoProcJudItem {
public:
    tpTpProc tpProc = tpAdministrativo;
    tpTpTributo tpTrib = tptIRRF;
    QString nrProcJud;
    int codSusp = 0;
    Currency vrCPNRet;
    Currency vrRatNRet;
    Currency vrSenarNRet;
    Currency vrCPSusp;
    Currency vrRatSusp;
    Currency vrSenarSusp;
};

class TInfoProcJudCollection : public TColecao<TInfoProcJudItem> {};

class TNfsItem {
public:
    QString serie;
    QString nrDocto;
    TDateTime dtEmisNF;
    Currency vlrBruto;
    Currency vrCPDescPR;
    Currency vrRatDescPR;
    Currency vrSenarDesc;
};

class TNfsColecao : public TColecao<TNfsItem> {};

// A process reference: the number and the suspension code.
class TProcesso {
public:
    QString nrProc;
    QString codSusp;
};

class TProcAdmJudRat : public TProcesso {
public:
    tpTpProc tpProc = tpAdministrativo;
};

class TProcAdmJudFap : public TProcesso {
public:
    tpTpProc tpProc = tpAdministrativo;
};

class TAliqGilRat {
public:
    tpAliqRat AliqRat = arat1;
    Currency Fap;
    Currency AliqRatAjust;
    // On first read.
    ESOCIAL_SOB_DEMANDA(TProcAdmJudRat, ProcAdmJudRat, procAdmJudRatInst)
    ESOCIAL_SOB_DEMANDA(TProcAdmJudFap, ProcAdmJudFap, procAdmJudFapInst)
};

}  // namespace esocial
