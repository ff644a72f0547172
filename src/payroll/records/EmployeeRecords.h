/*
 * Turns column lists into record classes. A list is expanded here into the typed members of its
 * class, and again by PAYROLL_RECORD_META in a .cpp file into the metadata through which TRecord
 * reaches columns by name. Callers create a record, fill its key and data columns, then read or
 * compare it by member or by name. Rows of one employee belong together through equal key values,
 * which nothing here copies or checks. TTabFpFunc and TTabFpEstg also own sub-records; these lie
 * outside the column lists, so by-name access and comparison do not see them.
 */
#pragma once
// Records of the employee tables: employees and their complements, internship
// data, dependants, working schedules and hour assignments, leaves, vacations, notices,
// terminations, work-accident communications and payslips.
#include "payroll/records/RecordBase.h"
#include "payroll/records/CompanyRecords.h"

// TTabFpCat1 holds plain pointers to two classes defined after it, so their names must be known
// first. A pointer needs no complete type; an Owned member would, because its destructor deletes
// the object.
class TTabFpCat2;
class TTabFpCat3;

// TTabFpFun2: table TABFPFUN2. Key EMPRE_FUN2 + CODIG_FUN2.
#define PAYROLL_COLUMNS_TTabFpFun2(X) \
    X(EMPRE_FUN2, Integer) \
    X(CODIG_FUN2, Integer) \
    X(CASAM_FUN2, Date) \
    X(OPCVT_FUN2, Date) \
    X(RESTA_FUN2, Integer) \
    X(ORGRG_FUN2, Text) \
    X(DTRES_FUN2, Date) \
    X(NOCNH_FUN2, Text) \
    X(CTCNH_FUN2, Text) \
    X(DTCNH_FUN2, Date) \
    X(ATVSN_FUN2, Integer) \
    X(CUSTO_FUN2, Text) \
    X(OBSFR_FUN2, Stream) \
    X(ENDER_FUN2, Text) \
    X(PLANO_FUN2, Integer) \
    X(DTFCO_FUN2, Date) \
    X(CRONI_FUN2, Text) \
    X(AREAF_FUN2, Text) \
    X(EMPAN_FUN2, Integer) \
    X(FUNAN_FUN2, Integer) \
    X(RENOV_FUN2, Integer) \
    X(REGIS_FUN2, Text) \
    X(LIVRO_FUN2, Text) \
    X(FOLHA_FUN2, Text) \
    X(NOSEC_FUN2, Text) \
    X(DTEXD_FUN2, Date) \
    X(TRABA_FUN2, Integer) \
    X(NOCNS_FUN2, Text) \
    X(EMAIL_FUN2, Text) \
    X(TPREG_FUN2, Integer) \
    X(EMREG_FUN2, Date) \
    X(CARTO_FUN2, Text) \
    X(CIREG_FUN2, Integer) \
    X(DCIPA_FUN2, Date) \
    X(DTREI_FUN2, Date) \
    X(AUTHE_FUN2, Text)

// List order is also the order of the metadata columns, and so of what columnNames and
// differingColumns return. Changing a kind changes the member's C++ type together with the way
// value and setValue treat it. OBSFR_FUN2 is a plain QBuffer pointer: the record does not free it,
// and a copied record points at the same buffer.
class TTabFpFun2 : public TRecord {
public:
    // Gives one value-initialised member per list entry, so numbers start at 0 and the buffer
    // pointer at null, plus the meta override. staticMeta is only declared here: without a
    // matching PAYROLL_RECORD_META in one .cpp file the class does not link.
    PAYROLL_RECORD_MEMBERS(TTabFpFun2)
};

