#include "export/pending/AddDadosGrupos.h"

#include "foundation/LoginContext.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"

// A selection of the facts of one head office (:Empresa) in the competence in
// use (:Competencia) not yet in the event's work table for the user's
// environment (:Ambiente). "%F%" is where the obligation filter goes (on the
// company joined as C). The columns FILIA and CODIG, those the selection has,
// are the keys of the row inserted; each row gets the period nApura (0: the
// table has none) and the reopening mark cReabe (empty: none).
struct TAddDadosExportacaoTabPeriodicosDAO::TSelecaoPeriodica {
    int nTabela;
    int nApura;
    bool bSoDezembro;   // only when the competence is a December
    bool bTodasMatrizes;  // every head office, whatever company was asked for
    const char* cReabe;
    const char* sql;
};

namespace {

using TSelecao = TAddDadosExportacaoTabPeriodicosDAO::TSelecaoPeriodica;

const TRotinaGrupo<TAddDadosExportacaoTabPeriodicosDAO> rotinasPeriodicas[] = {
    {"pS1200", &TAddDadosExportacaoTabPeriodicosDAO::pS1200},
    {"pS1210", &TAddDadosExportacaoTabPeriodicosDAO::pS1210},
    {"pS1250", &TAddDadosExportacaoTabPeriodicosDAO::pS1250},
    {"pS1295", &TAddDadosExportacaoTabPeriodicosDAO::pS1295},
    {"pS1299", &TAddDadosExportacaoTabPeriodicosDAO::pS1299},
};

// A company of the group of the head office.
#define GRUPO "(E.Codig_Empr = :Empresa Or E.Matri_Empr = :Empresa)"
// Payslip headers of the group's companies in the competence whose employee
// (when there is one) is not terminated in it or before it.
#define CONTRACHEQUES                                                                                        \
    "Select Distinct A.Empre_Ficc As Filia, A.Funci_Ficc As Codig From TabFpFicc A "                         \
    "Inner Join TabGrEmpr E On E.Codig_Empr = A.Empre_Ficc "                                                 \
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "                                                  \
    "Left Join TabFpFunc F On F.Empre_Func = A.Empre_Ficc And F.Codig_Func = A.Funci_Ficc "                  \
    "Where " GRUPO "%F% And A.Compe_Ficc = :Competencia "                                                    \
    "And (Coalesce(Trim(F.CpRes_Func), '') = '' Or F.CpRes_Func > Cast(:Competencia As VarChar(6))) "
// No row of the same employee and period yet.
#define SEM_LINHA_1200(APURA)                                                                                \
    "And Not Exists ( Select 1 From TabFp1200 T Where T.Codig_1200 = A.Funci_Ficc "                          \
    "And T.Filia_1200 = A.Empre_Ficc And T.Compe_1200 = A.Compe_Ficc And T.Empre_1200 = :Empresa "           \
    "And T.Ambie_1200 = :Ambiente And T.Apura_1200 = " APURA " ) "

const TSelecao s1200Mensal{
    1200, 1, false, false, "",
    CONTRACHEQUES "And A.Tppgt_Ficc Not In ('06', '07') "
    "And Exists ( Select 1 From TabFpFici I Where I.Empre_Fici = A.Empre_Ficc And I.Funci_Fici = A.Funci_Ficc "
    "And I.Compe_Fici = A.Compe_Ficc And I.Tppgt_Fici = A.Tppgt_Ficc And I.Itemf_Fici = A.Itemf_Ficc ) "
    SEM_LINHA_1200("1") "Order By 1, 2"};

const TSelecao s1200Decimo{1200, 2, true, false, "",
                           CONTRACHEQUES "And A.Tppgt_Ficc = '06' " SEM_LINHA_1200("2") "Order By 1, 2"};

// Payslips paid within the competence with a pay item of income-tax incidence.
const TSelecao s1210{
    1210, 0, false, true, "",
    "Select Distinct A.Empre_Ficc As Filia, A.Funci_Ficc As Codig From TabFpFicc A "
    "Inner Join TabGrEmpr E On E.Codig_Empr = A.Empre_Ficc "
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
    "Where " GRUPO "%F% And A.Dtpgt_Ficc >= :Inicio And A.Dtpgt_Ficc < :Fim "
    "And Exists ( Select 1 From TabFpFici I Left Join TabFpEven V On V.Codig_Even = I.Event_Fici "
    "Where I.Empre_Fici = A.Empre_Ficc And I.Funci_Fici = A.Funci_Ficc And I.Compe_Fici = A.Compe_Ficc "
    "And I.Tppgt_Fici = A.Tppgt_Ficc And I.Itemf_Fici = A.Itemf_Ficc "
    "And V.Iirrf_Even In (0, 1, 9, 11, 12, 13, 14, 15, 31, 32, 33, 34, 35, 41, 42, 43, 44, 46, 47, 51, 52, 53, 54, "
    "55, 61, 62, 63, 64, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 81, 82, 83, 91, 92, 93, 94, 95) ) "
    "And Not Exists ( Select 1 From TabFp1210 T Where T.Codig_1210 = A.Funci_Ficc And T.Filia_1210 = A.Empre_Ficc "
    "And T.Compe_1210 = :Competencia And T.Empre_1210 = :Empresa And T.Ambie_1210 = :Ambiente ) "
    "Order By 1, 2"};

// Establishments with incoming entries of rural producers: a company in the
// food acquisition programme takes every such producer, another one only
// producers without CNPJ.
const TSelecao s1250{
    1250, 0, false, false, "",
    "Select Distinct L.Empre_Lanc As Filia From TabFiLanc L "
    "Inner Join TabGrForn P On P.Plano_Forn = L.Plano_Lanc And P.Codig_Forn = L.Forne_Lanc "
    "Inner Join TabGrEmp2 C On C.Codig_Emp2 = L.Empre_Lanc "
    "Inner Join TabGrEmpr E On E.Codig_Empr = L.Empre_Lanc "
    "Where " GRUPO "%F% And L.Compe_Lanc = :Competencia And L.Movim_Lanc = 'E' "
    "And (L.Sitnf_Lanc Is Null Or L.Sitnf_Lanc Not In ('2', '3', '4', '5')) "
    "And Coalesce(Trim(P.Norur_Forn), '') <> '' "
    "And (Coalesce(Trim(P.Nocgc_Forn), '') <> '' Or Coalesce(Trim(P.Nocpf_Forn), '') <> '') "
    "And (C.Enpaa_Emp2 = 'S' Or (C.Enpaa_Emp2 Is Not Null And Coalesce(Trim(P.Nocgc_Forn), '') = '')) "
    "And Not Exists ( Select 1 From TabFp1250 T Where T.Filia_1250 = L.Empre_Lanc "
    "And T.Compe_1250 = :Competencia And T.Empre_1250 = :Empresa And T.Ambie_1250 = :Ambiente ) "
    "Order By 1"};

// The head office itself, once per period.
#define MATRIZ(TAB, APURA)                                                                                  \
    "Select E.Codig_Empr From TabGrEmpr E Where E.Codig_Empr = :Empresa "                                    \
    "And Not Exists ( Select 1 From TabFp" TAB " T Where T.Empre_" TAB " = :Empresa "                         \
    "And T.Compe_" TAB " = :Competencia And T.Ambie_" TAB " = :Ambiente And T.Apura_" TAB " = " APURA " )"

const TSelecao s1295Mensal{1295, 1, false, false, "", MATRIZ("1295", "1")};
const TSelecao s1295Anual{1295, 2, true, false, "", MATRIZ("1295", "2")};
const TSelecao s1299Mensal{1299, 1, false, false, "N", MATRIZ("1299", "1")};
const TSelecao s1299Anual{1299, 2, true, false, "N", MATRIZ("1299", "2")};

#undef GRUPO
#undef CONTRACHEQUES
#undef SEM_LINHA_1200
#undef MATRIZ

}  // namespace

