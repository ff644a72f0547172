#include "T1000DAO.h"

#include "foundation/LoginContext.h"
#include "payroll/dao/CompanyFilter.h"
#include "payroll/dao/DaoSupport.h"
#include "payroll/records/RecordIO.h"
#include "platform/SecretBox.h"
#include "platform/db/Query.h"

using payroll::ColumnWrite;
using payroll::WriteRule;

namespace {

// Suffix of the fiscal table's fields in the reader (its names repeat the company's).
const QString FiscalSuffix = QStringLiteral("_FI");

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

QString selectList(const payroll::RecordMeta& meta, const QString& alias, const QString& suffix)
{
    QStringList parts;
    for (const payroll::ColumnInfo& c : meta.columns) {
        if (c.kind == payroll::ColumnKind::Stream)
            continue;
        QString part = alias + QLatin1Char('.') + payroll::quoted(c.columnName());
        if (!suffix.isEmpty())
            part += QStringLiteral(" As ") + payroll::quoted(c.columnName() + suffix);
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

std::unique_ptr<TTabGrEmpr> T1000DAO::Obter(int cCodigo) const
{
    // Every column of the three records is read, so that a save after a load
    // changes nothing it does not mean to change.
    const QString sql =
        QStringLiteral("Select ") + selectList(TTabGrEmpr::staticMeta(), QStringLiteral("A"), QString()) +
        QStringLiteral(", ") + selectList(TTabGrEmp2::staticMeta(), QStringLiteral("B"), QString()) +
        QStringLiteral(", ") + selectList(TTabFiEmpr::staticMeta(), QStringLiteral("C"), FiscalSuffix) +
        QStringLiteral(" From TABGREMPR A"
                       " Left Join TABGREMP2 B On A.CODIG_EMPR = B.CODIG_EMP2"
                       " Left Join TABFIEMPR C On A.CODIG_EMPR = C.CODIG_EMPR And C.COMPE_EMPR = :Compe_Empr"
                       " Where A.CODIG_EMPR = :Codig_Empr And A.CODIG_EMPR") +
        payroll::companyFilterClause();
    auto query = CriarQuery(sql);
    query->param(QStringLiteral("Codig_Empr")).setInteger(cCodigo);
    query->param(QStringLiteral("Compe_Empr")).setString(StrCompe);
    query->open();

    auto empresa = std::make_unique<TTabGrEmpr>();
    auto complemento = std::make_unique<TTabGrEmp2>();
    auto fiscal = std::make_unique<TTabFiEmpr>();
    if (query->isEmpty()) {
        for (const QString& name : NullableComplementIntegers)
            complemento->setValue(name, -1);
    } else {
        payroll::fillRecord(*empresa, *query);
        payroll::fillRecord(*complemento, *query, payroll::FillOptions().nullAsMinusOne(NullableComplementIntegers));
        payroll::fillRecord(*fiscal, *query, payroll::FillOptions().suffix(FiscalSuffix));
        complemento->PASCT_EMP2 =
            plat::SecretBox::revealSetting(complemento->PASCT_EMP2, QString::fromUtf8(NomeSenhaCertificadoEmpresa));
    }
    empresa->TABGREMP2 = std::move(complemento);
    empresa->TABFIEMPR = std::move(fiscal);
    return empresa;
}

bool T1000DAO::Gravar(const TTabGrEmpr& Obj) const
{
    bool ok = true;

    {
        auto query = CriarQuery(payroll::sqlUpdate(TTabGrEmpr::staticMeta(), CompanyWrites, {"CODIG_EMPR"}));
        ok &= payroll::executarEConfirmar(*this, [&] {
            payroll::bindColumns(*query, Obj, CompanyWrites);
            payroll::bindColumns(*query, Obj, {{"CODIG_EMPR"}});
            query->exec();
        });
    }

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
        ok = false;
    }
    return ok;
}
