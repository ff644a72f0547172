/*
 * Describes five company-related tables as column lists and gives each a record class derived from
 * TRecord. A list pairs every column name with its value kind and takes a macro X, so one list can
 * serve several expansions. Each class hands its own name to PAYROLL_RECORD_MEMBERS, and its list
 * carries that same name after the PAYROLL_COLUMNS_ prefix, so the two must be renamed together.
 * TTabGrEmp2 and TTabFiEmpr come before TTabGrEmpr because that class holds one of each.
 */
#pragma once
// Records of the company tables: companies, their eSocial complement and fiscal
// data, municipalities and the saved rules of the pay-item batch change. (The
// street types' row is the address-type screen's TTabGrLogr, in the foundation.)
#include "payroll/records/RecordBase.h"

// TTabGrEmp2: table TABGREMP2. Key CODIG_EMP2.
#define PAYROLL_COLUMNS_TTabGrEmp2(X) \
    X(CODIG_EMP2, Integer) \
    X(DTNAS_EMP2, Date) \
    X(CDATI_EMP2, Text) \
    X(CDCRP_EMP2, Integer) \
    X(PISFO_EMP2, Text) \
    X(REIRP_EMP2, Text) \
    X(RECSL_EMP2, Text) \
    X(RECOF_EMP2, Text) \
    X(REIPI_EMP2, Text) \
    X(REPIS_EMP2, Text) \
    X(REPAT_EMP2, Text) \
    X(RGANS_EMP2, Text) \
    X(NCNES_EMP2, Text) \
    X(NDDD2_EMP2, Text) \
    X(NTEL2_EMP2, Text) \
    X(DARFP_EMP2, Integer) \
    X(DESTI_EMP2, Integer) \
    X(DESRC_EMP2, Integer) \
    X(DESIN_EMP2, Integer) \
    X(PRAIS_EMP2, Integer) \
    X(CERTI_EMP2, Text) \
    X(CONST_EMP2, Integer) \
    X(COOPE_EMP2, Integer) \
    X(CLTRI_EMP2, Integer) \
    X(REGIS_EMP2, Integer) \
    X(SIAFI_EMP2, Text) \
    X(ISORG_EMP2, Text) \
    X(ISCER_EMP2, Text) \
    X(ISEMI_EMP2, Date) \
    X(ISVCT_EMP2, Date) \
    X(ISPRO_EMP2, Text) \
    X(ISDPR_EMP2, Date) \
    X(ISDDU_EMP2, Date) \
    X(ISNDU_EMP2, Integer) \
    X(NOMEF_EMP2, Text) \
    X(RGETT_EMP2, Text) \
    X(MUNEF_EMP2, Integer) \
    X(VSUEF_EMP2, Decimal) \
    X(SITPJ_EMP2, Integer) \
    X(SITPF_EMP2, Integer) \
    X(NOMCT_EMP2, Text) \
    X(CPFCT_EMP2, Text) \
    X(FIXCT_EMP2, Text) \
    X(EMACT_EMP2, Text) \
    X(CELCT_EMP2, Text) \
    X(REGPT_EMP2, Integer) \
    X(CONAP_EMP2, Integer) \
    X(INTAP_EMP2, Text) \
    X(PROAP_EMP2, Text) \
    X(CONDF_EMP2, Integer) \
    X(PRODF_EMP2, Text) \
    X(PATRO_EMP2, Integer) \
    X(RPPEF_EMP2, Text) \
    X(CNPEF_EMP2, Text) \
    X(PSUEF_EMP2, Integer) \
    X(MODCT_EMP2, Integer) \
    X(PFXCT_EMP2, Text) \
    X(PASCT_EMP2, Text) \
    X(ENTED_EMP2, Text) \
    X(CAEPF_EMP2, Text) \
    X(TPCAE_EMP2, Integer) \
    X(ESOCI_EMP2, Text) \
    X(EDUCA_EMP2, Text)

