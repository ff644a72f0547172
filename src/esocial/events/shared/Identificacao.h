#pragma once
// Identification groups shared by the events: the head of every event
// (ideEvento in its kinds), the employer and other inscriptions, validity
// periods, worker and bond identification, the payroll period, the issuer of
// a document, the person responsible for information, and the employer's
// contact. Plain groups with public fields; enumerated fields hold values of
// the code tables and are turned into codes when written.
#include "esocial/events/CodeTables.gen.h"
#include "esocial/events/shared/Colecao.h"

#include <QString>

namespace esocial {

class TIdeEvento {
public:
    TpTpAmb TpAmb = taProducao;
    TpProcEmi ProcEmi = peAplicEmpregador;
    QString VerProc;
};

class TIdeEvento2 : public TIdeEvento {
public:
    tpIndRetificacao indRetif = ireOriginal;
    QString NrRecibo;
};

class TIdeEvento3 : public TIdeEvento2 {
public:
    tpIndApuracao IndApuracao = iapuMensal;
    QString perApur;
};

class TIdeEvento4 {
public:
    TpTpAmb TpAmb = taProducao;
    TpProcEmi ProcEmi = peAplicEmpregador;
    QString VerProc;
    tpIndApuracao IndApuracao = iapuMensal;
    QString perApur;
};

class TIdeEvento5 {
public:
    QString nrRecArqBase;
    tpIndApuracao IndApuracao = iapuMensal;
    QString perApur;
};

class TInscricao {
public:
    tpTpInsc TpInsc = tiCNPJ;
    QString NrInsc;
};

class TIdeEmpregador : public TInscricao {
public:
    bool OrgaoPublico = false;
};

class TIdeTransmissor : public TIdeEmpregador {};

// Validity of a table entry: competences "yyyy-mm".
class TIdePeriodo {
public:
    QString IniValid;
    QString FimValid;
};

class TIdeFolhaPagto {
public:
    tpIndApuracao indApuracao = iapuMensal;
    QString perApur;  // "yyyy-mm" for a month, "yyyy" for the year
};

class TideTrabalhador {
public:
    QString cpfTrab;
};

class TideTrabalhador2 : public TideTrabalhador {
public:
    QString nisTrab;
};

class TideTrabSemVinc : public TideTrabalhador2 {
public:
    int codCateg = 0;
};

class TProcJudTrabCollectionItem {
public:
    tpTpTributo tpTrib = tptIRRF;
    QString nrProcJud;
    int codSusp = 0;
};

class TProcJudTrabCollection : public TColecao<TProcJudTrabCollectionItem> {};

class TideTrabalhador3 : public TideTrabalhador {
public:
    TProcJudTrabCollection procJudTrab;
};

class TIdeVinculo {
public:
    QString cpfTrab;
    QString nisTrab;
    QString matricula;
    int codCateg = 0;
};

class TIdeRespInf {
public:
    QString nmResp;
    QString cpfResp;
    QString telefone;
    QString email;
};

class TEmitente {
public:
    QString nmEmit;
    tpIdeOC ideOC = idCRM;
    QString nrOc;
    QString ufOC;
};

// The employer's contact (S-1000).
class TContato {
public:
    QString NmCtt;
    QString CpfCtt;
    QString FoneFixo;
    QString FoneCel;
    QString Email;
};

}  // namespace esocial
