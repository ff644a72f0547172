/*
 * Declares record classes, each with a column list macro that pairs column names with kinds. The
 * macro is named after its class, and the class passes that same name to PAYROLL_RECORD_MEMBERS,
 * so a rename must touch both. The kind sets the member type that RecordIO reads and writes and
 * the write rules it accepts, so changing a kind also affects the code that binds the column.
 */
#pragma once
// Records of the tables behind the table events: work places, pay items,
// calculation bases, tax allotments, positions, working-hour schedules, work
// environments, processes and their suspensions.
#include "payroll/records/RecordBase.h"
#include "payroll/records/CompanyRecords.h"

// TTabFpLoca: table TABFPLOCA. Key EMPRE_LOCA + CODIG_LOCA.
#define PAYROLL_COLUMNS_TTabFpLoca(X) \
    X(EMPRE_LOCA, Integer) \
    X(CODIG_LOCA, Integer) \
    X(DESCR_LOCA, Text) \
    X(TPEND_LOCA, Text) \
    X(ENDER_LOCA, Text) \
    X(NUMER_LOCA, Text) \
    X(COMPL_LOCA, Text) \
    X(BAIRR_LOCA, Text) \
    X(MUNIC_LOCA, Integer) \
    X(NOCEP_LOCA, Text) \
    X(NODDD_LOCA, Text) \
    X(NOTEL_LOCA, Text) \
    X(NOCGC_LOCA, Text) \
    X(NOCEI_LOCA, Text) \
    X(CDSEF_LOCA, Text) \
    X(CDGPS_LOCA, Text) \
    X(RATEI_LOCA, Text) \
    X(DTINI_LOCA, Date) \
    X(DTFIM_LOCA, Date) \
    X(BANCO_LOCA, Integer) \
    X(AGENC_LOCA, Text) \
    X(DIGAG_LOCA, Text) \
    X(CONTA_LOCA, Text) \
    X(DIGCT_LOCA, Text) \
    X(TPLOT_LOCA, Integer) \
    X(NOCNO_LOCA, Text) \
    X(CONTR_LOCA, Text) \
    X(PROPR_LOCA, Text) \
    X(REGPT_LOCA, Integer) \
    X(CONAP_LOCA, Integer) \
    X(INTAP_LOCA, Text) \
    X(PROAP_LOCA, Text) \
    X(PATRO_LOCA, Integer) \
    X(PRODF_LOCA, Text) \
    X(CONDF_LOCA, Integer) \
    X(S1005_LOCA, Text) \
    X(ENTED_LOCA, Text) \
    X(CAEPF_LOCA, Text) \
    X(TPCAE_LOCA, Integer)

// Columns such as NOCEP_LOCA and NOCGC_LOCA are Text, so leading zeros and punctuation survive and
// WriteRule::DigitsOrNull can be used on them. On an Integer column such as TPLOT_LOCA that rule
// throws.
class TTabFpLoca : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpLoca)
};

// TTabFpEven: table TABFPEVEN. Key CODIG_EVEN.
#define PAYROLL_COLUMNS_TTabFpEven(X) \
    X(CODIG_EVEN, Integer) \
    X(DESCR_EVEN, Text) \
    X(ROTIN_EVEN, Text) \
    X(SEQUE_EVEN, Text) \
    X(AUTOM_EVEN, Text) \
    X(TBASC_EVEN, Text) \
    X(BASEC_EVEN, Integer) \
    X(BASEA_EVEN, Text) \
    X(REGIM_EVEN, Text) \
    X(PAGTO_EVEN, Text) \
    X(PROPO_EVEN, Text) \
    X(PERCE_EVEN, Decimal) \
    X(PERIO_EVEN, Integer) \
    X(INCOR_EVEN, Text) \
    X(MEDIA_EVEN, Text) \
    X(ROTME_EVEN, Text) \
    X(EXPRE_EVEN, Integer) \
    X(CREDI_EVEN, Text) \
    X(DEBIT_EVEN, Text) \
    X(NATUR_EVEN, Integer) \
    X(IINSS_EVEN, Integer) \
    X(IFGTS_EVEN, Integer) \
    X(IIRRF_EVEN, Integer) \
    X(ISIND_EVEN, Integer) \
    X(INDSR_EVEN, Integer) \
    X(IFERI_EVEN, Integer) \
    X(I13SL_EVEN, Integer) \
    X(IRESC_EVEN, Integer) \
    X(OBSER_EVEN, Text)

// PERCE_EVEN is the one Decimal column, so it alone has an empty flag: a NULL reads as 0 and goes
// back as NULL while the flag is set. BASEC_EVEN is an Integer but BASEA_EVEN is Text, so their
// rules are not interchangeable.
class TTabFpEven : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpEven)
};

// TTabFpBasu: table TABFPBASU. Key CODIG_BASU.
#define PAYROLL_COLUMNS_TTabFpBasu(X) \
    X(CODIG_BASU, Integer) \
    X(DESCR_BASU, Text) \
    X(VALOR_BASU, Decimal) \
    X(MAIOR_BASU, Integer) \
    X(NATUR_BASU, Integer)

// VALOR_BASU keeps NULL apart from 0 through its empty flag. The Integer columns have no such flag
// and read NULL as 0 unless the reader lists them in minusOneWhenNull.
class TTabFpBasu : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpBasu)
};

