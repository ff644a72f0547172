/*
 * Builds the table events: establishments, pay items, allotments, posts, functions, working hours,
 * environments and proceedings. Every build method hands its collection, the rows and a filling
 * function to fPreencherLote, and the function completes one event for one row. It begins with
 * pIdentificar, which also sets the operation, then reads the registration and translates stored
 * numbers through the code tables, listing those without a code. An alteration finally receives a
 * new validity, so the operation must be known by then.
 */
#include "export/builders/ExportacaoTabelas.h"
#include "export/builders/IdentificacaoEvento.h"
#include "export/builders/MapeamentoTrabalhador.h"
#include "export/builders/TabelaCodigos.h"

#include "esocial/service/QzeSocial.h"
#include "esocial/events/containers/Eventos.h"
#include "export/support/ConversoesEvento.h"
#include "export/support/RotinasConstrutor.h"
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "payroll/dao/T1000DAO.h"
#include "payroll/dao/TableEventDAOs.h"

#include <initializer_list>
#include <optional>

namespace {

using namespace esocial;

using construtores::fValor;
using construtores::TabelaCodigos;
using construtores::tabIncIRRF;

// ---- code tables of the registrations (stored number -> written code) ----

const TabelaCodigos tabCaepf{{1, "1"}, {2, "2"}, {3, "3"}};
// Has no entry for 0, so a work whose PATRO_LOCA was never informed is listed as a missing value.
const TabelaCodigos tabSubstPatronal{{1, "1"}, {2, "2"}};
// Here 0 is a valid code of its own, unlike in the tables that start at 1.
const TabelaCodigos tabRegPt{{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}};
const TabelaCodigos tabContApr{{0, "0"}, {1, "1"}, {2, "2"}};
// Values outside this table are not listed: S-1005 then omits the group for disabled workers.
const TabelaCodigos tabContPCD{{0, "0"}, {1, "1"}, {2, "2"}, {9, "9"}};
// The same number is also the factor of the adjusted rate in S-1005.
const TabelaCodigos tabAliqRat{{1, "1"}, {2, "2"}, {3, "3"}};

// Incidences of a pay item. Stored 95 to 98 are sent as 91 to 94.
const TabelaCodigos tabIncCP{{0, "00"},  {1, "01"},  {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"},
                             {16, "16"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"},
                             {31, "31"}, {32, "32"}, {34, "34"}, {35, "35"}, {51, "51"}, {61, "61"}, {91, "91"},
                             {95, "91"}, {92, "92"}, {96, "92"}, {93, "93"}, {97, "93"}, {94, "94"}, {98, "94"}};
// Looked up only for pay items; calculation bases get a fixed incidence.
const TabelaCodigos tabIncFGTS{{0, "00"}, {11, "11"}, {12, "12"}, {21, "21"}, {91, "91"}};
const TabelaCodigos tabIncSIND{{0, "00"}, {11, "11"}, {31, "31"}, {91, "91"}};

// Calculation bases sent as informative items: their nature when the base has none.
struct NaturezaBase {
    // Base codes that share one nature. No code appears in two groups, which the lookup in S-1010
    // relies on to have a single answer.
    std::initializer_list<int> bases;
    int natureza;
};
const NaturezaBase naturezasBases[] = {
    {{920, 930, 960}, 9901}, {{923, 933, 963}, 9902}, {{925, 935, 945, 965}, 9903}, {{983}, 9904},
    {{972}, 9905},           {{971}, 9932},           {{995, 996}, 9939},
};

// Kinds of allotment identified without an inscription.
const std::initializer_list<int> lotacoesSemInscricao{1, 10, 21, 24, 90, 91};

const TabelaCodigos tabIntervalo{{1, "1"}, {2, "2"}};
const TabelaCodigos tabLocalAmb{{1, "1"}, {2, "2"}};
// Accepts 1 and 3 only; a stored 2 is listed as a missing value.
const TabelaCodigos tabInscAmb{{1, "1"}, {3, "3"}};
const TabelaCodigos tabTipoProcesso{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
const TabelaCodigos tabAutoria{{1, "1"}, {2, "2"}};
// The stored 9 is written as "99", so stored and written code must not be taken as equal.
const TabelaCodigos tabMateria{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
                               {6, "6"}, {7, "7"}, {8, "8"}, {9, "99"}};
// The numbers have gaps: 6 and 7, for instance, are listed, while 8 is written as "08".
const TabelaCodigos tabSuspensao{{1, "01"},  {2, "02"},  {3, "03"},  {4, "04"},  {5, "05"},  {8, "08"},  {9, "09"},
                                 {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {90, "90"}, {92, "92"}};

// A public office stores the codes it is written with, as its screen and its
// import do; 0 (not informed) is written as the first code.
const TabelaCodigos tabAcumCargo{{0, "1"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
// Since 0 counts as 1 here, only a value outside 0 to 4 can be listed for this field.
const TabelaCodigos tabContagemEsp{{0, "1"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
const TabelaCodigos tabSitCargo{{0, "1"}, {1, "1"}, {2, "2"}, {3, "3"}};

// "08:30" becomes "0830". Works on a copy, so the record's own text keeps its colon.
QString semDoisPontos(const QString& hora)
{
    return QString(hora).remove(u':');
}

}  // namespace

// Common first step of the table events. It returns the employer's registration because some
// builders need it later: S-1005 for the construction indicator, S-1020 by work place for the FPAS
// codes. The others ignore the result.
const TTabGrEmpr& TConstrutorTabela::pIdentificar(TeSocialEventoTabela& e, const rExportacao& rDados)
{
    const TTabGrEmpr& empregador = construtores::fIdentificar(FEmpregadores, e.ideEmpregador, e.ideEvento, rDados);
    // Set here so that each builder can test for an alteration at its end.
    e.ModoLancamento = conversoes::GetTipoOperacao(rDados.Opera);
    return empregador;
}

// ---- S-1005 -------------------------------------------------------------------------------

namespace {

// The labour data of an establishment, from a work place or from a company.
struct DadosTrabalho {
    // Filled by position from two different records. The integers and the texts are each of one
    // type, so a changed order would compile and mix up, for example, the two proceeding numbers.
    int regPt, contApr, condPcd;
    QString procApr, intApr, entidades, procPcd;
};

}  // namespace

// A row with Codig above 0 describes a work place of the company Filia, otherwise the company
// itself. Both paths fill the inscription directly and collect the labour data in DadosTrabalho,
// so that the translation of that data exists only once.
bool TExportacaoTab1005::fAddDadosTab1005(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    return fPreencherLote(QzeSocial1.Eventos().Iniciais().S1005, rDados, 1005, [&](auto& item, const rExportacao& r) {
        TEvtTabEstab& e = item.evtTabEstab();
        const TTabGrEmpr& empregador = pIdentificar(e, r);
        // The establishment is company Filia, which may differ from the employer returned by
        // pIdentificar. Its CNAE is used even when the row names a work place.
        const std::unique_ptr<TTabGrEmpr> estab = T1000DAO().Obter(r.Filia);
        TIdeEstab& ide = e.infoEstab.IdeEstab;
        ide.iniValid = TRotinasConstrutor::fGetIniValid(r, 1005);
        TDadosEstab& d = e.infoEstab.DadosEstab();
        d.cnaePrep = estab->CDATI_EMPR.value();

        // Rates of the establishment company in the login competence.
        pVerificarTabFiEmpr(QString::number(r.Filia), StrCompe);
        // Both values come from the shared dataset Dm->IdsKorven, so they are copied into locals
        // right after the call that prepares it, before further database work.
        const int pesat = Dm->IdsKorven.field(QStringLiteral("Pesat_Empr")).asInteger();
        const Currency fap = Dm->IdsKorven.field(QStringLiteral("Pcfap_Empr")).asCurrency();
        // The rate may only be 1, 2 or 3; anything else is listed, though the adjusted rate is
        // still calculated from it.
        if (const auto v = fValor<tpAliqRat>(tabAliqRat, pesat))
            d.aliqGilrat.AliqRat = *v;
        else
            pCampoSemValor(FEvento, QStringLiteral("AliqGilRat.tpAliqRat"));
        d.aliqGilrat.Fap = fap;
        // Multiplying the raw fixed-point number by an integer keeps its scale, so no rounding
        // occurs: a factor of 0.5 with rate 3 gives 1.5, and 1.25 with rate 2 gives 2.5.
        d.aliqGilrat.AliqRatAjust = Currency::fromRaw(fap.raw() * pesat);

        DadosTrabalho t;
        // Stays true until a branch finds no inscription at all, so the missing type is reported
        // in one place for both sources.
        bool inscrito = true;
        if (r.Codig > 0) {
            const std::unique_ptr<TTabFpLoca> local = T1005DAO().ObterLocal(r.Codig, r.Filia);
            // The first filled number wins, in the order CNPJ, CNO, CAEPF. A work place with both
            // a CNPJ and a CNO is therefore sent by its CNPJ and never reaches the construction
            // group below.
            if (fPreenchido(local->NOCGC_LOCA)) {
                ide.tpInsc = tiCNPJ;
                ide.nrInsc = fSomenteNumeros(local->NOCGC_LOCA);
            } else if (fPreenchido(local->NOCNO_LOCA)) {
                ide.tpInsc = tiCNO;
                ide.nrInsc = fSomenteNumeros(local->NOCNO_LOCA);
            } else if (fPreenchido(local->CAEPF_LOCA)) {
                ide.tpInsc = tiCAEPF;
                ide.nrInsc = fSomenteNumeros(local->CAEPF_LOCA);
                // The kind of CAEPF is read only when the CAEPF identifies the establishment, so a
                // bad TPCAE_LOCA next to a CNPJ is not listed.
                if (const auto v = fValor<esocial::tpCaepf>(tabCaepf, local->TPCAE_LOCA))
                    d.infoCaepf().tpCaepf = *v;
                else
                    pCampoSemValor(FEvento, QStringLiteral("infoCaepf.tpCaepf"));
            } else {
                inscrito = false;
            }
            // A work of a construction company, known by its CNO.
            if (inscrito && ide.tpInsc == tiCNO && empregador.TABGREMP2->CONST_EMP2 == 1) {
                if (const auto v = fValor<tpIndSubstPatronalObra>(tabSubstPatronal, local->PATRO_LOCA))
                    d.infoObra().indSubstPatrObra = *v;
                else
                    pCampoSemValor(FEvento, QStringLiteral("InfoObra.tpIndSubstPatronalObra"));
            }
            // The order must follow the members of DadosTrabalho; the company branch below lists
            // its columns in the same sequence.
            t = {local->REGPT_LOCA, local->CONAP_LOCA, local->CONDF_LOCA,
                 local->PROAP_LOCA.value(), local->INTAP_LOCA.value(), local->ENTED_LOCA.value(),
                 local->PRODF_LOCA.value()};
        } else {
            const TTabGrEmp2& comp = *estab->TABGREMP2;
            // A company has no CNO here, so the choice is between CNPJ and CAEPF, again with the
            // CNPJ first.
            if (fPreenchido(estab->NOCGC_EMPR)) {
                ide.tpInsc = tiCNPJ;
                ide.nrInsc = fSomenteNumeros(estab->NOCGC_EMPR);
            } else if (fPreenchido(comp.CAEPF_EMP2)) {
                ide.tpInsc = tiCAEPF;
                ide.nrInsc = fSomenteNumeros(comp.CAEPF_EMP2);
                if (const auto v = fValor<esocial::tpCaepf>(tabCaepf, comp.TPCAE_EMP2))
                    d.infoCaepf().tpCaepf = *v;
                else
                    pCampoSemValor(FEvento, QStringLiteral("infoCaepf.tpCaepf"));
            } else {
                inscrito = false;
            }
            t = {comp.REGPT_EMP2, comp.CONAP_EMP2, comp.CONDF_EMP2, comp.PROAP_EMP2.value(),
                 comp.INTAP_EMP2.value(), comp.ENTED_EMP2.value(), comp.PRODF_EMP2.value()};
        }
        // The event is still completed after this, so the remaining fields of the row are checked
        // in the same run.
        if (!inscrito)
            pCampoSemValor(FEvento, QStringLiteral("IdeEstab.tpTpInsc"));

        TInfoTrab& trab = d.infoTrab;
        if (const auto v = fValor<tpRegPt>(tabRegPt, t.regPt))
            trab.regPt = *v;
        else
            pCampoSemValor(FEvento, QStringLiteral("InfoTrab.tpRegPt"));
        if (const auto v = fValor<tpContApr>(tabContApr, t.contApr))
            trab.infoApr.contApr = *v;
        else
            pCampoSemValor(FEvento, QStringLiteral("InfoApr.tpContApr"));
        trab.infoApr.nrProcJud = t.procApr;
        // Accepts "s" as well as "S"; any other text, also an empty one, means no.
        trab.infoApr.contEntEd = t.intApr.toUpper() == QLatin1String("S") ? tpSim : tpNao;
        // The entities are read only after a "yes". A stored "111;222" adds two entries, 111 and
        // 222.
        if (trab.infoApr.contEntEd == tpSim)
            for (const QString& inscricao : fSepararTexto(t.entidades, QStringLiteral(";")))
                trab.infoApr.infoEntEduc.Add().nrInsc = inscricao;
        // Other values leave the group out.
        if (const auto v = fValor<tpContPCD>(tabContPCD, t.condPcd)) {
            trab.infoPCD().contPCD = *v;
            trab.infoPCD().nrProcJud = t.procPcd;
        }

        // The start of validity above identifies the existing record; the new validity is set for
        // alterations only.
        if (e.ModoLancamento == mlAlteracao)
            e.infoEstab.NovaValidade().IniValid = TRotinasConstrutor::fGetNovaValid(r);
    });
}

// ---- S-1010 -------------------------------------------------------------------------------

bool TExportacaoTab1010::fAddDadosTab1010(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    // The row's code alone selects the source: calculation bases and pay items live in different
    // registrations and are read by different DAO calls. Bases get mostly fixed values, while pay
    // items translate their stored incidences.
    return fPreencherLote(QzeSocial1.Eventos().Tabelas().S1010, rDados, 1010, [&](auto& item, const rExportacao& r) {
        TEvtTabRubrica& e = item.EvtTabRubrica();
        pIdentificar(e, r);
        TIdeRubrica& ide = e.InfoRubrica.ideRubrica;
        ide.iniValid = TRotinasConstrutor::fGetIniValid(r, 1010);
        TDadosRubrica& d = e.InfoRubrica.DadosRubrica();
        // Key under which the pay item's missing codes are listed, in three digits like the code
        // in the event: 7 gives "007".
        const QString chave = fFormatarNumero(r.Codig, 3);
        // Codes up to 799 are pay items; from 800 on, calculation bases.
        if (r.Codig > 799) {
            const std::unique_ptr<TTabFpBasu> base = T1010DAO().ObterBasu(r.Codig);
            const int codigo = base->CODIG_BASU;
            // The table identifier repeats the item's code, here and for pay items, so every item
            // forms a table of its own. Whatever refers to an item has to use the same pair.
            ide.CodRubr = fFormatarNumero(codigo, 3);
            ide.ideTabRubr = ide.CodRubr;
            d.dscRubr = base->DESCR_BASU.value();
            // Starting value that remains if neither the registration nor the groups below supply
            // a nature.
            d.natRubr = 0;
            if (base->NATUR_BASU > 0) {
                d.natRubr = base->NATUR_BASU;
            } else {
                // Base 930 gets 9901 and base 996 gets 9939, while 921 is in no group and keeps 0.
                // A nature stored with the base takes precedence and skips this search.
                for (const NaturezaBase& n : naturezasBases)
                    if (construtores::fContem(n.bases, codigo))
                        d.natRubr = n.natureza;
            }
            // Bases 995 and 996 are the deductible ones, and each counts for one tax only: 995 for
            // the social security contribution, 996 for the income tax. Every other base is purely
            // informative with no incidence.
            const bool dedutora = codigo == 995 || codigo == 996;
            d.tpRubr = dedutora ? tpInformativaDedutora : tpInformativa;
            d.codIncCP = codigo == 995 ? cicBasedeCalculodoSalariodeContribuicaoMensal : cicNaoeBasedeCalculo;
            d.codIncIRRF = codigo == 996 ? ciiBasedeCalculoIRRFRemMensal : ciiOutrasVerbasNaoConsideradas;
            d.codIncFGTS = cdfNaoeBasedeCalculo;
            d.codIncSIND = cisNaoebasedecalculo;
            // Bases send no remark; only pay items carry one.
            d.observacao.clear();
        } else {
            const std::unique_ptr<TTabFpEven> item = T1010DAO().Obter(r.Codig);
            ide.CodRubr = fFormatarNumero(item->CODIG_EVEN, 3);
            ide.ideTabRubr = ide.CodRubr;
            d.dscRubr = item->DESCR_EVEN.value();
            d.natRubr = item->NATUR_EVEN;
            // The code's range decides the type: 499 is an earning and 500 a deduction.
            // Informative types are not used for pay items.
            d.tpRubr = item->CODIG_EVEN >= 500 ? tpDesconto : tpVencimento;
            // Two stored values can lead to one written code: 91 and 95 both give "91". A value
            // outside the table is listed with the item's key, and the other incidences are still
            // checked.
            if (const auto v = fValor<tpCodIncCP>(tabIncCP, item->IINSS_EVEN))
                d.codIncCP = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("DadosRubrica.tpCodIncCP"), chave);
            if (const auto v = fValor<tpCodIncIRRF>(tabIncIRRF, item->IIRRF_EVEN))
                d.codIncIRRF = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("DadosRubrica.tpCodIncIRRF"), chave);
            if (const auto v = fValor<tpCodIncFGTS>(tabIncFGTS, item->IFGTS_EVEN))
                d.codIncFGTS = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("DadosRubrica.tpCodIncFGTS"), chave);
            if (const auto v = fValor<tpCodIncSIND>(tabIncSIND, item->ISIND_EVEN))
                d.codIncSIND = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("DadosRubrica.tpCodIncSIND"), chave);
            // Copied as stored, without a limit on its length being applied here.
            d.observacao = item->OBSER_EVEN.value();
        }
        if (e.ModoLancamento == mlAlteracao)
            e.InfoRubrica.novaValidade().IniValid = TRotinasConstrutor::fGetNovaValid(r);
    });
}

// ---- S-1020 -------------------------------------------------------------------------------

namespace {

// Inscription type of a contractor or an owner: a CNPJ, else a CPF (an empty
// or zero number counts as a CNPJ); nothing when neither validates.
template <class E>
std::optional<E> tipoInscricaoParcial(const QString& numero, E cnpj, E cpf)
{
    // The CNPJ is tried before the CPF, and the empty number is caught by the first half of the
    // condition. The result type is a parameter because contractor and owner use different
    // enumerations for the same two answers.
    if (numero.trimmed().isEmpty() || fValidarCNPJ(numero, true))
        return cnpj;
    if (fValidarCPF(numero, true))
        return cpf;
    return std::nullopt;
}

}  // namespace

// Chooses the source once for the whole lot, so one lot never mixes allotments and work places.
// The two variants differ in the code, the accepted inscriptions and the origin of the FPAS data.
bool TExportacaoTab1020::fAddDadosTab1020(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    if (fExisteLotacaoS1020())
        return fAddDadosTab1020_Local(QzeSocial1, rDados);
    return fPreencherLote(QzeSocial1.Eventos().Tabelas().S1020, rDados, 1020, [&](auto& item, const rExportacao& r) {
        TevtTabLotacao& e = item.EvtTabLotacao();
        pIdentificar(e, r);
        e.infoLotacao.ideLotacao.iniValid = TRotinasConstrutor::fGetIniValid(r, 1020);
        const std::unique_ptr<TTabFpLota> lota = T1020DAO().ObterLota(r.Codig, r.Filia);
        // Filia 1 with allotment 12 gives "0001.0012". The company is part of the code, so equal
        // allotment numbers of two companies stay distinct.
        e.infoLotacao.ideLotacao.codLotacao =
            fFormatarNumero(r.Filia, 4) + QStringLiteral(".") + fFormatarNumero(lota->CODIG_LOTA, 4);
        TDadosLotacao& d = e.infoLotacao.dadosLotacao();
        d.tpLotacao = fFormatarNumero(lota->TPLOT_LOTA, 2);
        // For the kinds in the list, type and number stay unset and nothing is listed, even if the
        // registration holds an inscription.
        if (!construtores::fContem(lotacoesSemInscricao, lota->TPLOT_LOTA)) {
            // The first filled number wins: CNPJ, then CPF, then CNO.
            if (fPreenchido(lota->NOCGC_LOTA)) {
                d.tpInsc = tiCNPJ;
                d.nrInsc = fSomenteNumeros(lota->NOCGC_LOTA);
            } else if (fPreenchido(lota->NOCPF_LOTA)) {
                d.tpInsc = tiCPF;
                d.nrInsc = fSomenteNumeros(lota->NOCPF_LOTA);
            } else if (fPreenchido(lota->NOCNO_LOTA)) {
                d.tpInsc = tiCNO;
                d.nrInsc = fSomenteNumeros(lota->NOCNO_LOTA);
            } else {
                pCampoSemValor(FEvento, QStringLiteral("DadosLotacao.tpTpInsc"));
            }
        }
        d.fPasLotacao.Fpas = lota->CDFPA_LOTA.value();
        d.fPasLotacao.codTercs = lota->CDTER_LOTA.value();
        // Compares the formatted text, so it must stay after tpLotacao is written; a stored 2
        // becomes "02" and enters here.
        if (d.tpLotacao == QLatin1String("02")) {
            TInfoEmprParcial& p = d.infoEmprParcial;
            if (const auto v = tipoInscricaoParcial(lota->CONTR_LOTA.value(), icCNPJ, icCPF))
                p.tpInscContrat = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("InfoEmprParcial.TptpInscContratante"));
            // The number is written even when its type could not be determined; the listed type is
            // what points to the problem.
            p.NrInscContrat = lota->CONTR_LOTA.value();
            if (const auto v = tipoInscricaoParcial(lota->PROPR_LOTA.value(), tpCNPJ, tpCPF))
                p.tpInscProp = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("InfoEmprParcial.TpTpInscProp"));
            p.nrInscProp = lota->PROPR_LOTA.value();
        }
        if (e.ModoLancamento == mlAlteracao)
            e.infoLotacao.novaValidade().IniValid = TRotinasConstrutor::fGetNovaValid(r);
    });
}

// Counterpart of the method above with work places as the source. The employer's registration is
// kept from pIdentificar because the FPAS data is taken from there.
bool TExportacaoTab1020::fAddDadosTab1020_Local(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    return fPreencherLote(QzeSocial1.Eventos().Tabelas().S1020, rDados, 1020, [&](auto& item, const rExportacao& r) {
        TevtTabLotacao& e = item.EvtTabLotacao();
        const TTabGrEmpr& empregador = pIdentificar(e, r);
        e.infoLotacao.ideLotacao.iniValid = TRotinasConstrutor::fGetIniValid(r, 1020);
        const std::unique_ptr<TTabFpLoca> local = T1020DAO().Obter(r.Codig, r.Filia);
        // Only the work place's number in four digits, "0012" for 12, without the company prefix
        // of the other variant.
        e.infoLotacao.ideLotacao.codLotacao = fFormatarNumero(local->CODIG_LOCA, 4);
        TDadosLotacao& d = e.infoLotacao.dadosLotacao();
        d.tpLotacao = fFormatarNumero(local->TPLOT_LOCA, 2);
        if (!construtores::fContem(lotacoesSemInscricao, local->TPLOT_LOCA)) {
            // A work place offers CNPJ or CNO, with the CNPJ first; there is no CPF step as there
            // is for allotments.
            if (fPreenchido(local->NOCGC_LOCA)) {
                d.tpInsc = tiCNPJ;
                d.nrInsc = fSomenteNumeros(local->NOCGC_LOCA);
            } else if (fPreenchido(local->NOCNO_LOCA)) {
                d.tpInsc = tiCNO;
                d.nrInsc = fSomenteNumeros(local->NOCNO_LOCA);
            } else {
                pCampoSemValor(FEvento, QStringLiteral("DadosLotacao.tpTpInsc"));
            }
        }
        // FPAS and third-party codes are the employer's, so all work places of one lot and
        // employer report the same pair.
        d.fPasLotacao.Fpas = empregador.CDFPA_EMPR.value();
        d.fPasLotacao.codTercs = empregador.CDTER_EMPR.value();
        // The same rule as for allotments, read from the work place's contractor and owner
        // columns.
        if (d.tpLotacao == QLatin1String("02")) {
            TInfoEmprParcial& p = d.infoEmprParcial;
            if (const auto v = tipoInscricaoParcial(local->CONTR_LOCA.value(), icCNPJ, icCPF))
                p.tpInscContrat = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("InfoEmprParcial.TptpInscContratante"));
            p.NrInscContrat = local->CONTR_LOCA.value();
            if (const auto v = tipoInscricaoParcial(local->PROPR_LOCA.value(), tpCNPJ, tpCPF))
                p.tpInscProp = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("InfoEmprParcial.TpTpInscProp"));
            p.nrInscProp = local->PROPR_LOCA.value();
        }
        if (e.ModoLancamento == mlAlteracao)
            e.infoLotacao.novaValidade().IniValid = TRotinasConstrutor::fCompeFormatada(r.Compe);
    });
}

