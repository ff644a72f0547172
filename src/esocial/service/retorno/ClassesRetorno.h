/*
 * Models what is read from an answer as nested value members, from a receipt down to the intervals
 * of a working day. Nothing here parses or validates; the code that reads an answer fills the
 * fields. A field that was not filled keeps its initial value, so it can't be told apart from an
 * answer that holds that same value.
 */
#pragma once
// Answer classes shared by the lot receipt and the processing result: status
// with its occurrences, lot reception and processing data, an event's
// reception, processing and receipt, and the worker's contract data that may
// come with a receipt. Plain holders; lists keep the order read.
#include "esocial/events/CodeTables.gen.h"
#include "platform/Currency.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/shared/Identificacao.h"

#include "platform/TDateTime.h"

#include <QString>

namespace esocial {

class TOcorrenciasCollectionItem {
public:
    int Codigo = 0;
    QString Descricao;
    quint8 Tipo = 0;
    QString Localizacao;
};
class TOcorrenciasCollection : public TColecao<TOcorrenciasCollectionItem> {};

// Adds no fields; it gives the processing occurrences a type of their own, so their list can't be
// mixed up with the one in TStatus.
class TOcorrenciasProcCollectionItem : public TOcorrenciasCollectionItem {};
class TOcorrenciasProcCollection : public TColecao<TOcorrenciasProcCollectionItem> {};

class TStatus {
public:
    int cdResposta = 0;
    QString descResposta;
    int tempoEstimadoConclusao = 0;
    TOcorrenciasCollection Ocorrencias;
};

class TDadosRecepcaoLote {
public:
    TDateTime dhRecepcao;
    QString versaoAplicRecepcao;
    QString Protocolo;
};

class TdadosProcLote {
public:
    QString versaoAplicProcLote;
};

// Same fields as TDadosRecepcaoLote plus the environment, which reads as production until it is
// filled.
class TRecepcao {
public:
    TpTpAmb tpAmb = taProducao;
    TDateTime dhRecepcao;
    QString versaoAplicRecepcao;
    QString Protocolo;
};

class TProcessamento {
public:
    int cdResposta = 0;
    QString descResposta;
    QString versaoAplicProcLote;
    TDateTime dhProcessamento;
    TOcorrenciasProcCollection Ocorrencias;
};

// ---- the worker's contract data of a receipt ----

// Groups of the contract that carry only the fields an answer holds.
namespace consulta {

// The consulta namespace keeps this name apart from the TRemuneracao that the event classes use
// unqualified.
class TRemuneracao {
public:
    Currency VrSalFx;
    // The empty braces give the enumeration's zero value, not a sign that the unit is missing.
    tpUndSalFixo UndSalFixo = tpUndSalFixo{};
    QString DscSalVar;
};

class TDuracao {
public:
    tpTpContr TpContr = tpTpContr{};
    TDateTime dtTerm;
    // Starts as yes, so a contract without this field reads as having the clause.
    tpSimNao clauAssec = tpSim;
};

class THorarioIntervaloCollectionItem {
public:
    tpTpIntervalo tpInterv = tpTpIntervalo{};
    int durInterv = 0;
    // Start and end are kept as text, so no time check happens here.
    QString iniInterv;
    QString termInterv;
};
class THorarioIntervaloCollection : public TColecao<THorarioIntervaloCollectionItem> {};

}  // namespace consulta

class TTrabalhadorConsulta {
public:
    QString CpfTrab;
    QString NisTrab;
    QString NmTrab;
};

class TInfoDeficienciaConsulta {
public:
    QString InfoCota;
};

class TVinculoConsulta {
public:
    QString Matricula;
};

class TInfoCeletistaConsulta {
public:
    TDateTime DtAdm;
    tpTpRegJor TpRegJor = tpTpRegJor{};
    // A whole number despite the dt prefix; 0 means it was not filled.
    int dtBase = 0;
    QString cnpjSindCategProf;
};

class TInfoEstatutarioConsulta {
public:
    TDateTime DtPosse;
    TDateTime DtExercicio;
};

class TCargo {
public:
    QString codCargo;
    QString nmCargo;
    QString codCBO;
};

class TFuncao {
public:
    QString codFuncao;
    QString nmFuncao;
    QString codCBO;
};

class TinfoContratoConsulta {
public:
    TCargo Cargo;
    TFuncao Funcao;
    QString codCateg;
};

class TLocalTrabGeralConsulta {
public:
    // Starts as CNPJ, so look at NrInsc to see whether a registration was read at all.
    tpTpInsc TpInsc = tiCNPJ;
    QString NrInsc;
    QString Cnae;
};

class THorarioConsultaCollectionItem {
public:
    tpTpDia dia = tpTpDia{};
    QString codHorContrat;
    QString hrEntr;
    QString hrSaida;
    int durJornada = 0;
    QString perHorFlexivel;
    // Each day owns its list of intervals, which makes the schedule a list within a list.
    consulta::THorarioIntervaloCollection horarioIntervalo;
};
class THorarioConsultaCollection : public TColecao<THorarioConsultaCollectionItem> {};

class THorContratualConsulta {
public:
    int QtdHrsSem = 0;
    tpTpJornada TpJornada = tpTpJornada{};
    QString DscTpJorn;
    tpTmpParc tmpParc = tpTmpParc{};
    THorarioConsultaCollection horario;
};

class TContrato {
public:
    TInscricao IdeEmpregador;
    TTrabalhadorConsulta Trabalhador;
    TInfoDeficienciaConsulta InfoDeficiencia;
    TVinculoConsulta Vinculo;
    TInfoCeletistaConsulta InfoCeletista;
    TInfoEstatutarioConsulta InfoEstatutario;
    TinfoContratoConsulta InfoContrato;
    consulta::TRemuneracao Remuneracao;
    consulta::TDuracao Duracao;
    TLocalTrabGeralConsulta LocalTrabGeral;
    THorContratualConsulta HorContratual;
};

// Contrato is a plain member, so it exists even when the receipt brought no contract data. Test
// its contents, such as an empty CpfTrab, rather than its presence.
class TRecibo {
public:
    QString nrRecibo;
    QString Hash;
    TContrato Contrato;
};

}  // namespace esocial
