#pragma once
// The session's state: who is logged in, which company or group of companies
// and which competence the user works on, and a few facts about that company.
// Plain process-wide variables, read at the moment of use by every screen,
// data-access object and builder; set by the login, the competence/company
// dialog and the analyser's company switch. Only the window thread uses them.
#include <QString>

#include "foundation/CompanyFilter.h"

// Company context of the session.
enum : int {
    ProcessamentoEmpresa = 1,
    ProcessamentoGrupo = 3,
    ProcessamentoTodas = 5
};

extern QString StrUsuarioLogado;       // user as typed at login (upper case, at most 10 characters)
extern bool BolSupervisor;             // Acess_User = "S"
extern QString StrSistema;             // "FP": names the user-company access tables
extern foundation::CompanyFilter StrFiltroEmpresas;  // the companies of the logged user
extern QString StrCaminhoExe;          // base folder with a trailing "/"
extern QString StrCompe;               // competence "yyyymm"
extern QString StrAnoCompe;            // "yyyy"
extern QString StrMesCompe;            // "mm"
extern int IntProcessamento;           // 1 one company, 3 a group, 5 all companies
extern int IntEmpresaAtual;            // company (1), group (3) or 0 (5)
extern bool BolEmpresaEsocial;         // the company's Esoci_Emp2 is "S"
extern QString StrMascaraCusto;        // the company's cost-centre mask, "9" turned into "#"
extern bool BolLocalObrigatorio;       // the company's Local_Empr is "S"
extern int IntPagamento;               // the user's Pagto_User, 0 read as 2
extern QString StrVersaoSistema;       // release version shown in captions
extern QString StrDataVazia;           // "30/12/1899", the text of an empty date
extern bool BolSemEmpresaLiberada;     // a non-supervisor found no company of his context

inline constexpr const char* VersaoSistema = "02.650";

// Sets the competence and its year and month parts from "yyyymm".
void pDefinirCompetencia(const QString& cCompe);

// Back to the state before any login (start-up and tests).
void pLimparContextoLogin();
