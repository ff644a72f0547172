/*
 * Reads work-accident reports with their detail lists, leaves with their certificates, vacations
 * and notices, and saves the leaves and notices. Every lookup uses company, worker and one date as
 * its key. Readers pass that key, in places with a column list, to the shared payroll helpers; the
 * Gravar methods pair the constant write steps with the caller's objects and pass them to
 * payroll::gravar. The column lists and the write steps have to be kept in line with each other by
 * hand.
 */
#include "OccurrenceDAOs.h"

#include "payroll/dao/RecordReader.h"
#include "payroll/dao/RecordWriter.h"

using payroll::StepKind;
using payroll::WriteRule;
using payroll::WriteStep;

namespace {

// The columns each reader reads, and no other (each writer writes within them).
const QStringList ColunasAfastamento{"EMPRE_AFAS", "FUNCI_AFAS", "DTINI_AFAS", "TPINI_AFAS", "DTFIN_AFAS",
                                     "TPFIN_AFAS", "OBSER_AFAS", "ESTAB_AFAS", "ANTER_AFAS", "MOTIV_AFAS",
                                     "TRANS_AFAS", "RETIF_AFAS", "TPPRC_AFAS", "PROCE_AFAS"};
// Three key columns, then the same seven that AtestadosWrite stores. A column added to the step
// but not here would be written from a field that ObterAtaf never loaded.
const QStringList ColunasAtestado{"EMPRE_ATAF", "FUNCI_ATAF", "DTINI_ATAF", "SEQUE_ATAF", "CDCID_ATAF",
                                  "NDIAS_ATAF", "MEDIC_ATAF", "ORGAO_ATAF", "NUORG_ATAF", "UFORG_ATAF"};
// The work-accident report's columns S-2210 sends (the report's own witness,
// party and date columns are not read).
const QStringList ColunasComunicacaoAcidente{
    "EMPRE_CAT1", "FUNCI_CAT1", "DATAC_CAT1", "TPREGISTRADOR", "TPINSC", "NRINSC", "DTACID", "TPACID", "HRACID",
    "HRSTRABANTESACID", "TPCAT", "INDCATOBITO", "DTOBITO", "INDCOMUNPOLICIA", "CODSITGERADORA", "INICIATCAT",
    "OBSERVACAO", "TPLOCAL", "DSCLOCAL", "DSCLOGRAD", "NRLOGRAD", "CODMUNIC", "PAIS", "CODPOSTAL", "CNPJLOCALACID",
    "CODCNES", "DTATENDIMENTO", "HRATENDIMENTO", "INDINTERNACAO", "DURTRAT", "INDAFAST", "DSCLESAO", "DSCCOMPLESAO",
    "DIAGPROVAVEL", "CODCID", "OBSERVACAOATE", "NMEMIT", "IDEOC", "NROC", "UFOC", "DTCATORIG", "NRCATORIG"};
const QStringList ColunasAviso{"EMPRE_AVIS", "FUNCI_AVIS", "DATAA_AVIS", "DATAD_AVIS", "TIPOA_AVIS",
                               "OBSER_AVIS", "DATAC_AVIS", "CANCE_AVIS", "OBSEC_AVIS"};

// The key columns are not among the written ones, so this step cannot move a leave to another
// start date. TPINI_AFAS and TPFIN_AFAS are read but not written, so a change to them in the
// object is not saved. The rules turn empty values into NULL: a MOTIV_AFAS of 0, for example, is
// stored as NULL.
const WriteStep AfastamentoWrite{
    StepKind::Update,
    &TTabFpAfas::staticMeta(),
    {{"EMPRE_AFAS", "EMPRE_AFAS"}, {"FUNCI_AFAS", "FUNCI_AFAS"}, {"DTINI_AFAS", "DTINI_AFAS"}},
    {{"ANTER_AFAS", WriteRule::NullIfBlank},
     {"MOTIV_AFAS", WriteRule::NullIfBelowOne},
     {"TRANS_AFAS", WriteRule::NullIfBelowOne},
     {"RETIF_AFAS", WriteRule::NullIfBelowOne},
     {"TPPRC_AFAS", WriteRule::NullIfBelowOne},
     {"DTFIN_AFAS", WriteRule::NullIfNoDate},
     {"ESTAB_AFAS", WriteRule::NullIfNoDate},
     {"OBSER_AFAS"},
     {"PROCE_AFAS"}},
};

// Each key pairs a certificate column with the leave column that supplies its value, which ties
// the rows to the leave being saved. As the step replaces the details, the caller passes the
// complete list, not just the changed certificates.
const WriteStep AtestadosWrite{
    StepKind::ReplaceDetails,
    &TTabFpAtaf::staticMeta(),
    {{"EMPRE_ATAF", "EMPRE_AFAS"}, {"FUNCI_ATAF", "FUNCI_AFAS"}, {"DTINI_ATAF", "DTINI_AFAS"}},
    {{"SEQUE_ATAF"},
     {"CDCID_ATAF"},
     {"NDIAS_ATAF"},
     {"MEDIC_ATAF"},
     {"ORGAO_ATAF"},
     {"NUORG_ATAF"},
     {"UFORG_ATAF", WriteRule::NullIfBlank}},
};

// Writes all the non-key columns of ColunasAviso, with no NULL rule named for any of them.
const WriteStep AvisoWrite{
    StepKind::Update,
    &TTabFpAvis::staticMeta(),
    {{"EMPRE_AVIS", "EMPRE_AVIS"}, {"FUNCI_AVIS", "FUNCI_AVIS"}, {"DATAA_AVIS", "DATAA_AVIS"}},
    {{"DATAD_AVIS"}, {"TIPOA_AVIS"}, {"OBSER_AVIS"}, {"DATAC_AVIS"}, {"CANCE_AVIS"}, {"OBSEC_AVIS"}},
};

}  // namespace

