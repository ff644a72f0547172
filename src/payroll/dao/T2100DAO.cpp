/*
 * Loads and stores what the worker registration edits: an employee row with its two complements
 * and internship row, and a dependant row. The constants describe each write as data, namely the
 * kind of step, the target table, the key pairs, the columns and their NULL rules, and
 * payroll::gravar carries them out. ObterFunc returns a record whose keys and child records
 * GravarFunc later relies on. Each child table has an insert step and an update step, and the
 * insert must come first.
 */
#include "T2100DAO.h"

#include "foundation/LoginContext.h"
#include "payroll/dao/RecordReader.h"
#include "payroll/dao/RecordWriter.h"
#include "payroll/dao/WorkerDAOs.h"
#include "platform/Messages.h"

using payroll::StepKind;
using payroll::WriteRule;
using payroll::WriteStep;

namespace {

// Given only to the insert steps, so a child row that cannot be created has its own message, while
// the update steps name none.
const QString MsgNaoFoiPossivelInserir = QStringLiteral("Não foi possível inserir o registro");

// Short names for the two rules used most below. A column listed without a rule has no NULL
// conversion requested here, so a new date or code column needs its rule stated.
constexpr WriteRule SemData = WriteRule::NullIfNoDate;
constexpr WriteRule Codigo = WriteRule::NullIfBelowOne;

// Both halves of each key pair are the same because the employee record is the source and the
// target. CUSTO_FUNC is tested for emptiness, not for a value below one as the codes above it are.
const WriteStep FuncionarioWrite{
    StepKind::Update,
    &TTabFpFunc::staticMeta(),
    {{"EMPRE_FUNC", "EMPRE_FUNC"}, {"CODIG_FUNC", "CODIG_FUNC"}},
    {{"DTADM_FUNC", SemData}, {"DTFGT_FUNC", SemData}, {"DTPIS_FUNC", SemData}, {"DTNAS_FUNC", SemData},
     {"DTCTP_FUNC", SemData}, {"DTNRG_FUNC", SemData},
     {"CARGO_FUNC", Codigo},  {"LOCAL_FUNC", Codigo},  {"SINDI_FUNC", Codigo},  {"HORAR_FUNC", Codigo},
     {"LCNAS_FUNC", Codigo},  {"MUNIC_FUNC", Codigo},
     {"CUSTO_FUNC", WriteRule::NullIfEmpty},
     {"SALAR_FUNC"},
     {"NOMEF_FUNC"}, {"NOCPF_FUNC"}, {"NOPIS_FUNC"}, {"SEXOF_FUNC"}, {"RACAF_FUNC"}, {"CIVIL_FUNC"},
     {"GRAUI_FUNC"}, {"NUMCP_FUNC"}, {"SERCP_FUNC"}, {"ESTCP_FUNC"}, {"NORGF_FUNC"}, {"TPEND_FUNC"},
     {"ENDER_FUNC"}, {"NUMER_FUNC"}, {"COMPL_FUNC"}, {"BAIRR_FUNC"}, {"NOCEP_FUNC"}, {"NODDD_FUNC"},
     {"NOTEL_FUNC"}, {"PRAIS_FUNC"}, {"ALVAR_FUNC"}, {"DEFIC_FUNC"}, {"TRAIS_FUNC"}},
};

// In a key pair the first name is the column of the target table and the second the field of the
// employee record. The column list is empty because this step only makes sure the keyed row
// exists; Complemento2Write fills it.
const WriteStep Complemento2Insert{
    StepKind::InsertIfMissing,
    &TTabFpFun2::staticMeta(),
    {{"EMPRE_FUN2", "EMPRE_FUNC"}, {"CODIG_FUN2", "CODIG_FUNC"}},
    {},
    MsgNaoFoiPossivelInserir,
};

// The keys still come from the employee, but the values come from the TABFPFUN2 record passed
// beside it in GravarFunc, so the child's own key fields play no part.
const WriteStep Complemento2Write{
    StepKind::Update,
    &TTabFpFun2::staticMeta(),
    {{"EMPRE_FUN2", "EMPRE_FUNC"}, {"CODIG_FUN2", "CODIG_FUNC"}},
    {{"DTFCO_FUN2", SemData}, {"DTCNH_FUN2", SemData},
     {"ORGRG_FUN2"}, {"NOCNH_FUN2"}, {"CTCNH_FUN2"}, {"EMAIL_FUN2"}},
};

const WriteStep Complemento3Insert{
    StepKind::InsertIfMissing,
    &TTabFpFun3::staticMeta(),
    {{"EMPRE_FUN3", "EMPRE_FUNC"}, {"CODIG_FUN3", "CODIG_FUNC"}},
    {},
    MsgNaoFoiPossivelInserir,
};

// Codes below 1 are stored as NULL: a PNASC_FUN3 of 0 becomes NULL, while 105 is stored as 105.
// The columns after PRESI_FUN3 carry no such rule, so a 0 there is not turned into NULL by this
// list.
const WriteStep Complemento3Write{
    StepKind::Update,
    &TTabFpFun3::staticMeta(),
    {{"EMPRE_FUN3", "EMPRE_FUNC"}, {"CODIG_FUN3", "CODIG_FUNC"}},
    {{"NOMEA_FUN3", SemData}, {"POSSE_FUN3", SemData}, {"EXERC_FUN3", SemData}, {"INICS_FUN3", SemData},
     {"DTRIC_FUN3", SemData}, {"DTRNE_FUN3", SemData}, {"EMCLA_FUN3", SemData}, {"VACLA_FUN3", SemData},
     {"EMCNH_FUN3", SemData}, {"PRCNH_FUN3", SemData}, {"DTCHE_FUN3", SemData}, {"DTNAT_FUN3", SemData},
     {"SUBST_FUN3", Codigo}, {"PNASC_FUN3", Codigo}, {"PNACI_FUN3", Codigo}, {"PRESI_FUN3", Codigo},
     {"CONTR_FUN3"}, {"CATEG_FUN3"}, {"TPADM_FUN3"}, {"INADM_FUN3"}, {"REGIM_FUN3"}, {"PREVI_FUN3"},
     {"JORNA_FUN3"}, {"JORNS_FUN3"}, {"URBAN_FUN3"}, {"DTBAS_FUN3"}, {"ESTAT_FUN3"}, {"PROVI_FUN3"},
     {"TEMPO_FUN3"}, {"APOSE_FUN3"}, {"TPFN1_FUN3"}, {"TPFN2_FUN3"}, {"QTDFI_FUN3"}, {"CESTR_FUN3"},
     {"S2190_FUN3"}, {"PARCI_FUN3"}, {"SEGRE_FUN3"}, {"ITEMP_FUN3"},
     {"HRSEM_FUN3"},
     {"ALVAR_FUN3"}, {"CNPJS_FUN3"}, {"MATRS_FUN3"}, {"NMPAI_FUN3"}, {"NMMAE_FUN3"}, {"NORIC_FUN3"},
     {"ORRIC_FUN3"}, {"NORNE_FUN3"}, {"ORRNE_FUN3"}, {"CLASS_FUN3"}, {"ORCLA_FUN3"}, {"ORCNH_FUN3"},
     {"UFCNH_FUN3"}, {"POSTA_FUN3"}, {"NODDD_FUN3"}, {"NOTEL_FUN3"}, {"EMAIL_FUN3"}, {"DFISI_FUN3"},
     {"DVISU_FUN3"}, {"DAUDI_FUN3"}, {"DMENT_FUN3"}, {"DINTE_FUN3"}, {"DREAB_FUN3"}, {"CBRAS_FUN3"},
     {"ASSEC_FUN3"}, {"PESTA_FUN3"}, {"NMSOC_FUN3"}, {"COTAD_FUN3"}, {"PTEMP_FUN3"}, {"CTEMP_FUN3"},
     {"FTEMP_FUN3"}, {"IAPRE_FUN3"}},
};

// The internship table calls its worker key FUNCI_ESTG, hence the pairing with CODIG_FUNC.
const WriteStep EstagioInsert{
    StepKind::InsertIfMissing,
    &TTabFpEstg::staticMeta(),
    {{"EMPRE_ESTG", "EMPRE_FUNC"}, {"FUNCI_ESTG", "CODIG_FUNC"}},
    {},
    MsgNaoFoiPossivelInserir,
};

const WriteStep EstagioWrite{
    StepKind::Update,
    &TTabFpEstg::staticMeta(),
    {{"EMPRE_ESTG", "EMPRE_FUNC"}, {"FUNCI_ESTG", "CODIG_FUNC"}},
    {{"PREVT_ESTG", SemData},
     {"IEMUN_ESTG", Codigo}, {"AIMUN_ESTG", Codigo},
     {"NIVEL_ESTG"}, {"VLBOL_ESTG"},
     {"NATUR_ESTG"}, {"AREAA_ESTG"}, {"NAPOL_ESTG"}, {"IECGC_ESTG"}, {"IERAZ_ESTG"}, {"IETPE_ESTG"},
     {"IEEND_ESTG"}, {"IENUM_ESTG"}, {"IEBAI_ESTG"}, {"IECEP_ESTG"}, {"AICGC_ESTG"}, {"AIRAZ_ESTG"},
     {"AITPE_ESTG"}, {"AIEND_ESTG"}, {"AINUM_ESTG"}, {"AIBAI_ESTG"}, {"AICEP_ESTG"}, {"SECPF_ESTG"},
     {"SENOM_ESTG"}},
};

// ITEMD_DEPE tells apart the dependants of one worker; without it in the key the update would
// reach all of them.
const WriteStep DependenteWrite{
    StepKind::Update,
    &TTabFpDepe::staticMeta(),
    {{"EMPRE_DEPE", "EMPRE_DEPE"}, {"FUNCI_DEPE", "FUNCI_DEPE"}, {"ITEMD_DEPE", "ITEMD_DEPE"}},
    {{"DTNAS_DEPE", SemData}, {"NOCPF_DEPE"}, {"TIPOD_DEPE"}, {"TESOC_DEPE"}},
};

}  // namespace