// TTabFpFun3: table TABFPFUN3. Key EMPRE_FUN3 + CODIG_FUN3.
#define PAYROLL_COLUMNS_TTabFpFun3(X) \
    X(EMPRE_FUN3, Integer) \
    X(CODIG_FUN3, Integer) \
    X(TPADM_FUN3, Integer) \
    X(INADM_FUN3, Integer) \
    X(REGIM_FUN3, Integer) \
    X(PREVI_FUN3, Integer) \
    X(JORNA_FUN3, Integer) \
    X(URBAN_FUN3, Integer) \
    X(CATEG_FUN3, Integer) \
    X(CONTR_FUN3, Integer) \
    X(TEMPO_FUN3, Integer) \
    X(SUBST_FUN3, Integer) \
    X(HRSEM_FUN3, Decimal) \
    X(ALVAR_FUN3, RawText) \
    X(JORNS_FUN3, Integer) \
    X(DTBAS_FUN3, Integer) \
    X(ESTAT_FUN3, Integer) \
    X(PROVI_FUN3, Integer) \
    X(NOMEA_FUN3, Date) \
    X(POSSE_FUN3, Date) \
    X(EXERC_FUN3, Date) \
    X(FUNCA_FUN3, Integer) \
    X(PRESI_FUN3, Integer) \
    X(PNASC_FUN3, Integer) \
    X(PNACI_FUN3, Integer) \
    X(NMPAI_FUN3, Text) \
    X(NMMAE_FUN3, Text) \
    X(TPFN1_FUN3, Integer) \
    X(NODDD_FUN3, Text) \
    X(NOTEL_FUN3, Text) \
    X(TPFN2_FUN3, Integer) \
    X(POSTA_FUN3, Text) \
    X(EMAIL_FUN3, Text) \
    X(DFISI_FUN3, Text) \
    X(DVISU_FUN3, Text) \
    X(DAUDI_FUN3, Text) \
    X(DMENT_FUN3, Text) \
    X(DINTE_FUN3, Text) \
    X(DREAB_FUN3, Text) \
    X(NORIC_FUN3, Text) \
    X(ORRIC_FUN3, Text) \
    X(DTRIC_FUN3, Date) \
    X(ORCNH_FUN3, Text) \
    X(UFCNH_FUN3, Text) \
    X(EMCNH_FUN3, Date) \
    X(PRCNH_FUN3, Date) \
    X(NORNE_FUN3, Text) \
    X(ORRNE_FUN3, Text) \
    X(DTRNE_FUN3, Date) \
    X(DTCHE_FUN3, Date) \
    X(CBRAS_FUN3, Text) \
    X(QTDFI_FUN3, Integer) \
    X(DTNAT_FUN3, Date) \
    X(CESTR_FUN3, Integer) \
    X(CLASS_FUN3, Text) \
    X(ORCLA_FUN3, Text) \
    X(EMCLA_FUN3, Date) \
    X(VACLA_FUN3, Date) \
    X(DEFIC_FUN3, Text) \
    X(CNPJS_FUN3, Text) \
    X(MATRS_FUN3, Text) \
    X(INICS_FUN3, Date) \
    X(APOSE_FUN3, Integer) \
    X(PARCI_FUN3, Integer) \
    X(COTAD_FUN3, Text) \
    X(ITEMP_FUN3, Integer) \
    X(CTEMP_FUN3, Text) \
    X(PTEMP_FUN3, Text) \
    X(FTEMP_FUN3, Text) \
    X(IAPRE_FUN3, Text) \
    X(SEGRE_FUN3, Integer) \
    X(PESTA_FUN3, Text) \
    X(NMSOC_FUN3, Text) \
    X(ASSEC_FUN3, Text) \
    X(S2190_FUN3, Integer) \
    X(MATRI_FUN3, Text)

// ALVAR_FUN3 is raw text, so " 12 " keeps its blanks and differs from "12", whereas the trimmed
// ALVAR_FUNC of TTabFpFunc holds "12" for both. DTBAS_FUN3 is an Integer, unlike the other DT
// columns of this list, so setValue wants a number for it and refuses a QDate.
class TTabFpFun3 : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpFun3)
};

