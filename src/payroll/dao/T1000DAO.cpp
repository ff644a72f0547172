/*
 * Loads an employer as a company record that owns a complement and a fiscal record, and saves
 * those three parts back to their tables. Loading is one joined select limited by the login's
 * company filter and competence, from which each record is filled through its own column list.
 * Saving runs one statement per table, each confirmed by itself, and joins the outcomes into one
 * answer. The column lists tie both ways together: a column added to a write list must also be in
 * the matching read list, or a save after a load would overwrite it with a value that was never
 * read.
 */
#include "T1000DAO.h"

#include "foundation/LoginContext.h"
#include "payroll/dao/DaoSupport.h"
#include "payroll/records/RecordIO.h"
#include "platform/SecretBox.h"
#include "platform/db/Query.h"

#include <stdexcept>

using payroll::ColumnWrite;
using payroll::WriteRule;

namespace {

// Suffix of the fiscal table's fields in the reader (its names repeat the company's).
const QString FiscalSuffix = QStringLiteral("_FI");

// The columns read: those the event builders, the certificate lookup and the
// employer screen use. No other column is read, so that a value no reader uses
// (an old column holding text where the record keeps a number) cannot keep the
// employer from being read.
const QStringList CompanyColumns{
    QStringLiteral("INIAT_EMPR"), QStringLiteral("FIMAT_EMPR"), QStringLiteral("NMTIT_EMPR"),
    QStringLiteral("NOCPF_EMPR"), QStringLiteral("NODDD_EMPR"), QStringLiteral("NOTEL_EMPR"),
    QStringLiteral("EMAIL_EMPR"), QStringLiteral("NONAT_EMPR"), QStringLiteral("CODIG_EMPR"),
    QStringLiteral("RAZAO_EMPR"), QStringLiteral("NOCGC_EMPR"), QStringLiteral("PEFPA_EMPR"),
    QStringLiteral("PETER_EMPR"), QStringLiteral("CDFPA_EMPR"), QStringLiteral("CDTER_EMPR"),
    QStringLiteral("CDATI_EMPR"), QStringLiteral("ESTAB_EMPR")};

// The key CODIG_EMP2 is not among them, so a loaded complement does not carry it from the row;
// Gravar takes that key from the company record.
const QStringList ComplementColumns{
    QStringLiteral("NTEL2_EMP2"), QStringLiteral("NDDD2_EMP2"), QStringLiteral("NOMCT_EMP2"),
    QStringLiteral("CPFCT_EMP2"), QStringLiteral("FIXCT_EMP2"), QStringLiteral("EMACT_EMP2"),
    QStringLiteral("CELCT_EMP2"), QStringLiteral("SIAFI_EMP2"), QStringLiteral("CONST_EMP2"),
    QStringLiteral("COOPE_EMP2"), QStringLiteral("REGIS_EMP2"), QStringLiteral("DARFP_EMP2"),
    QStringLiteral("CLTRI_EMP2"), QStringLiteral("VSUEF_EMP2"), QStringLiteral("SITPF_EMP2"),
    QStringLiteral("ISORG_EMP2"), QStringLiteral("ISCER_EMP2"), QStringLiteral("ISEMI_EMP2"),
    QStringLiteral("ISVCT_EMP2"), QStringLiteral("ISPRO_EMP2"), QStringLiteral("ISDPR_EMP2"),
    QStringLiteral("ISDDU_EMP2"), QStringLiteral("ISNDU_EMP2"), QStringLiteral("NOMEF_EMP2"),
    QStringLiteral("MUNEF_EMP2"), QStringLiteral("SITPJ_EMP2"), QStringLiteral("CNPEF_EMP2"),
    QStringLiteral("RPPEF_EMP2"), QStringLiteral("PSUEF_EMP2"), QStringLiteral("MODCT_EMP2"),
    QStringLiteral("PFXCT_EMP2"), QStringLiteral("CERTI_EMP2"), QStringLiteral("PASCT_EMP2"),
    QStringLiteral("REGPT_EMP2"), QStringLiteral("CONAP_EMP2"), QStringLiteral("INTAP_EMP2"),
    QStringLiteral("PROAP_EMP2"), QStringLiteral("PATRO_EMP2"), QStringLiteral("CONDF_EMP2"),
    QStringLiteral("PRODF_EMP2"), QStringLiteral("ENTED_EMP2"), QStringLiteral("CAEPF_EMP2"),
    QStringLiteral("TPCAE_EMP2"), QStringLiteral("EDUCA_EMP2"), QStringLiteral("ESOCI_EMP2"),
    QStringLiteral("RGETT_EMP2")};

// Only PCFAP_EMPR and PESAT_EMPR are written back. The keys CODIG_EMPR and COMPE_EMPR are not
// read; Gravar supplies them from the company record and the login competence.
const QStringList FiscalColumns{
    QStringLiteral("PCFAP_EMPR"), QStringLiteral("PESAT_EMPR"), QStringLiteral("SIMPF_EMPR"),
    QStringLiteral("SIMPE_EMPR"), QStringLiteral("APICM_EMPR"), QStringLiteral("APIPI_EMPR"),
    QStringLiteral("APISS_EMPR"), QStringLiteral("APIRP_EMPR")};

// Complement integers whose NULL reads as -1.
const QStringList NullableComplementIntegers{
    QStringLiteral("CONST_EMP2"), QStringLiteral("COOPE_EMP2"), QStringLiteral("REGIS_EMP2"),
    QStringLiteral("ISNDU_EMP2"), QStringLiteral("REGPT_EMP2"), QStringLiteral("CONAP_EMP2"),
    QStringLiteral("CONDF_EMP2")};

// The company's columns the employer screen edits.
const QList<ColumnWrite> CompanyWrites{
    {"RAZAO_EMPR"},
    {"NOCPF_EMPR", WriteRule::DigitsOrNull},
    {"NOCGC_EMPR", WriteRule::DigitsOrNull},
    {"NONAT_EMPR", WriteRule::DigitsOrNull},
    {"CDATI_EMPR", WriteRule::DigitsOrNull},
};

// The complement's columns the employer DAO writes. ESOCI, EDUCA, NDDD2, NTEL2
// and the columns it does not read stay as they are.
const QList<ColumnWrite> ComplementWrites{
    {"SIAFI_EMP2", WriteRule::NullIfEmpty},
    {"RGETT_EMP2", WriteRule::NullIfEmpty},
    {"NOMCT_EMP2", WriteRule::NullIfEmpty},
    {"EMACT_EMP2", WriteRule::NullIfEmpty},
    {"CPFCT_EMP2", WriteRule::NullIfEmpty},
    {"FIXCT_EMP2", WriteRule::NullIfEmpty},
    {"CELCT_EMP2", WriteRule::NullIfEmpty},
    {"ISORG_EMP2", WriteRule::NullIfEmpty},
    {"ISCER_EMP2", WriteRule::NullIfEmpty},
    {"ISPRO_EMP2", WriteRule::NullIfEmpty},
    {"NOMEF_EMP2", WriteRule::NullIfEmpty},
    {"INTAP_EMP2", WriteRule::NullIfEmpty},
    {"PFXCT_EMP2", WriteRule::NullIfBlank},
    {"CERTI_EMP2", WriteRule::NullIfBlank},
    {"PASCT_EMP2", WriteRule::Protected},
    {"CNPEF_EMP2", WriteRule::DigitsOrNull},
    {"CONST_EMP2", WriteRule::NullIfNegative},
    {"COOPE_EMP2", WriteRule::NullIfNegative},
    {"REGIS_EMP2", WriteRule::NullIfNegative},
    {"CLTRI_EMP2", WriteRule::NullIfNegative},
    {"SITPJ_EMP2", WriteRule::NullIfNegative},
    {"SITPF_EMP2", WriteRule::NullIfNegative},
    {"ISNDU_EMP2", WriteRule::NullIfNegative},
    {"PSUEF_EMP2", WriteRule::NullIfNegative},
    {"REGPT_EMP2", WriteRule::NullIfNegative},
    {"CONAP_EMP2", WriteRule::NullIfNegative},
    {"PATRO_EMP2", WriteRule::NullIfNegative},
    {"CONDF_EMP2", WriteRule::NullIfNegative},
    {"MUNEF_EMP2", WriteRule::NullIfBelowOne},
    {"ISEMI_EMP2"},  // dates: NULL when -1
    {"ISVCT_EMP2"},
    {"ISDPR_EMP2"},
    {"ISDDU_EMP2"},
    {"DARFP_EMP2"},
    {"MODCT_EMP2"},
    {"TPCAE_EMP2"},
    {"VSUEF_EMP2"},
    {"RPPEF_EMP2"},
    {"PROAP_EMP2"},
    {"ENTED_EMP2"},
    {"PRODF_EMP2"},
    {"CAEPF_EMP2"},
};

// The fiscal columns the employer DAO writes.
const QList<ColumnWrite> FiscalWrites{{"PCFAP_EMPR"}, {"PESAT_EMPR"}};

}  // namespace