// ---- S-1030 and S-1040 --------------------------------------------------------------------

bool TExportacaoTab1030::fAddDadosTab1030(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    // An ordinary post yields name and CBO only. The public office group is added when at least
    // one of its columns is informed.
    return fPreencherLote(QzeSocial1.Eventos().Tabelas().S1030, rDados, 1030, [&](auto& item, const rExportacao& r) {
        TEvtTabCargo& e = item.EvtTabCargo();
        pIdentificar(e, r);
        const std::unique_ptr<TTabFpCarg> cargo = T1030DAO().Obter(r.Codig);
        // Written in the same four digits pCargoFuncao uses for a worker's post, so the events
        // refer to one code.
        e.InfoCargo.IdeCargo.CodCargo = fFormatarNumero(cargo->CODIG_CARG, 4);
        e.InfoCargo.IdeCargo.iniValid = TRotinasConstrutor::fGetIniValid(r, 1030);
        TDadosCargo& d = e.InfoCargo.DadosCargo();
        d.nmCargo = cargo->DESCR_CARG.value();
        d.codCBO = cargo->NOCBO_CARG.value();
        // Exclusive dedication marks a public office only when it is "S": the payroll stores "N"
        // for every other post.
        const bool publico = cargo->ACUMU_CARG > 0 || cargo->EXCLU_CARG.value().toUpper() == QLatin1String("S") ||
                             cargo->ESPEC_CARG > 0 ||
                             fPreenchido(cargo->NOLEI_CARG) || !cargo->DTLEI_CARG.isEmpty() ||
                             cargo->STLEI_CARG > 0;
        if (publico) {
            TCargoPublico& p = d.cargoPublico();
            // With only a law number informed, ACUMU_CARG may be 0 and is written as "1", the
            // first code. An empty -1 has no entry and is listed.
            if (const auto v = fValor<tpAcumCargo>(tabAcumCargo, cargo->ACUMU_CARG))
                p.acumCargo = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("CargoPublico.tpAcumCargo"));
            if (const auto v = fValor<tpContagemEsp>(tabContagemEsp, cargo->ESPEC_CARG))
                p.contagemEsp = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("CargoPublico.tpContagemEsp"));
            // Uses the same test as the condition above, so an "N" next to a law number is
            // reported as no.
            p.dedicExcl = cargo->EXCLU_CARG.value().toUpper() == QLatin1String("S") ? tpSim : tpNao;
            p.leiCargo.nrLei = cargo->NOLEI_CARG.value();
            p.leiCargo.dtLei = cargo->DTLEI_CARG;
            if (const auto v = fValor<tpSitCargo>(tabSitCargo, cargo->STLEI_CARG))
                p.leiCargo.sitCargo = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("LeiCargo.tpSitCargo"));
        }
        if (e.ModoLancamento == mlAlteracao)
            e.InfoCargo.NovaValidade().IniValid = TRotinasConstrutor::fGetNovaValid(r);
    });
}