// TTabFpEstg: table TABFPESTG. Key EMPRE_ESTG + FUNCI_ESTG.
#define PAYROLL_COLUMNS_TTabFpEstg(X) \
    X(EMPRE_ESTG, Integer) \
    X(FUNCI_ESTG, Integer) \
    X(NATUR_ESTG, Text) \
    X(NIVEL_ESTG, Integer) \
    X(AREAA_ESTG, Text) \
    X(NAPOL_ESTG, Text) \
    X(VLBOL_ESTG, Decimal) \
    X(PREVT_ESTG, Date) \
    X(IECGC_ESTG, Text) \
    X(IERAZ_ESTG, Text) \
    X(IETPE_ESTG, Text) \
    X(IEEND_ESTG, Text) \
    X(IENUM_ESTG, Text) \
    X(IEBAI_ESTG, Text) \
    X(IECEP_ESTG, Text) \
    X(IEMUN_ESTG, Integer) \
    X(AICGC_ESTG, Text) \
    X(AIRAZ_ESTG, Text) \
    X(AITPE_ESTG, Text) \
    X(AIEND_ESTG, Text) \
    X(AINUM_ESTG, Text) \
    X(AIBAI_ESTG, Text) \
    X(AICEP_ESTG, Text) \
    X(AIMUN_ESTG, Integer) \
    X(SECPF_ESTG, Text) \
    X(SENOM_ESTG, Text)

// The two Owned members make this class impossible to copy or move, so lists must hold it by
// pointer, as TObjectList does. Setting IEMUN_ESTG or AIMUN_ESTG leaves the municipality objects
// as they were; code that changes one of these columns must replace the object too if both are to
// agree.
class TTabFpEstg : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpEstg)
    Owned<TTabGrMuni> TABGRMUNI_IE;  // municipality of the school (owned)
    // Replacing the object deletes the previous one, so a pointer taken earlier with get()
    // dangles. Since assigning null has no effect, release() is the way to leave the member empty.
    Owned<TTabGrMuni> TABGRMUNI_AI;  // municipality of the integration agent (owned)
};

// TTabFpDepe: table TABFPDEPE. Key EMPRE_DEPE + FUNCI_DEPE + ITEMD_DEPE.
#define PAYROLL_COLUMNS_TTabFpDepe(X) \
    X(EMPRE_DEPE, Integer) \
    X(FUNCI_DEPE, Integer) \
    X(ITEMD_DEPE, Integer) \
    X(NOMED_DEPE, Text) \
    X(DTNAS_DEPE, Date) \
    X(SEXOD_DEPE, Text) \
    X(TIPOD_DEPE, Text) \
    X(PAREN_DEPE, Text) \
    X(LOCAL_DEPE, Text) \
    X(ESTAD_DEPE, Text) \
    X(CARTO_DEPE, Text) \
    X(REGIS_DEPE, Text) \
    X(LIVRO_DEPE, Text) \
    X(FOLHA_DEPE, Text) \
    X(NACIO_DEPE, Text) \
    X(ASMED_DEPE, Char) \
    X(CERTI_DEPE, Date) \
    X(BENEF_DEPE, Text) \
    X(NMPAI_DEPE, Text) \
    X(NMMAE_DEPE, Text) \
    X(NOCPF_DEPE, Text) \
    X(MATRI_DEPE, Text) \
    X(NORIC_DEPE, Text) \
    X(NOSEC_DEPE, Text) \
    X(NODNV_DEPE, Text) \
    X(NOCNS_DEPE, Text) \
    X(TESOC_DEPE, Integer)

// ITEMD_DEPE tells the dependants of one employee apart: company 1, employee 20 can have items 1
// and 2. ASMED_DEPE is a single QChar, and setValue puts the first character of a text into it
// without trimming, so "SN" gives S but " S" gives a blank.
class TTabFpDepe : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpDepe)
};

// TTabFpHorj: table TABFPHORJ. Key CODIG_HORJ + NODIA_HORJ + SEQUE_HORJ.
#define PAYROLL_COLUMNS_TTabFpHorj(X) \
    X(CODIG_HORJ, Integer) \
    X(NODIA_HORJ, Integer) \
    X(SEQUE_HORJ, Integer) \
    X(JORNA_HORJ, Integer)

