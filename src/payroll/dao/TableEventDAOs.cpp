/*
 * Reads and updates the rows behind the eSocial table events: workplaces, pay items, allocations,
 * positions, schedules, environments and lawsuits. Each reader limits itself to a column list, and
 * each writer hands payroll::gravar one or two declarative steps. Several classes share a table
 * while handling different columns: T1005DAO and T1020DAO both work on TABFPLOCA, T1030DAO and
 * T1040DAO on TABFPCARG. Schedules and lawsuits are saved with their detail rows, whose keys come
 * from the parent record. List readers return a list held by the DAO, whereas single records
 * belong to the caller.
 */
#include "TableEventDAOs.h"

#include "foundation/LoginContext.h"
#include "payroll/dao/RecordReader.h"
#include "payroll/dao/RecordWriter.h"

using payroll::ColumnWrite;
using payroll::FillOptions;
using payroll::StepKind;
using payroll::WriteRule;
using payroll::WriteStep;

namespace {

const QString MsgIntervalos = QStringLiteral("Não foi possível alterar os intervalos da jornada");

// The columns each reader reads, and no other: a column no reader uses (an old
// column holding text where the record keeps a number) never stops a read.
// Each writer writes only columns its reader read.
const QStringList ColunasLocal{
    "EMPRE_LOCA", "CODIG_LOCA", "DESCR_LOCA", "TPLOT_LOCA", "NOCGC_LOCA",
    "NOCEI_LOCA", "NOCNO_LOCA", "CONTR_LOCA", "PROPR_LOCA", "REGPT_LOCA",
    "INTAP_LOCA", "PROAP_LOCA", "PATRO_LOCA", "PRODF_LOCA", "CONDF_LOCA",
    "CONAP_LOCA", "ENTED_LOCA", "CAEPF_LOCA", "TPCAE_LOCA", "S1005_LOCA"};
// ROTIN_EVEN is read for the callers but is not among the columns RubricaWrite stores, so changing
// it in the record has no effect on the table.
const QStringList ColunasRubrica{
    "CODIG_EVEN", "DESCR_EVEN", "PERCE_EVEN", "ROTIN_EVEN", "NATUR_EVEN",
    "IINSS_EVEN", "IFGTS_EVEN", "IIRRF_EVEN", "ISIND_EVEN", "INDSR_EVEN",
    "IFERI_EVEN", "I13SL_EVEN", "IRESC_EVEN", "OBSER_EVEN"};
const QStringList ColunasBase{"CODIG_BASU", "DESCR_BASU", "VALOR_BASU",
                              "MAIOR_BASU", "NATUR_BASU"};
// The part of TABFPLOCA that the allocation event needs. A record read with this list lacks the
// columns of ColunasLocal that follow PROPR_LOCA, so it must not be passed to
// T1005DAO::GravarLocal, which would write those fields unloaded.
const QStringList ColunasLocalLotacao{"EMPRE_LOCA", "CODIG_LOCA", "DESCR_LOCA",
                                      "TPLOT_LOCA", "NOCGC_LOCA", "NOCEI_LOCA",
                                      "NOCNO_LOCA", "CONTR_LOCA", "PROPR_LOCA"};
const QStringList ColunasLotacao{"EMPRE_LOTA", "CODIG_LOTA", "DESCR_LOTA",
                                 "TPLOT_LOTA", "NOCGC_LOTA", "NOCPF_LOTA",
                                 "NOCNO_LOTA", "CDFPA_LOTA", "CDTER_LOTA",
                                 "CONTR_LOTA", "PROPR_LOTA"};
const QStringList ColunasCargo{"CODIG_CARG", "DESCR_CARG", "NOCBO_CARG",
                               "ACUMU_CARG", "EXCLU_CARG", "ESPEC_CARG",
                               "NOLEI_CARG", "DTLEI_CARG", "STLEI_CARG"};
// A narrower view of the table ColunasCargo reads. S1040_CARG is only read; FuncaoWrite does not
// store it.
const QStringList ColunasFuncao{"CODIG_CARG", "DESCR_CARG", "NOCBO_CARG",
                                "S1040_CARG"};
const QStringList ColunasJornada{"CODIG_JOR1", "DESCR_JOR1", "ENTRA_JOR1",
                                 "SAIDA_JOR1", "TEMPO_JOR1", "FLEXI_JOR1"};
const QStringList ColunasIntervalo{"CODIG_JOR2", "SEQUE_JOR2", "INTER_JOR2",
                                   "TEMPO_JOR2", "ENTRA_JOR2", "SAIDA_JOR2"};
const QStringList ColunasAmbiente{"EMPRE_AMB1", "CODIG_AMB1", "DESCR_AMB1",
                                  "LOCAL_AMB1", "TPINS_AMB1", "INSCR_AMB1"};
const QStringList ColunasFatores{"EMPRE_AMB2", "CODIG_AMB2", "FATOR_AMB2"};
const QStringList ColunasProcesso{"EMPRE_PROC", "TIPOP_PROC", "NUMER_PROC",
                                  "AUTOR_PROC", "MATER_PROC", "OBSER_PROC",
                                  "VARAP_PROC", "MUNIC_PROC"};
// These come from the municipality joined in ObterProcesso, not from the lawsuit's table, and are
// never written here.
const QStringList ColunasMunicipioProcesso{"CDRAI_MUNI", "ESTAD_MUNI"};
const QStringList ColunasSuspensao{"EMPRE_SUSP", "NPROC_SUSP", "CODIG_SUSP",
                                   "DATAS_SUSP", "DEPOS_SUSP", "INDIC_SUSP"};

// NullIfNegative keeps 0 as a real value: a REGPT_LOCA of -1 is stored as NULL, 0 as 0.
// DESCR_LOCA, TPLOT_LOCA, NOCEI_LOCA, CONTR_LOCA and PROPR_LOCA are read with the workplace but
// left to LocalLotacaoWrite.
const WriteStep LocalWrite{
    StepKind::Update,
    &TTabFpLoca::staticMeta(),
    {{"EMPRE_LOCA", "EMPRE_LOCA"}, {"CODIG_LOCA", "CODIG_LOCA"}},
    {{"S1005_LOCA"},
     {"PROAP_LOCA"},
     {"ENTED_LOCA"},
     {"PRODF_LOCA"},
     {"CAEPF_LOCA"},
     {"TPCAE_LOCA", WriteRule::NullIfNegative},
     {"NOCGC_LOCA", WriteRule::NullIfBlank},
     {"NOCNO_LOCA", WriteRule::NullIfBlank},
     {"INTAP_LOCA", WriteRule::NullIfEmpty},
     {"REGPT_LOCA", WriteRule::NullIfNegative},
     {"CONAP_LOCA", WriteRule::NullIfNegative},
     {"PATRO_LOCA", WriteRule::NullIfNegative},
     {"CONDF_LOCA", WriteRule::NullIfNegative}},
};

// Read as -1 when NULL, so that a caller can tell an incidence never filled in from one whose code
// is 0.
const QStringList IncidenciasNulas{QStringLiteral("IINSS_EVEN"), QStringLiteral("IFGTS_EVEN"),
                                   QStringLiteral("IIRRF_EVEN"), QStringLiteral("ISIND_EVEN")};

// The key has no company: a pay item is one row for all companies, and a change here reaches each
// of them.
const WriteStep RubricaWrite{
    StepKind::Update,
    &TTabFpEven::staticMeta(),
    {{"CODIG_EVEN", "CODIG_EVEN"}},
    {{"DESCR_EVEN"},
     {"NATUR_EVEN"},
     {"IINSS_EVEN"},
     {"IFGTS_EVEN"},
     {"IIRRF_EVEN"},
     {"ISIND_EVEN"},
     {"INDSR_EVEN"},
     {"IFERI_EVEN"},
     {"I13SL_EVEN"},
     {"IRESC_EVEN"},
     {"OBSER_EVEN"},
     {"PERCE_EVEN"}},  // NUMERIC with four decimals, exactly
};

// Stores each column of ColunasLotacao apart from the two keys, so the record should come from
// ObterLota or be filled completely.
const WriteStep LotacaoWrite{
    StepKind::Update,
    &TTabFpLota::staticMeta(),
    {{"EMPRE_LOTA", "EMPRE_LOTA"}, {"CODIG_LOTA", "CODIG_LOTA"}},
    {{"DESCR_LOTA"},
     {"TPLOT_LOTA"},
     {"NOCGC_LOTA"},
     {"NOCPF_LOTA"},
     {"NOCNO_LOTA"},
     {"CONTR_LOTA"},
     {"PROPR_LOTA"},
     {"CDFPA_LOTA"},
     {"CDTER_LOTA"}},
};

// Updates the same row as LocalWrite. NOCGC_LOCA and NOCNO_LOCA belong to both steps, so the later
// save decides their value; the remaining columns of the two steps do not overlap.
const WriteStep LocalLotacaoWrite{
    StepKind::Update,
    &TTabFpLoca::staticMeta(),
    {{"EMPRE_LOCA", "EMPRE_LOCA"}, {"CODIG_LOCA", "CODIG_LOCA"}},
    {{"DESCR_LOCA"}, {"TPLOT_LOCA"}, {"NOCGC_LOCA"}, {"NOCEI_LOCA"}, {"NOCNO_LOCA"}, {"CONTR_LOCA"}, {"PROPR_LOCA"}},
};

// Replaces the law columns as well, so a record read through T1040DAO, which does not load them,
// must not be saved with this step.
const WriteStep CargoWrite{
    StepKind::Update,
    &TTabFpCarg::staticMeta(),
    {{"CODIG_CARG", "CODIG_CARG"}},
    {{"DESCR_CARG"},
     {"NOCBO_CARG"},
     {"ACUMU_CARG"},
     {"EXCLU_CARG"},
     {"ESPEC_CARG"},
     {"NOLEI_CARG"},
     {"DTLEI_CARG"},  // NULL at -1
     {"STLEI_CARG"}},
};

// Touches two columns only, which leaves the law and accumulation data of the same position as
// T1030DAO stored them.
const WriteStep FuncaoWrite{
    StepKind::Update,
    &TTabFpCarg::staticMeta(),
    {{"CODIG_CARG", "CODIG_CARG"}},
    {{"DESCR_CARG"}, {"NOCBO_CARG"}},
};

const WriteStep JornadaWrite{
    StepKind::Update,
    &TTabFpJor1::staticMeta(),
    {{"CODIG_JOR1", "CODIG_JOR1"}},
    {{"DESCR_JOR1"}, {"ENTRA_JOR1"}, {"SAIDA_JOR1"}, {"TEMPO_JOR1"}, {"FLEXI_JOR1"}},
};

// Replaces the schedule's intervals as a set, so the list must hold all of them and not just the
// changed ones. CODIG_JOR2 is taken from the schedule's CODIG_JOR1, whatever the list items hold.
const WriteStep IntervalosWrite{
    StepKind::ReplaceDetails,
    &TTabFpJor2::staticMeta(),
    {{"CODIG_JOR2", "CODIG_JOR1"}},
    {{"SEQUE_JOR2"}, {"INTER_JOR2"}, {"TEMPO_JOR2"}, {"ENTRA_JOR2"}, {"SAIDA_JOR2"}},
    MsgIntervalos,
};

// Numbers that read as -1 when NULL, which keeps a missing duration apart from a duration of 0.
// The entry and exit columns are not treated this way.
const QStringList IntervaloNulos{QStringLiteral("CODIG_JOR2"), QStringLiteral("SEQUE_JOR2"),
                                 QStringLiteral("INTER_JOR2"), QStringLiteral("TEMPO_JOR2")};

// The key uses the record's own EMPRE_PROC, which may differ from the company given to
// ObterProcesso. It must be kept as read, or the update looks for the row under the wrong company.
// TIPOP_PROC is read but not stored.
const WriteStep ProcessoWrite{
    StepKind::Update,
    &TTabFpProc::staticMeta(),
    {{"EMPRE_PROC", "EMPRE_PROC"}, {"NUMER_PROC", "NUMER_PROC"}},
    {{"AUTOR_PROC"},
     {"MATER_PROC"},
     {"OBSER_PROC"},
     {"VARAP_PROC", WriteRule::NullIfBelowOne},
     {"MUNIC_PROC", WriteRule::NullIfBelowOne}},
};

// Replaces the suspensions of the lawsuit as a set. Both key columns come from the lawsuit record,
// so the items need not carry them.
const WriteStep SuspensoesWrite{
    StepKind::ReplaceDetails,
    &TTabFpSusp::staticMeta(),
    {{"EMPRE_SUSP", "EMPRE_PROC"}, {"NPROC_SUSP", "NUMER_PROC"}},
    {{"CODIG_SUSP"}, {"DATAS_SUSP"}, {"DEPOS_SUSP"}, {"INDIC_SUSP"}},  // a date of -1 as NULL
};

}  // namespace