bool TExportacaoTab1040::fAddDadosTab1040(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    // Functions use the same record type as posts but are read through their own DAO; they have no
    // public office group.
    return fPreencherLote(QzeSocial1.Eventos().Tabelas().S1040, rDados, 1040, [&](auto& item, const rExportacao& r) {
        TEvtTabFuncao& e = item.EvtTabFuncao();
        pIdentificar(e, r);
        const std::unique_ptr<TTabFpCarg> funcao = T1040DAO().Obter(r.Codig);
        // Four digits, like the function code pCargoFuncao writes for a commissioned worker.
        e.InfoFuncao.IdeFuncao.codFuncao = fFormatarNumero(funcao->CODIG_CARG, 4);
        e.InfoFuncao.IdeFuncao.iniValid = TRotinasConstrutor::fGetIniValid(r, 1040);
        TDadosFuncao& d = e.InfoFuncao.DadosFuncao();
        d.dscFuncao = funcao->DESCR_CARG.value();
        d.codCBO = funcao->NOCBO_CARG.value();
        if (e.ModoLancamento == mlAlteracao)
            e.InfoFuncao.NovaValidade().IniValid = TRotinasConstrutor::fGetNovaValid(r);
    });
}

// ---- S-1050 and S-1060 --------------------------------------------------------------------