// To add a column, write one more X entry in the list above; every entry but the last needs a
// backslash as the very last character of its line, or the macro ends early.
class TTabGrEmp2 : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabGrEmp2)
};

// TTabFiEmpr: table TABFIEMPR. Key CODIG_EMPR + COMPE_EMPR.
#define PAYROLL_COLUMNS_TTabFiEmpr(X) \
    X(CODIG_EMPR, Integer) \
    X(COMPE_EMPR, RawText) \
    X(SIMPF_EMPR, Text) \
    X(SIMPE_EMPR, Text) \
    X(APICM_EMPR, Text) \
    X(APIPI_EMPR, Text) \
    X(APISS_EMPR, Text) \
    X(APIRP_EMPR, Text) \
    X(ESTIM_EMPR, Decimal) \
    X(PCIRP_EMPR, Decimal) \
    X(PCPIS_EMPR, Decimal) \
    X(PCCSO_EMPR, Decimal) \
    X(PCCOF_EMPR, Decimal) \
    X(LUCRO_EMPR, Integer) \
    X(SIMPN_EMPR, Text) \
    X(SIMNS_EMPR, Text) \
    X(PEFPA_EMPR, Decimal) \
    X(PETER_EMPR, Decimal) \
    X(PESAT_EMPR, Decimal) \
    X(FATOR_EMPR, Text) \
    X(ISSFX_EMPR, Decimal) \
    X(SIMPA_EMPR, Integer) \
    X(PLANO_EMPR, Integer) \
    X(PCPAT_EMPR, Decimal) \
    X(PCFAP_EMPR, Currency) \
    X(FFPAS_EMPR, Decimal) \
    X(FATUR_EMPR, Decimal) \
    X(FATDP_EMPR, Decimal) \
    X(RGPIS_EMPR, Integer) \
    X(ESCRI_EMPR, Integer) \
    X(ATIVA_EMPR, Integer)

// The key has two parts, so a company has one row per competence. A join on CODIG_EMPR alone would
// repeat the other table's rows once per competence; the payslip joins therefore also match
// COMPE_EMPR, and read SIMPN_EMPR from the row found.
class TTabFiEmpr : public TRecord {
public:
    // CODIG_EMPR, PESAT_EMPR, PEFPA_EMPR, PETER_EMPR and PLANO_EMPR also exist in TTabGrEmpr, so a
    // statement that joins both tables must qualify these names with an alias.
    PAYROLL_RECORD_MEMBERS(TTabFiEmpr)
};

// TTabGrMuni: table TABGRMUNI. Key CODIG_MUNI.
#define PAYROLL_COLUMNS_TTabGrMuni(X) \
    X(CODIG_MUNI, Integer) \
    X(DESCR_MUNI, Text) \
    X(ESTAD_MUNI, Text) \
    X(CDEST_MUNI, Text) \
    X(CDFED_MUNI, Text) \
    X(CDRAI_MUNI, Text) \
    X(PCISS_MUNI, Int64) \
    X(MSERV_MUNI, Text) \
    X(FORMA_MUNI, Text) \
    X(CDTRI_MUNI, Text)

// The key is an integer, but the other code columns, such as CDFED_MUNI and CDRAI_MUNI, are text,
// which preserves leading zeros. PCISS_MUNI is Int64 and so holds whole numbers only, unlike the
// Decimal columns of the company tables.
class TTabGrMuni : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabGrMuni)
};

// TTabEs1010: table TABES1010. Key none.
#define PAYROLL_COLUMNS_TTabEs1010(X) \
    X(CAMPO_1010, Integer) \
    X(CONTE_1010, Integer) \
    X(EVENT_1010, Text) \
    X(ROTIN_1010, Text) \
    X(BASES_1010, Text) \
    X(REGIM_1010, Text) \
    X(PAGTO_1010, Text)

// With no key, no column or group of columns is declared to identify a single row. Code that
// updates or deletes here has to state its own conditions and be ready for several matching rows.
class TTabEs1010 : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabEs1010)
};