namespace payroll {

int empresaOuAtual(int cEmpresa)
{
    // 0 and negative numbers mean the login company: 0 gives IntEmpresaAtual, 5 gives 5.
    return cEmpresa > 0 ? cEmpresa : IntEmpresaAtual;
}

}  // namespace payroll

std::unique_ptr<TTabFpLoca> T1005DAO::ObterLocal(int cCodigo, int cEmpresa) const
{
    return payroll::readRecord<TTabFpLoca>(
        *this, {{"EMPRE_LOCA", payroll::empresaOuAtual(cEmpresa)}, {"CODIG_LOCA", cCodigo}},
        FillOptions().only(ColunasLocal));
}

bool T1005DAO::GravarLocal(const TTabFpLoca& Obj) const
{
    return payroll::gravar(*this, {{LocalWrite, Obj}});
}

std::unique_ptr<TTabFpEven> T1010DAO::Obter(int cCodigo) const
{
    // The incidences are the only columns asked to show NULL as -1; for the others the reader's
    // usual treatment applies.
    return payroll::readRecord<TTabFpEven>(*this, {{"CODIG_EVEN", cCodigo}},
                                           FillOptions().only(ColunasRubrica).nullAsMinusOne(IncidenciasNulas));
}

std::unique_ptr<TTabFpBasu> T1010DAO::ObterBasu(int nCodigo) const
{
    return payroll::readRecord<TTabFpBasu>(*this, {{"CODIG_BASU", nCodigo}}, FillOptions().only(ColunasBase));
}