bool TExportacaoTab1050::fAddDadosTab1050(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    // One DAO serves the whole lot; the filling function captures it by reference and uses it for
    // the schedule as well as for its intervals.
    T1050DAO dao;
    return fPreencherLote(QzeSocial1.Eventos().Tabelas().S1050, rDados, 1050, [&](auto& item, const rExportacao& r) {
        TEvtTabHorTur& e = item.EvtTabHorContratual();
        pIdentificar(e, r);
        const std::unique_ptr<TTabFpJor1> jornada = dao.ObterJor1(r.Codig);
        TInfoHorContratual& info = e.InfoHorContratual;
        info.ideHorContratual.codHorContrat = fFormatarNumero(jornada->CODIG_JOR1, 4);
        info.ideHorContratual.iniValid = TRotinasConstrutor::fGetIniValid(r, 1050);
        TDadosHorContratual& d = info.dadosHorContratual();
        // Times are sent without the colon, "08:00" as "0800", here and for the intervals.
        d.hrEntr = semDoisPontos(jornada->ENTRA_JOR1);
        d.hrSaida = semDoisPontos(jornada->SAIDA_JOR1);
        d.durJornada = jornada->TEMPO_JOR1;
        d.perHorFlexivel = conversoes::GetSimNao(jornada->FLEXI_JOR1);
        // A schedule without intervals simply adds none. The inner item hides the function's
        // parameter of the same name, so inside the loop it means the interval.
        for (const auto& intervalo : dao.ObterJor2(r.Codig)) {
            THorarioIntervaloCollectionItem& item = d.horarioIntervalo.Add();
            // A bad kind is listed without naming the interval, but the interval stays in the
            // event with its times.
            if (const auto v = fValor<tpTpIntervalo>(tabIntervalo, intervalo->INTER_JOR2))
                item.tpInterv = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("HorarioIntervaloCollectionItem.tpTpIntervalo"));
            item.durInterv = intervalo->TEMPO_JOR2;
            item.iniInterv = semDoisPontos(intervalo->ENTRA_JOR2);
            item.termInterv = semDoisPontos(intervalo->SAIDA_JOR2);
        }
        if (e.ModoLancamento == mlAlteracao)
            info.novaValidade().IniValid = TRotinasConstrutor::fGetNovaValid(r);
    });
}