// TTabFpLota: table TABFPLOTA. Key EMPRE_LOTA + CODIG_LOTA.
#define PAYROLL_COLUMNS_TTabFpLota(X) \
    X(EMPRE_LOTA, Integer) \
    X(CODIG_LOTA, Integer) \
    X(DESCR_LOTA, Text) \
    X(TPLOT_LOTA, Integer) \
    X(NOCGC_LOTA, Text) \
    X(NOCPF_LOTA, Text) \
    X(NOCNO_LOTA, Text) \
    X(CDFPA_LOTA, Text) \
    X(CDTER_LOTA, Text) \
    X(CONTR_LOTA, Text) \
    X(PROPR_LOTA, Text)

// Both key columns are needed to address one row; a condition on CODIG_LOTA alone would also match
// rows with another EMPRE_LOTA.
class TTabFpLota : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpLota)
};

// TTabFpCarg: table TABFPCARG. Key CODIG_CARG.
#define PAYROLL_COLUMNS_TTabFpCarg(X) \
    X(CODIG_CARG, Integer) \
    X(DESCR_CARG, Text) \
    X(NOCBO_CARG, Text) \
    X(SALAR_CARG, Text) \
    X(SALRA_CARG, Text) \
    X(ACUMU_CARG, Integer) \
    X(EXCLU_CARG, Text) \
    X(ESPEC_CARG, Integer) \
    X(NOLEI_CARG, Text) \
    X(STLEI_CARG, Integer) \
    X(DTLEI_CARG, Date) \
    X(ATIVI_CARG, Text) \
    X(S1040_CARG, Text)

// SALAR_CARG and SALRA_CARG are Text, so the rules for text apply to them and they have no empty
// flag. DTLEI_CARG reads NULL as 0 and must hold -1 to be written as NULL under AsHeld.
class TTabFpCarg : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpCarg)
};

// TTabFpJor1: table TABFPJOR1. Key CODIG_JOR1.
#define PAYROLL_COLUMNS_TTabFpJor1(X) \
    X(CODIG_JOR1, Integer) \
    X(DESCR_JOR1, Text) \
    X(ENTRA_JOR1, Text) \
    X(SAIDA_JOR1, Text) \
    X(TEMPO_JOR1, Integer) \
    X(FLEXI_JOR1, Text)

// ENTRA_JOR1 and SAIDA_JOR1 are plain text, which RecordIO passes on without checking that it
// forms a time.
class TTabFpJor1 : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpJor1)
};

// TTabFpJor2: table TABFPJOR2. Key CODIG_JOR2 + SEQUE_JOR2.
#define PAYROLL_COLUMNS_TTabFpJor2(X) \
    X(CODIG_JOR2, Integer) \
    X(SEQUE_JOR2, Integer) \
    X(INTER_JOR2, Integer) \
    X(TEMPO_JOR2, Integer) \
    X(ENTRA_JOR2, Text) \
    X(SAIDA_JOR2, Text)

// SEQUE_JOR2 completes the key, so several rows can share one CODIG_JOR2, and an update keyed on
// the code alone would change them all.
class TTabFpJor2 : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpJor2)
};

// TTabFpAmb1: table TABFPAMB1. Key EMPRE_AMB1 + CODIG_AMB1.
#define PAYROLL_COLUMNS_TTabFpAmb1(X) \
    X(EMPRE_AMB1, Integer) \
    X(CODIG_AMB1, Integer) \
    X(DESCR_AMB1, Text) \
    X(LOCAL_AMB1, Integer) \
    X(TPINS_AMB1, Integer) \
    X(INSCR_AMB1, Text)

// A NULL in LOCAL_AMB1 or TPINS_AMB1 looks like a stored 0 after reading, unless the column is
// listed in minusOneWhenNull.
class TTabFpAmb1 : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpAmb1)
};

// TTabFpAmb2: table TABFPAMB2. Key EMPRE_AMB2 + CODIG_AMB2 + FATOR_AMB2.
#define PAYROLL_COLUMNS_TTabFpAmb2(X) \
    X(EMPRE_AMB2, Integer) \
    X(CODIG_AMB2, Integer) \
    X(FATOR_AMB2, Text)

// All three columns form the key, so there is nothing else to update: with sqlUpdate's shared
// parameter names, a row can be matched but not given a new key.
class TTabFpAmb2 : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpAmb2)
};

// TTabFpProc: table TABFPPROC. Key EMPRE_PROC + NUMER_PROC.
#define PAYROLL_COLUMNS_TTabFpProc(X) \
    X(EMPRE_PROC, Integer) \
    X(NUMER_PROC, Text) \
    X(TIPOP_PROC, Integer) \
    X(AUTOR_PROC, Integer) \
    X(MATER_PROC, Integer) \
    X(OBSER_PROC, Text) \
    X(VARAP_PROC, Integer) \
    X(MUNIC_PROC, Integer)

// NUMER_PROC is a Text part of the key, so "012" and "12" are different values. TABGRMUNI is not
// in the column list, so fillRecord and the write functions pass it by; it needs its own
// fillRecord call, with a suffix if its fields come from a join.
class TTabFpProc : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpProc)
    Owned<TTabGrMuni> TABGRMUNI;  // municipality of the court (owned)
};

// TTabFpSusp: table TABFPSUSP. Key EMPRE_SUSP + NPROC_SUSP + CODIG_SUSP.
#define PAYROLL_COLUMNS_TTabFpSusp(X) \
    X(EMPRE_SUSP, Integer) \
    X(NPROC_SUSP, Text) \
    X(CODIG_SUSP, Text) \
    X(INDIC_SUSP, Integer) \
    X(DATAS_SUSP, Date) \
    X(DEPOS_SUSP, Text)

// Two of the three key parts are Text and are bound as held, so spaces or leading zeros count when
// a row is looked up.
class TTabFpSusp : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpSusp)
};