bool T1010DAO::Gravar(const TTabFpEven& Obj) const
{
    return payroll::gravar(*this, {{RubricaWrite, Obj}});
}

std::unique_ptr<TTabFpLoca> T1020DAO::Obter(int cCodigo, int cEmpresa) const
{
    // Reads the row T1005DAO::ObterLocal would find for the same arguments, with fewer columns.
    return payroll::readRecord<TTabFpLoca>(
        *this, {{"EMPRE_LOCA", payroll::empresaOuAtual(cEmpresa)}, {"CODIG_LOCA", cCodigo}},
        FillOptions().only(ColunasLocalLotacao));
}

std::unique_ptr<TTabFpLota> T1020DAO::ObterLota(int cCodigo, int cEmpresa) const
{
    return payroll::readRecord<TTabFpLota>(
        *this, {{"EMPRE_LOTA", payroll::empresaOuAtual(cEmpresa)}, {"CODIG_LOTA", cCodigo}},
        FillOptions().only(ColunasLotacao));
}

bool T1020DAO::GravarLota(const TTabFpLota& Obj) const
{
    return payroll::gravar(*this, {{LotacaoWrite, Obj}});
}

bool T1020DAO::Gravar(const TTabFpLoca& Obj) const
{
    // Saves to the workplace table; allocations kept in TABFPLOTA go through GravarLota.
    return payroll::gravar(*this, {{LocalLotacaoWrite, Obj}});
}