// The answer is never null, and neither are its two inner records. A company that does not exist,
// or that the login's filter leaves out, gives empty records, and cCodigo is not copied into them;
// a caller can tell by the company code. The competence is tested in the join and not in the
// Where, so a company without a fiscal row for it is still found.
std::unique_ptr<TTabGrEmpr> T1000DAO::Obter(int cCodigo) const
{
    // A save after a load writes only columns read here (Gravar's lists are within them).
    const QString sql =
        QStringLiteral("Select ") + payroll::sqlColumnList(TTabGrEmpr::staticMeta(), CompanyColumns, QStringLiteral("A")) +
        QStringLiteral(", ") + payroll::sqlColumnList(TTabGrEmp2::staticMeta(), ComplementColumns, QStringLiteral("B")) +
        QStringLiteral(", ") + payroll::sqlColumnList(TTabFiEmpr::staticMeta(), FiscalColumns, QStringLiteral("C"), FiscalSuffix) +
        QStringLiteral(" From TABGREMPR A"
                       " Left Join TABGREMP2 B On A.CODIG_EMPR = B.CODIG_EMP2"
                       " Left Join TABFIEMPR C On A.CODIG_EMPR = C.CODIG_EMPR And C.COMPE_EMPR = :Compe_Empr"
                       " Where A.CODIG_EMPR = :Codig_Empr And ") +
        StrFiltroEmpresas.sql(QStringLiteral("A.CODIG_EMPR"));
    auto query = CriarQuery(sql);
    query->setKeepPrepared(true);  // read again by each lot of an export
    query->param(QStringLiteral("Codig_Empr")).setInteger(cCodigo);
    query->param(QStringLiteral("Compe_Empr")).setString(StrCompe);
    query->open();

    auto empresa = std::make_unique<TTabGrEmpr>();
    auto complemento = std::make_unique<TTabGrEmp2>();
    auto fiscal = std::make_unique<TTabFiEmpr>();
    // No row matched: the listed integers get the same -1 that a NULL would have given, so callers
    // meet one form of "not informed".
    if (query->isEmpty()) {
        for (const QString& name : NullableComplementIntegers)
            complemento->setValue(name, -1);
    } else {
        payroll::fillRecord(*empresa, *query, payroll::FillOptions().only(CompanyColumns));
        // A NULL in the listed integers is read as -1, and each of them has the NullIfNegative
        // rule in ComplementWrites, so an untouched NULL goes back as NULL instead of becoming 0.
        payroll::fillRecord(*complemento, *query,
                            payroll::FillOptions().only(ComplementColumns).nullAsMinusOne(NullableComplementIntegers));
        // The suffix must be the one given to the select above: PCFAP_EMPR is looked up as
        // PCFAP_EMPR_FI.
        payroll::fillRecord(*fiscal, *query, payroll::FillOptions().only(FiscalColumns).suffix(FiscalSuffix));
        // The record handed out holds the revealed certificate password, not the stored form. The
        // counterpart on saving is the Protected rule of this column in ComplementWrites; changing
        // one side alone would break reading back what was saved.
        complemento->PASCT_EMP2 =
            plat::SecretBox::revealSetting(complemento->PASCT_EMP2, QString::fromUtf8(NomeSenhaCertificadoEmpresa));
    }
    // From here the company record owns both parts, so a record obtained here and saved unchanged
    // in structure never meets the null branches of Gravar.
    empresa->TABGREMP2 = std::move(complemento);
    empresa->TABFIEMPR = std::move(fiscal);
    return empresa;
}

