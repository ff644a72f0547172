#include "export/pending/AddDadosGrupos.h"

#include "foundation/LoginContext.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"

#include <stdexcept>

// A selection of the facts of one head office (:Empresa) not yet in the
// event's work table for the user's environment (:Ambiente). :Obrigacao is the
// head office's obligation competence of the non-periodic events (active
// employees are told apart by it) and :InicioObrigacao its first day;
// :Competencia is the competence in use, :Inicio and :Fim its first day and the
// first day of the next month. "%F%" is where the obligation filter goes (on
// the company joined as C).
//
// The selection's columns give the row: Filia and Codig the employee, DtIni
// the start of the fact, CpRes and TpRes the termination, Refer the date the
// row stands for (a fact whose Refer is empty gets no row). The row's
// competence and operation date are Refer's when the selection says so, else
// today's.
struct TAddDadosExportacaoTabNaoPeriodicosDAO::TSelecaoNaoPeriodica {
    int nTabela;
    int nOpera;          // 0 inclusion, 3 cancellation
    int nTAfas;          // 0 leave, 1 vacation (S-2230 only)
    const char* cTpEnv;  // "I" start, "F" end (S-2230 only)
    bool bCompetenciaDaReferencia;
    bool bDataOperacaoDaReferencia;
    const char* sql;
};