// One day of a schedule can take several rows, told apart by SEQUE_HORJ: schedule 3, day 1,
// sequences 1 and 2 are two keys. The columns are ints, so one that was never filled cannot be
// told from a stored 0.
class TTabFpHorj : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpHorj)
};

// TTabFpHorc: table TABFPHORC, the working schedules' headers. Key CODIG_HORC.
#define PAYROLL_COLUMNS_TTabFpHorc(X) \
    X(CODIG_HORC, Integer) \
    X(DESCR_HORC, Text)

// Holds no list of its TTabFpHorj rows; code that needs both has to match CODIG_HORC with
// CODIG_HORJ itself.
class TTabFpHorc : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpHorc)
};

// TTabFpAfas: table TABFPAFAS. Key EMPRE_AFAS + FUNCI_AFAS + DTINI_AFAS.
#define PAYROLL_COLUMNS_TTabFpAfas(X) \
    X(EMPRE_AFAS, Integer) \
    X(FUNCI_AFAS, Integer) \
    X(DTINI_AFAS, Date) \
    X(TPINI_AFAS, Text) \
    X(DTFIN_AFAS, Date) \
    X(TPFIN_AFAS, Text) \
    X(OBSER_AFAS, Text) \
    X(ESTAB_AFAS, Date) \
    X(ANTER_AFAS, Text) \
    X(MOTIV_AFAS, Integer) \
    X(TRANS_AFAS, Integer) \
    X(RETIF_AFAS, Integer) \
    X(TPPRC_AFAS, Integer) \
    X(PROCE_AFAS, Text)

// DTINI_AFAS is part of the key, so changing it makes the record name another row. A DTFIN_AFAS
// that was never set stays at 0, which sorts before present-day dates; a range test must treat
// that value apart, or a leave without an end looks long finished.
class TTabFpAfas : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpAfas)
};

// TTabFpAtaf: table TABFPATAF. Key EMPRE_ATAF + FUNCI_ATAF + DTINI_ATAF + SEQUE_ATAF.
#define PAYROLL_COLUMNS_TTabFpAtaf(X) \
    X(EMPRE_ATAF, Integer) \
    X(FUNCI_ATAF, Integer) \
    X(DTINI_ATAF, Date) \
    X(SEQUE_ATAF, Integer) \
    X(CDCID_ATAF, Text) \
    X(NDIAS_ATAF, Integer) \
    X(MEDIC_ATAF, Text) \
    X(ORGAO_ATAF, Integer) \
    X(NUORG_ATAF, Text) \
    X(UFORG_ATAF, Text)

// Extends the key of TTabFpAfas by SEQUE_ATAF, so one leave can have several rows. The start date
// is repeated, not referenced: when DTINI_AFAS changes, DTINI_ATAF does not follow and must be set
// as well.
class TTabFpAtaf : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpAtaf)
};

// TTabFpFeri: table TABFPFERI. Key EMPRE_FERI + FUNCI_FERI + ITEMF_FERI.
#define PAYROLL_COLUMNS_TTabFpFeri(X) \
    X(EMPRE_FERI, Integer) \
    X(FUNCI_FERI, Integer) \
    X(AQUI1_FERI, Date) \
    X(AQUI2_FERI, Date) \
    X(ITEMF_FERI, Integer) \
    X(DIASF_FERI, Integer) \
    X(DIASA_FERI, Integer) \
    X(FALTA_FERI, Integer) \
    X(GOZO1_FERI, Date) \
    X(GOZO2_FERI, Date) \
    X(ABON1_FERI, Date) \
    X(ABON2_FERI, Date) \
    X(SAL13_FERI, Text) \
    X(COMPE_FERI, Text) \
    X(DTPGT_FERI, Date) \
    X(LICEN_FERI, Decimal) \
    X(LICE2_FERI, Decimal) \
    X(COLET_FERI, Text) \
    X(AFAST_FERI, Text) \
    X(DTAVI_FERI, Date)