bool TExportacaoTab1060::fAddDadosTab1060(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    T1060DAO dao;
    return fPreencherLote(QzeSocial1.Eventos().Tabelas().S1060, rDados, 1060, [&](auto& item, const rExportacao& r) {
        TEvtTabAmbiente& e = item.EvtTabAmbiente();
        pIdentificar(e, r);
        // An environment is found by its number together with the company Filia, and so are its
        // risk factors below; both calls need the same pair.
        const std::unique_ptr<TTabFpAmb1> ambiente = dao.ObterAmb1(r.Codig, r.Filia);
        TInfoAmbiente& info = e.infoAmbiente;
        // The code goes out without leading zeros, 7 as "7", unlike posts, functions and
        // schedules, which are padded to four digits.
        info.ideAmbiente.codAmb = QString::number(ambiente->CODIG_AMB1);
        info.ideAmbiente.iniValid = TRotinasConstrutor::fGetIniValid(r, 1060);
        TDadosAmbiente& d = info.dadosAmbiente();
        d.dscAmb = ambiente->DESCR_AMB1.value();
        if (const auto v = fValor<tpLocalAmb>(tabLocalAmb, ambiente->LOCAL_AMB1))
            d.localAmb = *v;
        else
            pCampoSemValor(FEvento, QStringLiteral("DadosAmbiente.tpLocalAmb"));
        if (const auto v = fValor<tpTpInscAmbTab>(tabInscAmb, ambiente->TPINS_AMB1))
            d.tpInsc = *v;
        else
            pCampoSemValor(FEvento, QStringLiteral("DadosAmbiente.tpTpInscAmbTab"));
        // Copied as stored, also when its type was listed as missing just above.
        d.nrInsc = ambiente->INSCR_AMB1.value();
        // The dots of a factor's code are removed, so "1.2.3" is sent as "123". The copy leaves
        // the record itself unchanged.
        for (const auto& fator : dao.ObterAmb2(r.Codig, r.Filia))
            d.fatorRisco.add().codFatRis = QString(fator->FATOR_AMB2.value()).remove(u'.');
        if (e.ModoLancamento == mlAlteracao)
            info.novaValidade().IniValid = TRotinasConstrutor::fGetNovaValid(r);
    });
}