std::unique_ptr<TTabFpCarg> T1030DAO::Obter(int cCodigo) const
{
    return payroll::readRecord<TTabFpCarg>(*this, {{"CODIG_CARG", cCodigo}}, FillOptions().only(ColunasCargo));
}

bool T1030DAO::Gravar(const TTabFpCarg& Obj) const
{
    return payroll::gravar(*this, {{CargoWrite, Obj}});
}

std::unique_ptr<TTabFpCarg> T1040DAO::Obter(int cCodigo) const
{
    return payroll::readRecord<TTabFpCarg>(*this, {{"CODIG_CARG", cCodigo}}, FillOptions().only(ColunasFuncao));
}

bool T1040DAO::Gravar(const TTabFpCarg& Obj) const
{
    return payroll::gravar(*this, {{FuncaoWrite, Obj}});
}

std::unique_ptr<TTabFpJor1> T1050DAO::ObterJor1(int cCodigo) const
{
    return payroll::readRecord<TTabFpJor1>(*this, {{"CODIG_JOR1", cCodigo}}, FillOptions().only(ColunasJornada));
}

const TObjectList<TTabFpJor2>& T1050DAO::ObterJor2(int cCodigo)
{
    // The result is the DAO's own list, passed in to be filled. The reference is good only while
    // the DAO lives, and the next call refills the list, so a caller who needs two schedules at
    // once must copy or use two DAOs.
    return payroll::readList(*this, FResultObterJor2, {{"CODIG_JOR2", cCodigo}},
                             FillOptions().only(ColunasIntervalo).nullAsMinusOne(IntervaloNulos));
}