bool TAddDadosExportacaoTabPeriodicosDAO::fExecutarRotina(const QString& cNome)
{
    return fExecutarPorNome(*this, rotinasPeriodicas, cNome);
}

QStringList TAddDadosExportacaoTabPeriodicosDAO::fRotinas() const
{
    return fNomesRotinas(rotinasPeriodicas);
}

void TAddDadosExportacaoTabPeriodicosDAO::pInserirFatos(const TSelecaoPeriodica& selecao)
{
    const QString competencia = StrCompe.trimmed();
    if (selecao.bSoDezembro && !competencia.endsWith(QLatin1String("12")))
        return;
    QList<int> matrizes;
    if (!fMatrizes(matrizes, selecao.bTodasMatrizes))
        return;
    const int ambiente = fStrToInt(fAmbienteUsuario());
    const QString sql = QString::fromLatin1(selecao.sql)
                            .replace(QStringLiteral("%F%"), fFiltrarEmpresasObrigadas()
                                                                ? QStringLiteral(" And C.Esoci_Emp2 = 'S'")
                                                                : QString());
    // The days of the competence, for the payment dates.
    const QDate inicio = QDate::fromString(competencia + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    for (int matriz : matrizes) {
        struct Fato {
            int filial = 0, codigo = 0;
        };
        QList<Fato> fatos;
        try {
            auto q = CriarQuery(sql);
            q->param(QStringLiteral("Empresa")).setInteger(matriz);
            q->param(QStringLiteral("Ambiente")).setInteger(ambiente);
            if (q->hasParam(QStringLiteral("Competencia")))
                q->param(QStringLiteral("Competencia")).setString(competencia);
            if (q->hasParam(QStringLiteral("Inicio"))) {
                if (!inicio.isValid())
                    throw std::runtime_error("competência inválida");
                q->param(QStringLiteral("Inicio")).setDate(TDateTime::fromDate(inicio));
                q->param(QStringLiteral("Fim")).setDate(TDateTime::fromDate(inicio.addMonths(1)));
            }
            q->open();
            for (q->first(); !q->eof(); q->next()) {
                Fato f;
                if (q->hasField(QStringLiteral("Filia")))
                    f.filial = q->field(QStringLiteral("Filia")).asInteger();
                if (q->hasField(QStringLiteral("Codig")))
                    f.codigo = q->field(QStringLiteral("Codig")).asInteger();
                fatos << f;
            }
        } catch (const std::exception&) {
            plat::messages().warning(AvisoConsultar());
            return;
        }
        // Progress per row inserted, with the count.
        if (ProgressoPorLinha) {
            TFrmProgressDev::AlterarMensagem(QStringLiteral("Adicionando dados do evento S-%1: %2 linha(s)")
                                                 .arg(selecao.nTabela)
                                                 .arg(fatos.size()));
            TFrmProgressDev::IniciarProgresso(static_cast<int>(fatos.size()));
        }
        for (const Fato& f : fatos) {
            TLinhaPendente linha;
            linha.nEmpresa = matriz;
            linha.nFilial = f.filial;
            linha.nCodigo = f.codigo;
            linha.cCompetencia = competencia;
            linha.nApura = selecao.nApura;
            linha.cReabe = QString::fromLatin1(selecao.cReabe);
            fInserirPendente(selecao.nTabela, linha, true);
            if (ProgressoPorLinha)
                TFrmProgressDev::IncrementarProgresso();
        }
    }
}

void TAddDadosExportacaoTabPeriodicosDAO::pS1200()
{
    pInserirFatos(s1200Mensal);
    pInserirFatos(s1200Decimo);
}

void TAddDadosExportacaoTabPeriodicosDAO::pS1210()
{
    pInserirFatos(s1210);
}

void TAddDadosExportacaoTabPeriodicosDAO::pS1250()
{
    pInserirFatos(s1250);
}

void TAddDadosExportacaoTabPeriodicosDAO::pS1295()
{
    pInserirFatos(s1295Mensal);
    pInserirFatos(s1295Anual);
}

void TAddDadosExportacaoTabPeriodicosDAO::pS1299()
{
    pInserirFatos(s1299Mensal);
    pInserirFatos(s1299Anual);
}