// ---- S-1070 -------------------------------------------------------------------------------

bool TExportacaoTab1070::fAddDadosTab1070(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    // Used for the proceeding and again for its suspensions, always with the same key of company
    // and proceeding number taken from the row.
    T1070DAO dao;
    return fPreencherLote(QzeSocial1.Eventos().Tabelas().S1070, rDados, 1070, [&](auto& item, const rExportacao& r) {
        TEvtTabProcesso& e = item.EvtTabProcesso();
        pIdentificar(e, r);
        const std::unique_ptr<TTabFpProc> processo = dao.ObterProcesso(r.Empre, r.Proce);
        TIdeProcesso& ide = e.InfoProcesso.ideProcesso;
        // Type, author and subject are checked independently, so one run lists all three if all
        // are wrong.
        if (const auto v = fValor<tpTpProc>(tabTipoProcesso, processo->TIPOP_PROC))
            ide.tpProc = *v;
        else
            pCampoSemValor(FEvento, QStringLiteral("IdeProcesso.tpTpProc"));
        ide.nrProc = processo->NUMER_PROC.value();
        ide.iniValid = TRotinasConstrutor::fGetIniValid(r, 1070);
        TDadosProc& d = e.InfoProcesso.dadosProc();
        if (const auto v = fValor<tpindAutoria>(tabAutoria, processo->AUTOR_PROC))
            d.indAutoria = *v;
        else
            pCampoSemValor(FEvento, QStringLiteral("DadosProc.tpindAutoria"));
        if (const auto v = fValor<tpIndMatProc>(tabMateria, processo->MATER_PROC))
            d.indMatProc = *v;
        else
            pCampoSemValor(FEvento, QStringLiteral("DadosProc.tpIndMatProc"));
        // A court number above 0 is what marks the judicial part; without it the group is not
        // touched, whatever the type of the proceeding.
        if (processo->VARAP_PROC > 0) {
            TDadosProcJud& j = d.DadosProcJud();
            // The municipality may be missing, hence the plain pointer: the state is then sent as
            // an empty text without being listed.
            const TTabGrMuni* municipio = processo->TABGRMUNI.get();
            j.UfVara = municipio ? municipio->ESTAD_MUNI.value().toUpper() : QString();
            j.codMunic = construtores::TMapeamentoTrabalhador::fCodigoMunicipio(municipio);
            // Court 7 is written as "0007".
            j.idVara = fFormatarNumero(processo->VARAP_PROC, 4);
        }
        // The suspension group is asked for only inside the loop, so a proceeding without
        // suspensions never touches it.
        for (const auto& suspensao : dao.ObterListaSuspensoes(r.Empre, r.Proce)) {
            TInfoSuspCollectionItem& item = d.infoSusp().Add();
            item.codSusp = suspensao->CODIG_SUSP.value();
            // The written code has two digits: a stored 4 gives "04". An unknown indicator is
            // listed, while code, date and deposit of that suspension are still filled.
            if (const auto v = fValor<tpIndSusp>(tabSuspensao, suspensao->INDIC_SUSP))
                item.indSusp = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("InfoSuspCollectionItem.tpIndSusp"));
            item.dtDecisao = suspensao->DATAS_SUSP;
            // Only an exact "S" counts as a deposit; a lower-case "s" gives no, unlike the
            // indicators that are converted to upper case first.
            item.indDeposito = suspensao->DEPOS_SUSP.value() == QLatin1String("S") ? tpSim : tpNao;
        }
        if (e.ModoLancamento == mlAlteracao)
            e.InfoProcesso.novaValidade().IniValid = TRotinasConstrutor::fGetNovaValid(r);
    });
}