namespace {

using TSelecao = TAddDadosExportacaoTabNaoPeriodicosDAO::TSelecaoNaoPeriodica;

const TRotinaGrupo<TAddDadosExportacaoTabNaoPeriodicosDAO> rotinasNaoPeriodicas[] = {
    {"pS2190", &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2190},
    {"pS2200", &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2200},
    {"pS2210", &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2210},
    {"pS2230", &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2230},
    {"pS2250", &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2250},
    {"pS2299", &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2299},
    {"pS2300", &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2300},
    {"pS2399", &TAddDadosExportacaoTabNaoPeriodicosDAO::pS2399},
};

// A company of the group of the head office, passing the obligation filter.
#define GRUPO "(E.Codig_Empr = :Empresa Or E.Matri_Empr = :Empresa)%F%"
// An employee still active in the obligation competence (no termination
// competence, or one not before it).
#define ATIVO "(Coalesce(Trim(F.CpRes_Func), '') = '' Or F.CpRes_Func >= Cast(:Obrigacao As VarChar(6)))"
// Categories of workers without employment bond.
#define TSVE                                                                                                   \
    "201, 202, 305, 308, 401, 410, 701, 711, 712, 721, 722, 723, 731, 734, 738, 741, 751, 761, 771, 781, 901, " \
    "902, 903, 904, 905"
#define NAO_TSVE "(U.Categ_Fun3 Is Null Or U.Categ_Fun3 Not In (" TSVE "))"
// The employees of the group with their company (E, C) and complement (U).
#define EMPREGADOS                                                                                            \
    "Select F.Empre_Func As Filia, F.Codig_Func As Codig From TabFpFunc F "                                  \
    "Inner Join TabGrEmpr E On E.Codig_Empr = F.Empre_Func "                                                 \
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "                                                  \
    "Inner Join TabFpFun3 U On U.Empre_Fun3 = F.Empre_Func And U.Codig_Fun3 = F.Codig_Func "                 \
    "Where " GRUPO " "
#define SEM_RESCISAO                                                                                          \
    "And Not Exists ( Select 1 From TabFpResc R Where R.Empre_Resc = F.Empre_Func And R.Funci_Resc = F.Codig_Func ) "
// No row yet of the employee under the head office.
#define SEM_LINHA_EMPREGADO(TAB)                                                                              \
    "And Not Exists ( Select 1 From TabFp" TAB " T Where T.Empre_" TAB " = :Empresa "                          \
    "And T.Filia_" TAB " = F.Empre_Func And T.Codig_" TAB " = F.Codig_Func And T.Ambie_" TAB " = :Ambiente ) "
// A fact table A of an employee F of the group, by its company and employee columns.
#define FATOS(TABELA, EMPRESA, FUNCIONARIO)                                                                   \
    "From " TABELA " A "                                                                                     \
    "Inner Join TabFpFunc F On F.Empre_Func = A." EMPRESA " And F.Codig_Func = A." FUNCIONARIO " "            \
    "Inner Join TabGrEmpr E On E.Codig_Empr = A." EMPRESA " "                                                \
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "                                                  \
    "Where " GRUPO " And " ATIVO " "
// A date within the competence in use.
#define NA_COMPETENCIA(DATA) "(" DATA " >= :Inicio And " DATA " < :Fim)"

const TSelecao s2190{
    2190, 0, 0, "", false, false,
    EMPREGADOS "And " ATIVO " And U.S2190_Fun3 = 1 " SEM_RESCISAO SEM_LINHA_EMPREGADO("2190") "Order By 1, 2"};

// Employees with the default registration number (company and employee
// zero-padded, their last 4 and 6 digits): active, or paid after their
// termination from the obligation competence on. A termination record does
// not keep them out.
const TSelecao s2200{
    2200, 0, 0, "", false, false,
    EMPREGADOS "And (" ATIVO " Or Exists ( Select 1 From TabFpFicc P Where P.Empre_Ficc = F.Empre_Func "
    "And P.Funci_Ficc = F.Codig_Func And P.Tppgt_Ficc In ('16', '17') And P.Compe_Ficc > F.CpRes_Func "
    "And P.Compe_Ficc >= Cast(:Obrigacao As VarChar(6)) ) ) "
    "And " NAO_TSVE " "
    "And Trim(U.Matri_Fun3) = Right('0000' || F.Empre_Func, 4) || '.' || Right('000000' || F.Codig_Func, 6) "
    SEM_LINHA_EMPREGADO("2200") "Order By 1, 2"};

const TSelecao s2300{
    2300, 0, 0, "", false, false,
    EMPREGADOS "And " ATIVO " And U.Categ_Fun3 In (" TSVE ") " SEM_RESCISAO SEM_LINHA_EMPREGADO("2300")
    "Order By 1, 2"};

// Terminations of type 0 in the competence in use, whatever the employee's
// state; a termination without complement counts as an employee's.
#define RESCISOES(TAB, CATEGORIA)                                                                             \
    "Select R.Empre_Resc As Filia, R.Funci_Resc As Codig, R.Compe_Resc As CpRes, R.Tipor_Resc As TpRes "      \
    "From TabFpResc R Inner Join TabGrEmpr E On E.Codig_Empr = R.Empre_Resc "                                \
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "                                                  \
    "Left Join TabFpFun3 U On U.Empre_Fun3 = R.Empre_Resc And U.Codig_Fun3 = R.Funci_Resc "                  \
    "Where " GRUPO " And R.Tipor_Resc = 0 And R.Compe_Resc = :Competencia And " CATEGORIA " "                \
    "And Not Exists ( Select 1 From TabFp" TAB " T Where T.Empre_" TAB " = :Empresa "                         \
    "And T.Filia_" TAB " = R.Empre_Resc And T.Codig_" TAB " = R.Funci_Resc And T.CpRes_" TAB " = R.Compe_Resc " \
    "And T.TpRes_" TAB " = R.Tipor_Resc And T.Ambie_" TAB " = :Ambiente ) Order By 1, 2"

const TSelecao s2299{2299, 0, 0, "", false, false, RESCISOES("2299", NAO_TSVE)};
const TSelecao s2399{2399, 0, 0, "", false, false, RESCISOES("2399", "U.Categ_Fun3 In (" TSVE ")")};

const TSelecao s2210{
    2210, 0, 0, "", false, false,
    "Select A.Empre_Cat1 As Filia, A.Funci_Cat1 As Codig, A.DataC_Cat1 As DtIni "
    FATOS("TabFpCat1", "Empre_Cat1", "Funci_Cat1") "And " NA_COMPETENCIA("A.DataC_Cat1") " "
    "And Not Exists ( Select 1 From TabFp2210 T Where T.Empre_2210 = :Empresa And T.Filia_2210 = A.Empre_Cat1 "
    "And T.Codig_2210 = A.Funci_Cat1 And T.DtIni_2210 = A.DataC_Cat1 And T.Ambie_2210 = :Ambiente ) "
    "Order By 1, 2, 3"};

// Leaves (kind 0) and vacations (kind 1): the start in the competence in use
// ("I"); the end ("F") of one that started in it, or before the obligation
// competence and ends in it.
#define SEM_LINHA_2230(EMPRESA, FUNCIONARIO, INICIO, TIPO, ENVIO)                                             \
    "And Not Exists ( Select 1 From TabFp2230 T Where T.Empre_2230 = :Empresa And T.Filia_2230 = A." EMPRESA  \
    " And T.Codig_2230 = A." FUNCIONARIO " And T.DtIni_2230 = A." INICIO " And T.TAfas_2230 = " TIPO           \
    " And T.TpEnv_2230 = '" ENVIO "' And T.Ambie_2230 = :Ambiente ) "
#define FIM_NA_COMPETENCIA(INICIO, FIM)                                                                       \
    "And " FIM " Is Not Null And (" NA_COMPETENCIA(INICIO) " Or (" INICIO " < :InicioObrigacao And "          \
    NA_COMPETENCIA(FIM) ")) "

const TSelecao s2230AfastamentoInicio{
    2230, 0, 0, "I", true, false,
    "Select A.Empre_Afas As Filia, A.Funci_Afas As Codig, A.DtIni_Afas As DtIni, A.DtIni_Afas As Refer "
    FATOS("TabFpAfas", "Empre_Afas", "Funci_Afas") "And " NA_COMPETENCIA("A.DtIni_Afas") " "
    SEM_LINHA_2230("Empre_Afas", "Funci_Afas", "DtIni_Afas", "0", "I") "Order By 1, 2, 3"};
const TSelecao s2230AfastamentoFim{
    2230, 0, 0, "F", true, false,
    "Select A.Empre_Afas As Filia, A.Funci_Afas As Codig, A.DtIni_Afas As DtIni, A.DtFin_Afas As Refer "
    FATOS("TabFpAfas", "Empre_Afas", "Funci_Afas") FIM_NA_COMPETENCIA("A.DtIni_Afas", "A.DtFin_Afas")
    SEM_LINHA_2230("Empre_Afas", "Funci_Afas", "DtIni_Afas", "0", "F") "Order By 1, 2, 3"};
const TSelecao s2230FeriasInicio{
    2230, 0, 1, "I", true, false,
    "Select Distinct A.Empre_Feri As Filia, A.Funci_Feri As Codig, A.Gozo1_Feri As DtIni, A.Gozo1_Feri As Refer "
    FATOS("TabFpFeri", "Empre_Feri", "Funci_Feri") "And " NA_COMPETENCIA("A.Gozo1_Feri") " "
    SEM_LINHA_2230("Empre_Feri", "Funci_Feri", "Gozo1_Feri", "1", "I") "Order By 1, 2, 3"};
const TSelecao s2230FeriasFim{
    2230, 0, 1, "F", true, false,
    "Select Distinct A.Empre_Feri As Filia, A.Funci_Feri As Codig, A.Gozo1_Feri As DtIni, A.Gozo2_Feri As Refer "
    FATOS("TabFpFeri", "Empre_Feri", "Funci_Feri") FIM_NA_COMPETENCIA("A.Gozo1_Feri", "A.Gozo2_Feri")
    SEM_LINHA_2230("Empre_Feri", "Funci_Feri", "Gozo1_Feri", "1", "F") "Order By 1, 2, 3"};

// Notices given or cancelled in the competence in use. The notice's row
// (operation 0, dated the notice) and the cancellation's (operation 3, dated
// the cancellation) are each looked for on their own.
#define AVISOS(REFERENCIA)                                                                                    \
    "Select A.Empre_Avis As Filia, A.Funci_Avis As Codig, A.DataA_Avis As DtIni, " REFERENCIA " As Refer "    \
    FATOS("TabFpAvis", "Empre_Avis", "Funci_Avis")                                                            \
    "And (" NA_COMPETENCIA("A.DataA_Avis") " Or " NA_COMPETENCIA("A.DataC_Avis") ") "                         \
    "And Not Exists ( Select 1 From TabFp2250 T Where T.Empre_2250 = :Empresa And T.Filia_2250 = A.Empre_Avis " \
    "And T.Codig_2250 = A.Funci_Avis And T.Ambie_2250 = :Ambiente And T.DtIni_2250 = A.DataA_Avis "

const TSelecao s2250Aviso{2250, 0, 0, "", true, true,
                          AVISOS("A.DataA_Avis") "And T.Opera_2250 = 0 ) Order By 1, 2, 3"};
const TSelecao s2250Cancelamento{
    2250, 3, 0, "", true, true,
    AVISOS("A.DataC_Avis") "And T.DtOpe_2250 = A.DataC_Avis And T.Opera_2250 = 3 ) "
    "And A.DataC_Avis Is Not Null Order By 1, 2, 3"};

#undef GRUPO
#undef ATIVO
#undef TSVE
#undef NAO_TSVE
#undef EMPREGADOS
#undef SEM_RESCISAO
#undef SEM_LINHA_EMPREGADO
#undef FATOS
#undef NA_COMPETENCIA
#undef RESCISOES
#undef SEM_LINHA_2230
#undef FIM_NA_COMPETENCIA
#undef AVISOS

// The first day of a "yyyymm" competence; throws when it is not one.
QDate primeiroDia(const QString& competencia)
{
    const QDate dia = QDate::fromString(competencia.trimmed() + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (!dia.isValid())
        throw std::runtime_error("competência inválida");
    return dia;
}

}  // namespace

bool TAddDadosExportacaoTabNaoPeriodicosDAO::fExecutarRotina(const QString& cNome)
{
    return fExecutarPorNome(*this, rotinasNaoPeriodicas, cNome);
}

QStringList TAddDadosExportacaoTabNaoPeriodicosDAO::fRotinas() const
{
    return fNomesRotinas(rotinasNaoPeriodicas);
}

bool TAddDadosExportacaoTabNaoPeriodicosDAO::pInserirFatos(const TSelecaoNaoPeriodica& selecao)
{
    QList<int> matrizes;
    if (!fMatrizes(matrizes))
        return false;
    const int ambiente = fStrToInt(fAmbienteUsuario());
    const QString competencia = StrCompe.trimmed();
    const QString sql = QString::fromLatin1(selecao.sql)
                            .replace(QStringLiteral("%F%"), fFiltrarEmpresasObrigadas()
                                                                ? QStringLiteral(" And C.Esoci_Emp2 = 'S'")
                                                                : QString());
    for (int matriz : matrizes) {
        struct Fato {
            int filial = 0, codigo = 0, tipoRescisao = 0;
            QString competenciaRescisao;
            QDate inicio, referencia;
            bool semReferencia = false;
        };
        QList<Fato> fatos;
        try {
            auto q = CriarQuery(sql);
            q->param(QStringLiteral("Empresa")).setInteger(matriz);
            q->param(QStringLiteral("Ambiente")).setInteger(ambiente);
            const QString obrigacao = fCompetenciaeSocialString(matriz, 2);
            if (q->hasParam(QStringLiteral("Obrigacao")))
                q->param(QStringLiteral("Obrigacao")).setString(obrigacao);
            if (q->hasParam(QStringLiteral("InicioObrigacao")))
                q->param(QStringLiteral("InicioObrigacao")).setDate(TDateTime::fromDate(primeiroDia(obrigacao)));
            if (q->hasParam(QStringLiteral("Competencia")))
                q->param(QStringLiteral("Competencia")).setString(competencia);
            if (q->hasParam(QStringLiteral("Inicio"))) {
                const QDate inicio = primeiroDia(competencia);
                q->param(QStringLiteral("Inicio")).setDate(TDateTime::fromDate(inicio));
                q->param(QStringLiteral("Fim")).setDate(TDateTime::fromDate(inicio.addMonths(1)));
            }
            q->open();
            const bool comInicio = q->hasField(QStringLiteral("DtIni"));
            const bool comReferencia = q->hasField(QStringLiteral("Refer"));
            const bool comRescisao = q->hasField(QStringLiteral("CpRes"));
            for (q->first(); !q->eof(); q->next()) {
                Fato f;
                f.filial = q->field(QStringLiteral("Filia")).asInteger();
                f.codigo = q->field(QStringLiteral("Codig")).asInteger();
                if (comInicio)
                    f.inicio = q->field(QStringLiteral("DtIni")).asDate().date();
                if (comReferencia) {
                    f.semReferencia = q->field(QStringLiteral("Refer")).isNull();
                    if (!f.semReferencia)
                        f.referencia = q->field(QStringLiteral("Refer")).asDate().date();
                }
                if (comRescisao) {
                    f.competenciaRescisao = q->field(QStringLiteral("CpRes")).asString().trimmed();
                    f.tipoRescisao = q->field(QStringLiteral("TpRes")).asInteger();
                }
                fatos << f;
            }
        } catch (const std::exception&) {
            plat::messages().warning(AvisoConsultar());
            return false;
        }
        for (const Fato& f : fatos) {
            // A fact without the date its row stands for gets no row.
            if (f.semReferencia || (selecao.bCompetenciaDaReferencia && !f.referencia.isValid()))
                continue;
            TLinhaPendente linha = Linha(matriz, f.filial, f.codigo);
            linha.dDtIni = f.inicio;
            linha.nTAfas = selecao.nTAfas;
            linha.cTpEnv = QString::fromLatin1(selecao.cTpEnv);
            linha.cCpRes = f.competenciaRescisao;
            linha.nTpRes = f.tipoRescisao;
            linha.nOpera = selecao.nOpera;
            if (selecao.bCompetenciaDaReferencia)
                linha.cCompetencia = f.referencia.toString(QStringLiteral("yyyyMM"));
            if (selecao.bDataOperacaoDaReferencia)
                linha.dDtOpe = f.referencia;
            fInserirPendente(selecao.nTabela, linha, true);
        }
    }
    return true;
}

void TAddDadosExportacaoTabNaoPeriodicosDAO::pS2190()
{
    pInserirFatos(s2190);
}

void TAddDadosExportacaoTabNaoPeriodicosDAO::pS2200()
{
    pInserirFatos(s2200);
}

void TAddDadosExportacaoTabNaoPeriodicosDAO::pS2210()
{
    pInserirFatos(s2210);
}

void TAddDadosExportacaoTabNaoPeriodicosDAO::pS2230()
{
    for (const TSelecao* s : {&s2230AfastamentoInicio, &s2230AfastamentoFim, &s2230FeriasInicio, &s2230FeriasFim})
        if (!pInserirFatos(*s))
            return;
}

void TAddDadosExportacaoTabNaoPeriodicosDAO::pS2250()
{
    if (pInserirFatos(s2250Aviso))
        pInserirFatos(s2250Cancelamento);
}

void TAddDadosExportacaoTabNaoPeriodicosDAO::pS2299()
{
    pInserirFatos(s2299);
}

void TAddDadosExportacaoTabNaoPeriodicosDAO::pS2300()
{
    pInserirFatos(s2300);
}

void TAddDadosExportacaoTabNaoPeriodicosDAO::pS2399()
{
    pInserirFatos(s2399);
}