// The key is not the first three entries of the list: ITEMF_FERI comes fifth, after the two AQUI
// dates. Code that needs the key must take it from keyColumns, not from positions in columns.
// LICEN_FERI and LICE2_FERI are amounts and can be marked as holding no value; day counts such as
// DIASF_FERI are ints and cannot.
class TTabFpFeri : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpFeri)
};

// TTabFpAvis: table TABFPAVIS. Key EMPRE_AVIS + FUNCI_AVIS + DATAA_AVIS.
#define PAYROLL_COLUMNS_TTabFpAvis(X) \
    X(EMPRE_AVIS, Integer) \
    X(FUNCI_AVIS, Integer) \
    X(DATAA_AVIS, Date) \
    X(DATAD_AVIS, Date) \
    X(TIPOA_AVIS, Integer) \
    X(OBSER_AVIS, Text) \
    X(DATAC_AVIS, Date) \
    X(CANCE_AVIS, Integer) \
    X(OBSEC_AVIS, RawText)

// OBSER_AVIS is trimmed and OBSEC_AVIS is not: given "ok ", the first holds "ok" and the second
// "ok ". An edit that just adds a blank at the end is therefore reported by differingColumns for
// OBSEC_AVIS alone.
class TTabFpAvis : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpAvis)
};

// TTabFpResc: table TABFPRESC. Key EMPRE_RESC + FUNCI_RESC + COMPE_RESC + TIPOR_RESC.
#define PAYROLL_COLUMNS_TTabFpResc(X) \
    X(EMPRE_RESC, Integer) \
    X(FUNCI_RESC, Integer) \
    X(COMPE_RESC, Text) \
    X(TIPOR_RESC, Integer) \
    X(DTRES_RESC, Date) \
    X(DTPGT_RESC, Date) \
    X(CARES_RESC, Text) \
    X(CAGED_RESC, Text) \
    X(DTHOM_RESC, Date) \
    X(DTAVI_RESC, Date) \
    X(TPAVI_RESC, Text) \
    X(FGTSA_RESC, Text) \
    X(FGTSM_RESC, Text) \
    X(FGTSD_RESC, Decimal) \
    X(CALCU_RESC, Text) \
    X(CHAVE_RESC, Text) \
    X(SAQUE_RESC, Integer) \
    X(CAUSA_RESC, Text) \
    X(TPCON_RESC, Integer) \
    X(CONPA_RESC, Integer) \
    X(AVISO_RESC, Integer) \
    X(FMSAL_RESC, Integer) \
    X(TPSAL_RESC, Integer) \
    X(MOESO_RESC, Integer) \
    X(CEROB_RESC, Text) \
    X(PROTB_RESC, Text) \
    X(CNPJS_RESC, Text) \
    X(DFAVI_RESC, Date) \
    X(DISAV_RESC, Integer) \
    X(OBSER_RESC, Text) \
    X(PROJE_RESC, Date)

// An employee can have several rows for the same COMPE_RESC as long as TIPOR_RESC differs.
// COMPE_RESC is text, trimmed but otherwise compared character by character, so "5" and "05" do
// not match. FGTSD_RESC is the one amount in the list, hence the one column for which amountEmpty
// can be true.
class TTabFpResc : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpResc)
};

