#pragma once
// S-5011 (evtCS): contribution bases and credits of the employer for a
// period, computed by the government and returned with the processing result
// of a lot.
#include "dfe/xml/Leitor.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/service/totalizadores/Totalizador.h"

namespace esocial {
namespace s5011 {

class TInfoCPSeg {
public:
    double vrDescCP = 0;
    double vrCpSeg = 0;
};

class TInfoAtConc {
public:
    double fatorMes = 0;
    double fator13 = 0;
};

class TInfoPJ {
public:
    int indCoop = 0;
    int indConstr = 0;
    int indSubstPart = 0;  // read from indSubstPatr
    double percRedContrib = 0;
    TInfoAtConc infoAtConc;
};

class TInfoContrib {
public:
    QString classTrib;
    TInfoPJ infoPJ;
};

class TInfoComplObra {
public:
    int indSubstPartObra = 0;  // read from indSubstPatrObra
};

class TInfoEstab {
public:
    double fap = 0;
    double aliqRatAjust = 0;
    QString cnaePrep;
    tpAliqRat AliqRat = arat1;
    TInfoComplObra infoComplObra;
};

class TInfoTercSuspCollectionItem {
public:
    QString codTerc;
};
class TInfoTercSuspCollection : public TColecao<TInfoTercSuspCollectionItem> {};

class TInfoEmprParcial {
public:
    int tpInscContrat = 0;
    QString nrInscContrat;
    int tpInscProp = 0;
    QString nrInscProp;
};

class TdadosOpPort {
public:
    double fap = 0;
    double aliqRatAjust = 0;
    QString cnpjOpPortuario;
    tpAliqRat AliqRat = arat1;
};

class TbasesCp {
public:
    double vrBcCp25 = 0;
    double vrBcCp15 = 0;
    double vrBcCp20 = 0;
    double vrBcCp00 = 0;
    double vrSuspBcCp00 = 0;
    double vrSuspBcCp25 = 0;
    double vrSuspBcCp15 = 0;
    double vrSuspBcCp20 = 0;
    double vrCalcSest = 0;
    double vrSalFam = 0;
    double vrDescSenat = 0;
    double vrCalcSenat = 0;
    double vrSalMat = 0;
    double vrDescSest = 0;
};

class TbasesremunCollectionItem {
public:
    int indIncid = 0;
    int codCateg = 0;
    TbasesCp basesCp;
};
class TbasesremunCollection : public TColecao<TbasesremunCollectionItem> {};

class TbasesAvNport {
public:
    double vrBcCp25 = 0;
    double vrBcCp15 = 0;
    double vrBcCp00 = 0;
    double vrBcCp20 = 0;
    double vrBcCp13 = 0;
    double vrDescCP = 0;
    double vrBcFgts = 0;
};

class TinfoSubstPatrOpPortCollectionItem {
public:
    QString cnpjOpPortuario;
};
class TinfoSubstPatrOpPortCollection : public TColecao<TinfoSubstPatrOpPortCollectionItem> {};

class TideLotacaoCollectionItem {
public:
    int fpas = 0;
    QString codLotacao;
    QString codTercs;
    QString codTercsSusp;
    TInfoTercSuspCollection infoTercSusp;
    TInfoEmprParcial InfoEmprParcial;
    TdadosOpPort dadosOpPort;
    TbasesremunCollection basesremun;
    TbasesAvNport basesAvNPort;
    TinfoSubstPatrOpPortCollection infoSubstPatrOpPort;
};
class TideLotacaoCollection : public TColecao<TideLotacaoCollectionItem> {};

class TbasesAquisCollectionItem {
public:
    double vrSenarCalc = 0;
    double vrCPNRet = 0;
    double vrRatDescPR = 0;
    double vrRatCalcPR = 0;
    double vrCPDescPR = 0;
    double vrSenarDesc = 0;
    double vrSenarNRet = 0;
    double vrCPCalcPR = 0;
    double vrRatNRet = 0;
    double vlrAquis = 0;
    int indAquis = 0;
};
class TbasesAquisCollection : public TColecao<TbasesAquisCollectionItem> {};

class TbasesComercCollectionItem {
public:
    double vrCPSusp = 0;
    double vrRatSusp = 0;
    double vrSenarSusp = 0;
    double vrBcComPr = 0;
    int indComerc = 0;
};
class TbasesComercCollection : public TColecao<TbasesComercCollectionItem> {};

class TinfoCREstabCollectionItem {
public:
    double vrSuspCR = 0;
    double vrCR = 0;
    int tpCR = 0;
};
class TinfoCREstabCollection : public TColecao<TinfoCREstabCollectionItem> {};

class TideEstabCollectionItem {
public:
    QString NrInsc;
    tpTpInsc TpInsc = tiCNPJ;
    TInfoEstab infoEstab;
    TideLotacaoCollection ideLotacao;
    TbasesAquisCollection basesAquis;
    TbasesComercCollection basesComerc;
    TinfoCREstabCollection infoCREstab;
};
class TideEstabCollection : public TColecao<TideEstabCollectionItem> {};

class TInfoCRContribCollectionItem {
public:
    QString tpCR;
    double vrCR = 0;
    double vrCRSusp = 0;
};
class TInfoCRContribCollection : public TColecao<TInfoCRContribCollectionItem> {};

class TInfoCS {
public:
    QString nrRecArqBase;
    int indExistInfo = 0;
    TInfoCPSeg InfoCpSeg;
    TInfoContrib InfoContrib;
    TideEstabCollection ideEstab;
    TInfoCRContribCollection infoCRContrib;
};

}  // namespace s5011

class TEvtCS {
public:
    dfe::TLeitor Leitor;
    QString Id;
    QByteArray XML;
    TIdeEvento5 IdeEvento;  // the document carries IndApuracao and perApur
    TIdeEmpregador IdeEmpregador;
    s5011::TInfoCS InfoCS;

    // As TEvtBasesTrab::LerXML, for evtCS.
    bool LerXML();
};

class TS5011 : public TTotalizador<TEvtCS, teS5011> {
public:
    TEvtCS& EvtCS() { return *FEvento; }
};

}  // namespace esocial