// TTabGrEmpr: table TABGREMPR. Key CODIG_EMPR.
#define PAYROLL_COLUMNS_TTabGrEmpr(X) \
    X(CODIG_EMPR, Integer) \
    X(RAZAO_EMPR, Text) \
    X(TPEND_EMPR, Text) \
    X(ENDER_EMPR, Text) \
    X(NUMER_EMPR, Text) \
    X(COMPL_EMPR, Text) \
    X(BAIRR_EMPR, Text) \
    X(MUNIC_EMPR, Integer) \
    X(NOCEP_EMPR, Text) \
    X(NODDD_EMPR, Text) \
    X(NOTEL_EMPR, Text) \
    X(NOCGC_EMPR, Text) \
    X(NOCEI_EMPR, Text) \
    X(NOIES_EMPR, Text) \
    X(NOIMU_EMPR, Text) \
    X(NMTIT_EMPR, Text) \
    X(NOCPF_EMPR, Text) \
    X(NONAT_EMPR, Text) \
    X(CDATI_EMPR, Text) \
    X(NMATI_EMPR, Text) \
    X(EMAIL_EMPR, Text) \
    X(SIMPL_EMPR, Text) \
    X(CATEG_EMPR, Text) \
    X(INIAT_EMPR, Date) \
    X(FIMAT_EMPR, Date) \
    X(LOCAL_EMPR, Text) \
    X(NOMCC_EMPR, Text) \
    X(SINDI_EMPR, Integer) \
    X(CDFPA_EMPR, Text) \
    X(CDTER_EMPR, Text) \
    X(NOPRO_EMPR, Text) \
    X(NOBFG_EMPR, Text) \
    X(NOAFG_EMPR, Text) \
    X(NOCFG_EMPR, Text) \
    X(HORAR_EMPR, Integer) \
    X(CDGPS_EMPR, Text) \
    X(CDCAG_EMPR, Text) \
    X(ALIME_EMPR, Text) \
    X(DTBAS_EMPR, Text) \
    X(PESAT_EMPR, Decimal) \
    X(PEFPA_EMPR, Decimal) \
    X(PEFIL_EMPR, Decimal) \
    X(PETER_EMPR, Decimal) \
    X(PE13O_EMPR, Decimal) \
    X(PEFER_EMPR, Decimal) \
    X(PEPRO_EMPR, Decimal) \
    X(PEAUT_EMPR, Decimal) \
    X(ARRED_EMPR, Decimal) \
    X(CAPIT_EMPR, Decimal) \
    X(LANCB_EMPR, Text) \
    X(APUCB_EMPR, Text) \
    X(FECCB_EMPR, Text) \
    X(JTACO_EMPR, Text) \
    X(REGCO_EMPR, Text) \
    X(DTREG_EMPR, Date) \
    X(RESPO_EMPR, Integer) \
    X(PLANO_EMPR, Integer) \
    X(LCCTB_EMPR, Text) \
    X(NIVCC_EMPR, Text) \
    X(CDLOC_EMPR, Integer) \
    X(NORUR_EMPR, Text) \
    X(OBSER_EMPR, Text) \
    X(ESTAB_EMPR, Integer) \
    X(MATRI_EMPR, Integer)

// Joins the company's main row with its two complements, each held in a member named after its
// table. Both are owned, so a pointer or reference taken from them must not outlive this record.
class TTabGrEmpr : public TRecord {
public:
    // NOCGC_EMPR, NOCEI_EMPR and NOCPF_EMPR are text, so leading zeros survive; the payslip reader
    // also takes them as trimmed text. Turning them into numbers would lose digits.
    PAYROLL_RECORD_MEMBERS(TTabGrEmpr)
    Owned<TTabGrEmp2> TABGREMP2;  // the company's eSocial complement (owned)
    // Holds one competence only, so it does not serve for a payslip of another month: the payslip
    // statements join the fiscal row on the payslip's own competence instead.
    Owned<TTabFiEmpr> TABFIEMPR;  // the company's fiscal data of the login competence (owned)
};