std::unique_ptr<TTabFpFunc> T2100DAO::ObterFunc(int cCodigo) const
{
    // ComplementosEEstagio asks for the child records that GravarFunc refuses to work without.
    auto funcionario =
        payroll::lerFuncionario(*this, IntEmpresaAtual, cCodigo, payroll::PartesFuncionario::ComplementosEEstagio);
    // Set after the read, since an employee that was not found leaves no key in the record, and
    // every step of GravarFunc takes its keys from these two fields.
    funcionario->EMPRE_FUNC = IntEmpresaAtual;
    funcionario->CODIG_FUNC = cCodigo;
    return funcionario;
}

std::unique_ptr<TTabFpDepe> T2100DAO::ObterDepe(int nEmpresa, int nFunci, int nCodigo) const
{
    return payroll::readRecord<TTabFpDepe>(
        *this, {{"EMPRE_DEPE", nEmpresa}, {"FUNCI_DEPE", nFunci}, {"ITEMD_DEPE", nCodigo}},
        payroll::FillOptions().only(payroll::colunasDependente()));
}

bool T2100DAO::GravarFunc(const TTabFpFunc& Obj) const
{
    // Checked before any step runs, because the update steps below take their values from these
    // three records. A record not built by ObterFunc must have all three set, or nothing is
    // written and the user gets a warning.
    if (!Obj.TABFPFUN2 || !Obj.TABFPFUN3 || !Obj.TABFPESTG) {
        plat::messages().warning(payroll::msgNaoFoiPossivelAlterar());
        return false;
    }
    // The order matters: the employee comes first, then each child's insert before its update, so
    // the update finds a row. The raw pointers are only lent for the call; Obj keeps ownership.
    return payroll::gravar(*this, {{FuncionarioWrite, Obj},
                                   {Complemento2Insert, Obj},
                                   {Complemento2Write, Obj, Obj.TABFPFUN2.get()},
                                   {Complemento3Insert, Obj},
                                   {Complemento3Write, Obj, Obj.TABFPFUN3.get()},
                                   {EstagioInsert, Obj},
                                   {EstagioWrite, Obj, Obj.TABFPESTG.get()}});
}

bool T2100DAO::GravarDepe(const TTabFpDepe& Obj) const
{
    return payroll::gravar(*this, {{DependenteWrite, Obj}});
}