// Company, complement and fiscal data are confirmed one after another, not as one unit. A failure
// in one does not stop the next, because &= still evaluates its right side; false therefore means
// that at least one part was not stored, while others may have been.
bool T1000DAO::Gravar(const TTabGrEmpr& Obj) const
{
    bool ok = true;

    {
        auto query = CriarQuery(payroll::sqlUpdate(TTabGrEmpr::staticMeta(), CompanyWrites, {"CODIG_EMPR"}));
        ok &= payroll::executarEConfirmar(*this, [&] {
            payroll::bindColumns(*query, Obj, CompanyWrites);
            // The key is bound apart because CompanyWrites holds only the columns to set.
            payroll::bindColumns(*query, Obj, {{"CODIG_EMPR"}});
            query->exec();
        });
    }

    // A company may have no complement row yet, as the left join in Obter allows, so this part
    // inserts when it finds none. Its key comes from Obj, which also keeps a complement built
    // elsewhere from landing under another company.
    if (Obj.TABGREMP2) {
        QList<ColumnWrite> columns{{"CODIG_EMP2"}};
        columns += ComplementWrites;
        auto query = CriarQuery(payroll::sqlUpdateOrInsert(TTabGrEmp2::staticMeta(), columns, {"CODIG_EMP2"}));
        ok &= payroll::executarEConfirmar(*this, [&] {
            payroll::bindColumns(*query, *Obj.TABGREMP2, ComplementWrites);
            payroll::bindColumn(*query, QStringLiteral("CODIG_EMP2"), Obj, {"CODIG_EMPR"});
            query->exec();
        });
    } else {
        ok = false;  // nothing to write the complement from
    }

    // Unlike the complement, this is a plain update: saving does not create a fiscal row for a
    // competence that has none.
    if (Obj.TABFIEMPR) {
        auto query = CriarQuery(payroll::sqlUpdate(TTabFiEmpr::staticMeta(), FiscalWrites, {"CODIG_EMPR", "COMPE_EMPR"}));
        ok &= payroll::executarEConfirmar(*this, [&] {
            payroll::bindColumns(*query, *Obj.TABFIEMPR, FiscalWrites);
            payroll::bindColumn(*query, QStringLiteral("CODIG_EMPR"), Obj, {"CODIG_EMPR"});
            // Always the login competence, whatever the record holds.
            query->param(QStringLiteral("COMPE_EMPR")).setString(StrCompe);
            query->exec();
        });
    } else {
        // A missing fiscal record counts as a failure in the answer, but what was confirmed above
        // stays stored.
        ok = false;
    }
    return ok;
}
