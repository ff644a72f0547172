/*
 * Holds one evtCS document as a tree of plain values and presents it through the IEventoeSocial
 * face. TS5011 takes the text in SetXml, hands it to a new TEvtCS through Leitor.Arquivo and calls
 * LerXML, which reports success and leaves the reason for a failure in Erro. The figures hang from
 * InfoCS: establishments in ideEstab, the entries of ideLotacao below each, and the bases in
 * basesremun below those, while infoCRContrib stands beside the establishments. The levels are
 * members of their parents, so replacing the TEvtCS drops the whole tree at once.
 */
#pragma once
// S-5011 (evtCS): contribution bases and credits of the employer for a
// period, computed by the government and returned with the processing result
// of a lot.
#include "dfe/xml/Leitor.h"
#include "platform/Currency.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/service/totalizadores/Totalizador.h"

namespace esocial {
namespace s5011 {

class TInfoCPSeg {
public:
    Currency vrDescCP;
    Currency vrCpSeg;
};

class TInfoAtConc {
public:
    Currency fatorMes;
    Currency fator13;
};

class TInfoPJ {
public:
    int indCoop = 0;
    int indConstr = 0;
    int indSubstPart = 0;  // read from indSubstPatr
    Currency percRedContrib;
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
    Currency fap;
    Currency aliqRatAjust;
    QString cnaePrep;
    // Starts at a real code rather than an empty state, so arat1 here may also mean that nothing
    // was set.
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
    Currency fap;
    Currency aliqRatAjust;
    QString cnpjOpPortuario;
    tpAliqRat AliqRat = arat1;
};

class TbasesCp {
public:
    Currency vrBcCp25;
    Currency vrBcCp15;
    Currency vrBcCp20;
    Currency vrBcCp00;
    Currency vrSuspBcCp00;
    Currency vrSuspBcCp25;
    Currency vrSuspBcCp15;
    Currency vrSuspBcCp20;
    Currency vrCalcSest;
    Currency vrSalFam;
    Currency vrDescSenat;
    Currency vrCalcSenat;
    Currency vrSalMat;
    Currency vrDescSest;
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
    Currency vrBcCp25;
    Currency vrBcCp15;
    Currency vrBcCp00;
    Currency vrBcCp20;
    Currency vrBcCp13;
    Currency vrDescCP;
    Currency vrBcFgts;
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
    // A single group is held by value, without a presence flag: an absent one looks the same as
    // one whose fields have their default values.
    TInfoEmprParcial InfoEmprParcial;
    TdadosOpPort dadosOpPort;
    TbasesremunCollection basesremun;
    TbasesAvNport basesAvNPort;
    TinfoSubstPatrOpPortCollection infoSubstPatrOpPort;
};
class TideLotacaoCollection : public TColecao<TideLotacaoCollectionItem> {};

class TbasesAquisCollectionItem {
public:
    Currency vrSenarCalc;
    Currency vrCPNRet;
    Currency vrRatDescPR;
    Currency vrRatCalcPR;
    Currency vrCPDescPR;
    Currency vrSenarDesc;
    Currency vrSenarNRet;
    Currency vrCPCalcPR;
    Currency vrRatNRet;
    Currency vlrAquis;
    int indAquis = 0;
};
class TbasesAquisCollection : public TColecao<TbasesAquisCollectionItem> {};

class TbasesComercCollectionItem {
public:
    Currency vrCPSusp;
    Currency vrRatSusp;
    Currency vrSenarSusp;
    Currency vrBcComPr;
    int indComerc = 0;
};
class TbasesComercCollection : public TColecao<TbasesComercCollectionItem> {};

class TinfoCREstabCollectionItem {
public:
    Currency vrSuspCR;
    Currency vrCR;
    // An integer here, while TInfoCRContribCollectionItem keeps its tpCR as text; comparing the
    // two needs a conversion.
    int tpCR = 0;
};
class TinfoCREstabCollection : public TColecao<TinfoCREstabCollectionItem> {};

class TideEstabCollectionItem {
public:
    QString NrInsc;
    // tiCNPJ is only the starting value; read this field together with NrInsc to know which kind
    // of number that is.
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
    Currency vrCR;
    Currency vrCRSusp;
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
    // SetXml compares a new text with these bytes and returns at once when they match, so they
    // have to hold the text the other fields were read from.
    QByteArray XML;
    TIdeEvento5 IdeEvento;  // the document carries IndApuracao and perApur
    TIdeEmpregador IdeEmpregador;
    s5011::TInfoCS InfoCS;

    // As TEvtBasesTrab::LerXML, for evtCS.
    bool LerXML();
    // Why the last LerXML returned false (empty when it read the document).
    QString Erro;
};

class TS5011 : public TTotalizador<TEvtCS, teS5011> {
public:
    // The reference lasts until SetXml receives a different text, because that call replaces the
    // TEvtCS behind it; fetch it again after each write instead of keeping it.
    TEvtCS& EvtCS() { return *FEvento; }
};

}  // namespace esocial