bool T1050DAO::Gravar(const TTabFpJor1& ObjJor1, const TObjectList<TTabFpJor2>& ListaJor2) const
{
    // The schedule is the source record of both steps: its CODIG_JOR1 finds the row to update and
    // keys the intervals.
    return payroll::gravar(*this, {{JornadaWrite, ObjJor1}, {IntervalosWrite, ObjJor1, ListaJor2}});
}

std::unique_ptr<TTabFpAmb1> T1060DAO::ObterAmb1(int cCodigo, int cEmpresa) const
{
    // The company is used exactly as given; unlike the workplace readers, 0 does not stand for the
    // login company here.
    return payroll::readRecord<TTabFpAmb1>(*this, {{"EMPRE_AMB1", cEmpresa}, {"CODIG_AMB1", cCodigo}},
                                           FillOptions().only(ColunasAmbiente));
}

const TObjectList<TTabFpAmb2>& T1060DAO::ObterAmb2(int cCodigo, int cEmpresa)
{
    // Takes the same two keys as ObterAmb1, so both calls need the same company and code to
    // describe one environment. The list is held by the DAO and refilled at the next call.
    return payroll::readList(*this, FResultObterAmb2, {{"EMPRE_AMB2", cEmpresa}, {"CODIG_AMB2", cCodigo}},
                             FillOptions().only(ColunasFatores));
}

// Finds a lawsuit by number for nEmpre or for a company whose MATRI_EMPR is nEmpre. Suppose
// companies 4 and 6 have 1 as their MATRI_EMPR and both hold the number: a search for 1 returns
// its own row if there is one, otherwise that of 4, because the order falls back to the lower
// company code.
std::unique_ptr<TTabFpProc> T1070DAO::ObterProcesso(int nEmpre, const QString& cNumer) const
{
    // A branch's process is found through its head office; the company's own
    // process comes first when both hold the number.
    const QString sql =
        QStringLiteral("Select ") +
        payroll::sqlColumnList(TTabFpProc::staticMeta(), ColunasProcesso, QStringLiteral("A")) + QStringLiteral(", ") +
        payroll::sqlColumnList(TTabGrMuni::staticMeta(), ColunasMunicipioProcesso, QStringLiteral("B")) +
        QStringLiteral(" From TABFPPROC A Left Join TABGRMUNI B On A.MUNIC_PROC = B.CODIG_MUNI"
                       " Where A.NUMER_PROC = :NUMER And (A.EMPRE_PROC = :EMPRE Or A.EMPRE_PROC In"
                       " (Select E.CODIG_EMPR From TABGREMPR E Where E.MATRI_EMPR = :EMPRE))"
                       " Order By Case When A.EMPRE_PROC = :EMPRE Then 0 Else 1 End, A.EMPRE_PROC");
    // EMPRE appears three times in the text but is one named parameter, bound once.
    auto query = CriarQuery(sql);
    query->param(QStringLiteral("NUMER")).setString(cNumer);
    query->param(QStringLiteral("EMPRE")).setInteger(nEmpre);
    query->open();
    auto processo = std::make_unique<TTabFpProc>();
    auto municipio = std::make_unique<TTabGrMuni>();
    // Only the first row is used, which is why the order of the query decides the result. Both
    // records are filled from it, each with its own columns.
    if (!query->isEmpty()) {
        payroll::fillRecord(*processo, *query, FillOptions().only(ColunasProcesso));
        payroll::fillRecord(*municipio, *query, FillOptions().only(ColunasMunicipioProcesso));
    }
    // Set even when nothing was found or the lawsuit has no municipality, so callers can reach
    // TABGRMUNI without testing the pointer.
    processo->TABGRMUNI = std::move(municipio);
    return processo;
}

const TObjectList<TTabFpSusp>& T1070DAO::ObterListaSuspensoes(int nEmpre, const QString& cNProc)
{
    // Matches the company exactly, without the wider search of ObterProcesso. For a lawsuit found
    // under another company, pass that record's EMPRE_PROC, not the company first searched for.
    return payroll::readList(*this, FResultadoObterListaSuspensoes, {{"EMPRE_SUSP", nEmpre}, {"NPROC_SUSP", cNProc}},
                             FillOptions().only(ColunasSuspensao));
}

bool T1070DAO::Gravar(const TTabFpProc& ObjProc, const TObjectList<TTabFpSusp>& ListaSusp) const
{
    // Both steps take their keys from ObjProc, so the lawsuit and its suspensions stay under the
    // same company and number.
    return payroll::gravar(*this, {{ProcessoWrite, ObjProc}, {SuspensoesWrite, ObjProc, ListaSusp}});
}