// TTabFpCat1: table TABFPCAT1. Key EMPRE_CAT1 + FUNCI_CAT1 + DATAC_CAT1.
#define PAYROLL_COLUMNS_TTabFpCat1(X) \
    X(EMPRE_CAT1, Integer) \
    X(FUNCI_CAT1, Integer) \
    X(DATAC_CAT1, Date) \
    X(TPREGISTRADOR, Integer) \
    X(TPINSC, Integer) \
    X(NRINSC, Text) \
    X(DTACID, Date) \
    X(TPACID, Text) \
    X(HRACID, Text) \
    X(HRSTRABANTESACID, Text) \
    X(TPCAT, Integer) \
    X(INDCATPARCIAL, Text) \
    X(INDCATOBITO, Text) \
    X(INDCOMUNPOLICIA, Text) \
    X(CODSITGERADORA, Integer) \
    X(INICIATCAT, Integer) \
    X(OBSERVACAO, Text) \
    X(TPLOCAL, Integer) \
    X(DSCLOCAL, Text) \
    X(DSCLOGRAD, Text) \
    X(NRLOGRAD, Text) \
    X(CODMUNIC, Integer) \
    X(CNPJLOCALACID, Text) \
    X(CODCNES, Text) \
    X(DTATENDIMENTO, Date) \
    X(HRATENDIMENTO, Text) \
    X(INDINTERNACAO, Text) \
    X(DURTRAT, Integer) \
    X(INDAFAST, Text) \
    X(DSCLESAO, Integer) \
    X(DSCCOMPLESAO, Text) \
    X(DIAGPROVAVEL, Text) \
    X(CODCID, Text) \
    X(OBSERVACAOATE, Text) \
    X(NMEMIT, Text) \
    X(IDEOC, Integer) \
    X(NROC, Text) \
    X(UFOC, Text) \
    X(DTCATORIG, Date) \
    X(NRCATORIG, Text) \
    X(NOME1_CAT1, Text) \
    X(ENDE1_CAT1, Text) \
    X(BAIR1_CAT1, Text) \
    X(NCEP1_CAT1, Text) \
    X(MUNI1_CAT1, Text) \
    X(ESTA1_CAT1, Text) \
    X(FONE1_CAT1, Text) \
    X(NOME2_CAT1, Text) \
    X(ENDE2_CAT1, Text) \
    X(BAIR2_CAT1, Text) \
    X(NCEP2_CAT1, Text) \
    X(MUNI2_CAT1, Text) \
    X(ESTA2_CAT1, Text) \
    X(FONE2_CAT1, Text) \
    X(PARTG_CAT1, Text) \
    X(AGENG_CAT1, Text) \
    X(ULTDT_CAT1, Date) \
    X(DTOBITO, Date) \
    X(PAIS, Integer) \
    X(CODPOSTAL, Text)

// Many columns lack the _CAT1 suffix. Lookup stays within one class's metadata, so a name such as
// PAIS has to be unique in this list only. Kinds do not follow from the names: DSCLESAO is an
// Integer while DSCLOCAL is Text. HRACID is text too, so "800" and "0800" count as different.
class TTabFpCat1 : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpCat1)
    TTabFpCat2* TABFPCAT2 = nullptr;  // not owned, not filled by any data-access object
    // The key of TTabFpCat3 allows several rows per communication, so one object here need not be
    // the whole set. The lifetime rule is that of TABFPCAT2.
    TTabFpCat3* TABFPCAT3 = nullptr;  // not owned, not filled by any data-access object
};

// TTabFpCat2: table TABFPCAT2. Key EMPRE_CAT2 + FUNCI_CAT2 + DATAC_CAT2 + CODIG_CAT2.
#define PAYROLL_COLUMNS_TTabFpCat2(X) \
    X(EMPRE_CAT2, Integer) \
    X(FUNCI_CAT2, Integer) \
    X(DATAC_CAT2, Date) \
    X(CODIG_CAT2, Integer) \
    X(CODPARTEATING, Integer) \
    X(LATERALIDADE, Integer)

// Repeats the key of TTabFpCat1 and adds CODIG_CAT2, so one communication can have several rows,
// for example with codes 1 and 2.
class TTabFpCat2 : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpCat2)
};

// TTabFpCat3: table TABFPCAT3. Key EMPRE_CAT3 + FUNCI_CAT3 + DATAC_CAT3 + CODIG_CAT3.
#define PAYROLL_COLUMNS_TTabFpCat3(X) \
    X(EMPRE_CAT3, Integer) \
    X(FUNCI_CAT3, Integer) \
    X(DATAC_CAT3, Date) \
    X(CODIG_CAT3, Integer) \
    X(CODAGNTCAUSADOR, Integer)

