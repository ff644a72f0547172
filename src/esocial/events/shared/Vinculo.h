/*
 * Holds the bond as a tree of plain values rooted in TVinculo, whose two large branches are
 * InfoRegimeTrab and InfoContrato, with the smaller groups beside them. The internship and
 * quarantine groups stand outside that tree. Nothing here checks or links fields, so code that
 * fills a group must keep related ones in step, such as TpRegTrab and the regime groups. Plain
 * integers start at 0 and enumerations at a real code, so an untouched enumeration looks the same
 * as one entered with that code.
 */
#pragma once
// The employment bond and its contract, shared by the admission, contract
// change and worker-without-bond events: regime (CLT or statutory) with FGTS,
// temporary work and apprenticeship, contract (pay, term, place, working
// hours, union, court permit, notes), succession, domestic transfer, a leave
// or dismissal at registration, the internship and the quarantine. Sub-groups
// are made with their holder; their writers decide from a key field whether
// they appear (see eSocialEvento.h).
#include "esocial/events/CodeTables.gen.h"
#include "esocial/events/shared/Colecao.h"
#include "esocial/events/shared/Identificacao.h"

#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <QString>

namespace esocial {

// ---- regime ----

class TFGTS {
public:
    tpOpcFGTS OpcFGTS = ofOptante;
    TDateTime DtOpcFGTS;
};

class TIdeEstabVinc : public TInscricao {};
class TAprend : public TInscricao {};

// Two inscriptions meet here: the inherited TpInsc and NrInsc, and a separate pair inside
// ideEstabVinc. Setting NrInsc leaves ideEstabVinc.NrInsc empty, so each has to be filled on its
// own.
class TIdeTomadorServ : public TInscricao {
public:
    TIdeEstabVinc ideEstabVinc;
};

class TIdeTrabSubstituidoCollectionItem {
public:
    QString CpfTrabSubst;
};

class TIdeTrabSubstituidoCollection : public TColecao<TIdeTrabSubstituidoCollectionItem> {};

class TTrabTemporario {
public:
    int hipLeg = 0;
    QString justContr;
    tpInclContr tpinclContr = icLocaisSemFiliais;
    QString justProrr;
    TIdeTomadorServ IdeTomadorServ;
    TIdeTrabSubstituidoCollection IdeTrabSubstituido;
};

class TInfoCeletista {
public:
    TDateTime DtAdm;
    tpTpAdmissao TpAdmissao = taAdmissao;
    tpTpIndAdmissao IndAdmissao = iaNormal;
    tpTpRegJor TpRegJor = rjSubmetidosHorarioTrabalho;
    tpNatAtividade NatAtividade = navNaoInformar;
    // Zero lies outside the month range, so an unset value cannot be mistaken for a real month.
    int dtBase = 0;  // month 1 to 12
    QString cnpjSindCategProf;
    TFGTS FGTS;
    TTrabTemporario TrabTemporario;
    TAprend aprend;
};

class TInfoDecJud {
public:
    QString nrProcJud;
};

class TInfoEstatutario {
public:
    tpIndProvim IndProvim = ipNormal;
    tpTpProv TpProv = tpNomeacaoCargoEfetivo;
    TDateTime DtNomeacao;
    TDateTime DtPosse;
    TDateTime DtExercicio;
    // The type is qualified because the field bears the same name. Within the class a plain
    // tpPlanRP would change its meaning from type to field, which the language does not allow.
    esocial::tpPlanRP tpPlanRP = prpPlanoPrevidenciarioOuUnico;
    TInfoDecJud infoDecJud;
};

// Both regimes are full members and exist in every bond. The choice is kept apart, in
// TVinculo::TpRegTrab, and changing it neither clears nor fills either group.
class TInfoRegimeTrab {
public:
    TInfoCeletista InfoCeletista;
    TInfoEstatutario InfoEstatutario;
};

// ---- contract ----

class TRemuneracao {
public:
    Currency VrSalFx;
    tpUndSalFixo UndSalFixo = sfPorHora;
    QString DscSalVar;
};

class TDuracao {
public:
    tpTpContr TpContr = PrazoIndeterminado;
    TDateTime dtTerm;
    // Starts as yes whatever TpContr holds, so a contract without the clause needs an explicit no.
    tpSimNao clauAssec = tpSim;
};

class TLocalTrabGeral {
public:
    tpTpInsc TpInsc = tiCNPJ;
    QString NrInsc;
    QString DescComp;
};

class TLocalTrabDom {
public:
    QString TpLograd;
    QString DscLograd;
    QString NrLograd;
    QString Complemento;
    QString Bairro;
    QString Cep;
    int CodMunic = 0;
    tpuf Uf = ufAC;
};

// Both kinds of place are present at once, and filling one leaves the other as it was. An
// untouched object already holds tiCNPJ and ufAC, so only fields that start empty, such as NrInsc
// or DscLograd, can show which one was filled.
class TLocalTrabalho {
public:
    TLocalTrabGeral LocalTrabGeral;
    TLocalTrabDom LocalTrabDom;
};

class THorarioCollectionItem {
public:
    tpTpDia Dia = diSegundaFeira;
    QString CodHorContrat;
};

class THorarioCollection : public TColecao<THorarioCollectionItem> {};

class THorContratual {
public:
    // A decimal type, so that a week with part hours fits, for example 37.5.
    Currency QtdHrsSem;
    tpTpJornada TpJornada = tjJornadaComHorarioDiarioFolgaFixos;
    QString DscTpJorn;
    tpTmpParc tmpParc = tpNaoeTempoParcial;
    THorarioCollection horario;
};

// The breaks of a working schedule (the working-hours table event).
class THorarioIntervaloCollectionItem {
public:
    tpTpIntervalo tpInterv = tinHorarioFixo;
    int durInterv = 0;
    QString iniInterv;
    QString termInterv;
};

class THorarioIntervaloCollection : public TColecao<THorarioIntervaloCollectionItem> {};

class TDescAtividadeCollectionItem {
public:
    QString descAtivDesemp;
};

class TDescAtividadeCollection : public TColecao<TDescAtividadeCollectionItem> {};

class TInfoAtivDesemp {
public:
    TDescAtividadeCollection DescAtividade;
};

class TFiliacaoSindicalItem {
public:
    QString CnpjSindTrab;
};

class TFiliacaoSindical : public TColecao<TFiliacaoSindicalItem> {};

class TAlvaraJudicial {
public:
    QString NrProcJud;
};

class TObservacoesCollectionItem {
public:
    QString observacao;
};

class TObservacoesCollection : public TColecao<TObservacoesCollectionItem> {};

class TInfoContrato {
public:
    QString CodCargo;
    QString CodFuncao;
    int CodCateg = 0;
    QString codCarreira;
    TDateTime dtIngrCarr;
    TRemuneracao Remuneracao;
    TDuracao Duracao;
    TLocalTrabalho LocalTrabalho;
    THorContratual HorContratual;
    TInfoAtivDesemp InfoAtivDesemp;
    TFiliacaoSindical FiliacaoSindical;
    TAlvaraJudicial AlvaraJudicial;
    TObservacoesCollection observacoes;
};

// ---- succession, transfer, leave, dismissal, health check ----

class TSucessaoVinc {
public:
    QString cnpjEmpregAnt;
    QString MatricAnt;
    TDateTime dtTransf;
    QString Observacao;
    QString CnpjEmpSucessora;
};

class TtransfDom {
public:
    QString cpfSubstituido;
    QString matricAnt;
    TDateTime dtTransf;
};

class TAfastamento {
public:
    TDateTime DtIniAfast;
    // Starts at a real reason, so this field cannot tell whether a leave was entered; the date
    // above can.
    tpMotivosAfastamento codMotAfast = mtvAcidenteDoencaTrabalho;
};

class TDesligamento {
public:
    TDateTime DtDeslig;
};

class TInfoASO {
public:
    TDateTime DtAso;
    QString NrCRM;
    // With NrCRM empty, the state is only the starting value and carries no information.
    tpuf UfCRM = ufAC;
};

class TVinculo {
public:
    QString Matricula;
    tpTpRegTrab TpRegTrab = trCLT;
    tpTpRegPrev TpRegPrev = rpRGPS;
    QString NrRecInfPrelim;
    tpSimNao cadIni = tpSim;
    TInfoRegimeTrab InfoRegimeTrab;
    TInfoContrato InfoContrato;
    TSucessaoVinc SucessaoVinc;
    TtransfDom transfDom;
    TAfastamento Afastamento;
    TDesligamento Desligamento;
    TInfoASO InfoASO;
};

// ---- post and function, internship, quarantine ----

class TcargoFuncao {
public:
    QString codCargo;
    QString codFuncao;
};

class TinstEnsino {
public:
    QString cnpjInstEnsino;
    QString nmRazao;
    QString dscLograd;
    QString nrLograd;
    QString bairro;
    QString Cep;
    int codMunic = 0;
    tpuf Uf = ufAC;
};

// Repeats the fields of TinstEnsino except for the name of the CNPJ field, but shares no base with
// it. A change to the address fields of one does not reach the other.
class TageIntegracao {
public:
    QString cnpjAgntInteg;
    QString nmRazao;
    QString dscLograd;
    QString nrLograd;
    QString bairro;
    QString Cep;
    int codMunic = 0;
    tpuf Uf = ufAC;
};

class TsupervisorEstagio {
public:
    QString cpfSupervisor;
    QString nmSuperv;
};

class TinfoEstagiario {
public:
    tpNatEstagio natEstagio = neObrigatiorio;
    tpNivelEstagio nivEstagio = nvFundamental;
    QString areaAtuacao;
    QString nrApol;
    Currency vlrBolsa;
    TDateTime dtPrevTerm;
    TinstEnsino instEnsino;
    TageIntegracao ageIntegracao;
    TsupervisorEstagio supervisorEstagio;
};

class TQuarentena {
public:
    TDateTime dtFimQuar;
};

}  // namespace esocial
