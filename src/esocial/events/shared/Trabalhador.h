#pragma once
// The worker's personal data shared by the admission, registration-change and
// worker-without-bond events: birth, documents, address (in Brazil or abroad),
// foreign worker, disability, dependants, retirement and contact. Sub-groups
// are made with their holder; whether each appears in the XML is decided by
// its writer from a key field (see the writers in eSocialEvento.h).
#include "esocial/events/CodeTables.gen.h"
#include "esocial/events/shared/Colecao.h"

#include "platform/TDateTime.h"

#include <QString>

namespace esocial {

class TNascimento {
public:
    TDateTime dtNascto;
    int codMunic = 0;
    QString UF;
    QString PaisNascto;
    QString PaisNac;
    QString NmMae;
    QString NmPai;
};

class TCTPS {
public:
    QString NrCtps;
    QString SerieCtps;
    QString UfCtps;
};

class TRIC {
public:
    QString NrRic;
    QString OrgaoEmissor;
    TDateTime DtExped;
};

class TRG {
public:
    QString NrRg;
    QString OrgaoEmissor;
    TDateTime DtExped;
};

class TRNE {
public:
    QString NrRne;
    QString OrgaoEmissor;
    TDateTime DtExped;
};

class TOC {
public:
    QString NrOc;
    QString OrgaoEmissor;
    TDateTime DtExped;
    TDateTime DtValid;
};

class TCNH {
public:
    QString nrRegCnh;
    TDateTime DtExped;
    tpuf ufCnh = ufAC;
    TDateTime DtValid;
    TDateTime dtPriHab;
    tpCnh categoriaCnh = cnA;
};

class TDocumentos {
public:
    TCTPS CTPS;
    TRIC RIC;
    TRG RG;
    TRNE RNE;
    TOC OC;
    TCNH CNH;
};

class TBrasil {
public:
    QString TpLograd;
    QString DscLograd;
    QString NrLograd;
    QString Complemento;
    QString Bairro;
    QString Cep;
    int CodMunic = 0;
    tpuf UF = ufAC;
};

class TExterior {
public:
    QString PaisResid;
    QString DscLograd;
    QString NrLograd;
    QString Complemento;
    QString Bairro;
    QString NmCid;
    QString CodPostal;
};

class TEndereco {
public:
    TBrasil Brasil;
    TExterior Exterior;
};

// An address abroad of a payment's beneficiary.
class TEndExt {
public:
    QString dscLograd;
    QString nrLograd;
    QString complem;
    QString bairro;
    QString nmCid;
    QString codPostal;
};

class TIdePais {
public:
    QString codPais;
    tpIndNIF indNIF = infBeneficiaNIF;
    QString nifBenef;
};

class TTrabEstrangeiro {
public:
    TDateTime DtChegada;
    tpClassTrabEstrang ClassTrabEstrang = ctVistoPermanente;
    QString CasadoBr;  // "S" or "N"
    QString FilhosBr;  // "S" or "N"
};

class TInfoDeficiencia {
public:
    tpSimNao DefFisica = tpSim;
    tpSimNao DefMental = tpSim;
    tpSimNao DefIntelectual = tpSim;
    tpSimNao DefMotora = tpSim;  // kept, never written
    tpSimNao DefVisual = tpSim;
    tpSimNao DefAuditiva = tpSim;
    tpSimNao ReabReadap = tpSim;
    tpSimNao infoCota = tpSim;
    QString Observacao;
};

class TDependenteCollectionItem {
public:
    tpTpDep tpDep = tdConjuge;
    QString nmDep;
    TDateTime dtNascto;
    QString cpfDep;
    tpSimNao depIRRF = tpSim;
    tpSimNao depSF = tpSim;
    tpSimNao incTrab = tpSim;
};

class TDependenteCollection : public TColecao<TDependenteCollectionItem> {};

class TAposentadoria {
public:
    tpSimNao TrabAposent = tpSim;
};

class TContatoTrabalhador {
public:
    QString FonePrinc;
    QString FoneAlternat;
    QString EmailPrinc;
    QString EmailAlternat;
};

class TTrabalhador {
public:
    QString CpfTrab;
    QString NisTrab;
    QString NmTrab;
    QString Sexo;
    int RacaCor = 0;
    int EstCiv = 0;
    QString GrauInstr;
    QString nmSoc;
    tpSimNao IndPriEmpr = tpSim;
    TNascimento Nascimento;
    TDocumentos Documentos;
    TEndereco Endereco;
    TTrabEstrangeiro TrabEstrangeiro;
    TInfoDeficiencia InfoDeficiencia;
    TDependenteCollection Dependente;
    TAposentadoria Aposentadoria;
    TContatoTrabalhador Contato;
    bool ExtrangeiroSN = false;  // the worker lives abroad
};

}  // namespace esocial