std::unique_ptr<TTabFpCat1> T2210DAO::Obter(int nEmpresa, int nFuncionario, TDateTime dtDataC) const
{
    auto cat = payroll::readRecord<TTabFpCat1>(
        *this, {{"EMPRE_CAT1", nEmpresa}, {"FUNCI_CAT1", nFuncionario}, {"DATAC_CAT1", dtDataC}},
        payroll::FillOptions().only(ColunasComunicacaoAcidente));
    // The key is set from the arguments, so the returned object carries the requested company,
    // worker and date whatever the read filled in.
    cat->EMPRE_CAT1 = nEmpresa;
    cat->FUNCI_CAT1 = nFuncionario;
    cat->DATAC_CAT1 = dtDataC;
    return cat;
}

const TObjectList<TTabFpCat2>& T2210DAO::ObterListaCat2(int nEmpresa, int nFunci, TDateTime dtDatac)
{
    // The result list is held outside the call and returned by reference, so a caller that needs
    // the rows after another call to this method must copy them.
    return payroll::readList(*this, FResultadoObterListaCat2,
                             {{"EMPRE_CAT2", nEmpresa}, {"FUNCI_CAT2", nFunci}, {"DATAC_CAT2", dtDatac}});
}

const TObjectList<TTabFpCat3>& T2210DAO::ObterListaCat3(int nEmpresa, int nFunci, TDateTime dtDatac)
{
    // Uses a list of its own, so reading these rows leaves the Cat2 result untouched.
    return payroll::readList(*this, FResultadoObterListaCat3,
                             {{"EMPRE_CAT3", nEmpresa}, {"FUNCI_CAT3", nFunci}, {"DATAC_CAT3", dtDatac}});
}

// The arguments run date, worker, company, the reverse of T2210DAO::Obter. Worker and company are
// both int, so swapping them compiles and looks up the wrong key.
std::unique_ptr<TTabFpAfas> T2230DAO::ObterAfas(TDateTime cDataInicio, int cFuncionario, int cEmpresa) const
{
    return payroll::readRecord<TTabFpAfas>(
        *this, {{"EMPRE_AFAS", cEmpresa}, {"FUNCI_AFAS", cFuncionario}, {"DTINI_AFAS", cDataInicio}},
        payroll::FillOptions().only(ColunasAfastamento));
}

const TObjectList<TTabFpAtaf>& T2230DAO::ObterAtaf(TDateTime cDataInicio, int cFuncionario, int cEmpresa)
{
    return payroll::readList(*this, FResultadoObterAtaf,
                             {{"EMPRE_ATAF", cEmpresa}, {"FUNCI_ATAF", cFuncionario}, {"DTINI_ATAF", cDataInicio}},
                             payroll::FillOptions().only(ColunasAtestado));
}

std::unique_ptr<TTabFpFeri> T2230DAO::ObterFerias(TDateTime cDataInicio, int cFuncionario, int cEmpresa) const
{
    // GOZO1_FERI must equal the given date; a vacation that merely includes that day is not
    // matched.
    return payroll::findRecord<TTabFpFeri>(
        *this, {{"EMPRE_FERI", cEmpresa}, {"FUNCI_FERI", cFuncionario}, {"GOZO1_FERI", cDataInicio}});
}

bool T2230DAO::Gravar(const TTabFpAfas& ObjAfas, const TObjectList<TTabFpAtaf>& ListaAtaf) const
{
    // Both steps go in one call, the leave first. ObjAfas is passed to the second step too because
    // the certificates take their key from it.
    return payroll::gravar(*this, {{AfastamentoWrite, ObjAfas}, {AtestadosWrite, ObjAfas, ListaAtaf}});
}

std::unique_ptr<TTabFpAvis> T2250DAO::Obter(int nEmpresa, int cCodigo, TDateTime cData) const
{
    return payroll::readRecord<TTabFpAvis>(
        *this, {{"EMPRE_AVIS", nEmpresa}, {"FUNCI_AVIS", cCodigo}, {"DATAA_AVIS", cData}},
        payroll::FillOptions().only(ColunasAviso));
}

bool T2250DAO::Gravar(const TTabFpAvis& Obj) const
{
    // The row is located by the key inside Obj, so DATAA_AVIS must still hold the stored date.
    return payroll::gravar(*this, {{AvisoWrite, Obj}});
}