// Same key pattern as TTabFpCat2. DATAC_CAT3 must hold the same value as DATAC_CAT1, or the row no
// longer matches its communication.
class TTabFpCat3 : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpCat3)
};

// TTabFpFicc: table TABFPFICC. Key EMPRE_FICC + FUNCI_FICC + COMPE_FICC + TPPGT_FICC + ITEMF_FICC.
#define PAYROLL_COLUMNS_TTabFpFicc(X) \
    X(EMPRE_FICC, Integer) \
    X(FUNCI_FICC, Integer) \
    X(COMPE_FICC, Text) \
    X(TPPGT_FICC, Text) \
    X(ITEMF_FICC, Integer) \
    X(DTPGT_FICC, Date) \
    X(LOCAL_FICC, Integer) \
    X(CUSTO_FICC, Text) \
    X(SALAR_FICC, Decimal)

// The lines in TTabFpFici repeat this five-part key, which picks out one payslip. Its two text
// parts are trimmed on entry, so a padded "1 " and a plain "1" give the same key.
class TTabFpFicc : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpFicc)
};

// TTabFpFici: table TABFPFICI. Key EMPRE_FICI + FUNCI_FICI + COMPE_FICI + TPPGT_FICI + ITEMF_FICI + EVENT_FICI.
#define PAYROLL_COLUMNS_TTabFpFici(X) \
    X(EMPRE_FICI, Integer) \
    X(FUNCI_FICI, Integer) \
    X(COMPE_FICI, Text) \
    X(TPPGT_FICI, Text) \
    X(ITEMF_FICI, Integer) \
    X(EVENT_FICI, Integer) \
    X(REFER_FICI, Decimal) \
    X(VALOR_FICI, Decimal)

// EVENT_FICI closes the key, so an event occurs at most once under one payslip key. REFER_FICI and
// VALOR_FICI keep "no value" apart from 0: set from an invalid QVariant they are zero and marked
// empty, set by name to 0 they are zero and unmarked.
class TTabFpFici : public TRecord {
public:
    PAYROLL_RECORD_MEMBERS(TTabFpFici)
};

// TTabFpFunc: table TABFPFUNC. Key EMPRE_FUNC + CODIG_FUNC.
#define PAYROLL_COLUMNS_TTabFpFunc(X) \
    X(EMPRE_FUNC, Integer) \
    X(CODIG_FUNC, Integer) \
    X(NOMEF_FUNC, Text) \
    X(REGIM_FUNC, Integer) \
    X(DTADM_FUNC, Date) \
    X(CARGO_FUNC, Integer) \
    X(SALAR_FUNC, Decimal) \
    X(PRAIS_FUNC, Text) \
    X(HORAR_FUNC, Integer) \
    X(HORME_FUNC, Integer) \
    X(CONSI_FUNC, Text) \
    X(SINDI_FUNC, Integer) \
    X(LOCAL_FUNC, Integer) \
    X(CUSTO_FUNC, Text) \
    X(CONDU_FUNC, Integer) \
    X(EXPE1_FUNC, Text) \
    X(EXPE2_FUNC, Text) \
    X(DEPIR_FUNC, Integer) \
    X(DEPSF_FUNC, Integer) \
    X(TPEND_FUNC, Text) \
    X(ENDER_FUNC, Text) \
    X(NUMER_FUNC, Text) \
    X(COMPL_FUNC, Text) \
    X(BAIRR_FUNC, Text) \
    X(MUNIC_FUNC, Integer) \
    X(NOCEP_FUNC, Text) \
    X(NODDD_FUNC, Text) \
    X(NOTEL_FUNC, Text) \
    X(DTNAS_FUNC, Date) \
    X(LCNAS_FUNC, Integer) \
    X(NACIO_FUNC, Text) \
    X(CIVIL_FUNC, Text) \
    X(RACAF_FUNC, Text) \
    X(DEFIC_FUNC, Text) \
    X(GRAUI_FUNC, Text) \
    X(SEXOF_FUNC, Text) \
    X(ALTUR_FUNC, Text) \
    X(PESOF_FUNC, Text) \
    X(CABEL_FUNC, Text) \
    X(OLHOS_FUNC, Text) \
    X(SINAL_FUNC, Text) \
    X(NUMCP_FUNC, Text) \
    X(SERCP_FUNC, Text) \
    X(ESTCP_FUNC, Text) \
    X(NOCPF_FUNC, Text) \
    X(NOPIS_FUNC, Text) \
    X(BAPIS_FUNC, Integer) \
    X(AGPIS_FUNC, Integer) \
    X(DTPIS_FUNC, Date) \
    X(NORGF_FUNC, Text) \
    X(NORES_FUNC, Text) \
    X(CTRES_FUNC, Text) \
    X(TITUL_FUNC, Text) \
    X(TPFGT_FUNC, Text) \
    X(DTFGT_FUNC, Date) \
    X(CTFGT_FUNC, Text) \
    X(OCORR_FUNC, Text) \
    X(CATEG_FUNC, Text) \
    X(SITUA_FUNC, Text) \
    X(VINCU_FUNC, Text) \
    X(TACAG_FUNC, Text) \
    X(TRAIS_FUNC, Text) \
    X(FMPGT_FUNC, Text) \
    X(BANCO_FUNC, Integer) \
    X(AGENC_FUNC, Integer) \
    X(CONTA_FUNC, Text) \
    X(TIPCC_FUNC, Text) \
    X(REGIS_FUNC, Text) \
    X(PONTO_FUNC, Text) \
    X(CHAPE_FUNC, Text) \
    X(DTEXA_FUNC, Date) \
    X(OBSER_FUNC, Text) \
    X(DIVER_FUNC, Text) \
    X(FOTOF_FUNC, Stream) \
    X(ALVAR_FUNC, Text) \
    X(DTPER_FUNC, Date) \
    X(INSSF_FUNC, Text) \
    X(DTNRG_FUNC, Date) \
    X(DTCTP_FUNC, Date) \
    X(DTTRA_FUNC, Date) \
    X(PTBCO_FUNC, Text) \
    X(PTEXT_FUNC, Text) \
    X(CRACH_FUNC, Integer) \
    X(ZONAF_FUNC, Text) \
    X(SECAO_FUNC, Text) \
    X(DTRES_FUNC, Date) \
    X(CPRES_FUNC, Text) \
    X(TPRES_FUNC, Text) \
    X(DTAFA_FUNC, Date) \
    X(CPAFA_FUNC, Text) \
    X(TPAFA_FUNC, Integer) \
    X(RTAFA_FUNC, Date)

// Stands after the three classes it owns so that they are complete: Owned deletes its object, and
// deleting an incomplete type is undefined behaviour. Like TTabFpEstg, it can be neither copied
// nor moved. A new record has no sub-records, so test them before reading through them.
class TTabFpFunc : public TRecord {
public:
    // FOTOF_FUNC becomes a QBuffer pointer that starts null. Point it at a buffer before setting
    // the column by name: without one, setValue returns true but stores nothing. The buffer stays
    // the caller's to free.
    PAYROLL_RECORD_MEMBERS(TTabFpFunc)
    Owned<TTabFpFun2> TABFPFUN2;  // first complement (owned)
    // Attaching the object does not copy the key: the caller has to give EMPRE_FUN3 and CODIG_FUN3
    // the values of EMPRE_FUNC and CODIG_FUNC.
    Owned<TTabFpFun3> TABFPFUN3;  // eSocial complement (owned)
    // Changes inside this object do not show in the employee's differingColumns; compare the two
    // TTabFpEstg records themselves. Freeing it also frees the municipality objects it owns.
    Owned<TTabFpEstg> TABFPESTG;  // internship data (owned)
};
