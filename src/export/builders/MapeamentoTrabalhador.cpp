/*
 * Turns the payroll's employee record and its two complements into the worker group of a
 * registration event, and finds the leave or vacation in course when the obligation starts.
 * pPreencher drives the first: it copies plain fields, translates codes, looks up municipalities
 * and street kinds in the database, and hands the dependants to pPreencherDependentes. A code
 * without a match in the tables checked through semValor leaves its field unset and is listed, and
 * the filling goes on. The stored-procedure lookups share the dataset Dm->IdsKorven, so a result
 * must be read before the next lookup.
 */
#include "export/builders/MapeamentoTrabalhador.h"

#include "esocial/events/shared/Trabalhador.h"
#include "esocial/events/shared/Vinculo.h"
#include "export/builders/TabelaCodigos.h"
#include "export/builders/TabelaTipoDependente.h"
#include "export/support/ConversoesEvento.h"
#include "foundation/data/CustomDAO.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "payroll/codes/CodigosTrabalhador.h"
#include "payroll/records/CompanyRecords.h"
#include "platform/Clock.h"
#include "platform/db/Query.h"

#include <QDate>
#include <cmath>

using namespace esocial;

namespace construtores {

namespace {

// The reason of a leave that is a vacation.
constexpr int MotivoFerias = 15;

// CESTR_FUN3 -> classTrabEstrang.
const TabelaCodigos tabelaClassTrabEstrang = {{1, "01"}, {2, "02"}, {3, "03"},  {4, "04"},  {5, "05"},  {6, "06"},
                                              {7, "07"}, {8, "08"}, {9, "09"}, {10, "10"}, {11, "11"}, {12, "12"}};

// "0" + the text read as an integer: empty is 0, anything not a number raises.
int inteiroComZero(const QString& cTexto)
{
    return fStrToInt(QStringLiteral("0") + cTexto.trimmed());
}

// Joins before filtering, so an area code "(31)" and a number "3333-4444" give "3133334444".
QString somenteNumeros(const QString& a, const QString& b)
{
    return fSomenteNumeros(a + b);
}

}  // namespace

// An employee without this complement gets one shared empty record, so callers read its fields
// with no null test; being static, it outlives their references.
const TTabFpFun2& fComplemento2(const TTabFpFunc& funcionario)
{
    static const TTabFpFun2 vazio;
    return funcionario.TABFPFUN2 ? *funcionario.TABFPFUN2 : vazio;
}

const TTabFpFun3& fComplemento3(const TTabFpFunc& funcionario)
{
    static const TTabFpFun3 vazio;
    return funcionario.TABFPFUN3 ? *funcionario.TABFPFUN3 : vazio;
}

// Through the payroll's own tables (the import reads them the other way); a
// code they do not list gives 0: not written.
int TMapeamentoTrabalhador::fRacaCor(const QString& cRaca)
{
    return fInteiroOuZero(codigos::esocial(codigos::RacaCor(), cRaca));
}

int TMapeamentoTrabalhador::fEstCiv(const QString& cCivil)
{
    return fInteiroOuZero(codigos::esocial(codigos::EstCiv(), cCivil));
}

// Codes 10 and 11 move up by one, to "11" and "12", so "10" never comes out; the others keep their
// number, padded to two digits: "7" gives "07".
QString TMapeamentoTrabalhador::fGrauInstr(const QString& cGrau)
{
    const int n = fInteiroOuZero(cGrau);
    if (n == 10)
        return QStringLiteral("11");
    if (n == 11)
        return QStringLiteral("12");
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

std::optional<tpTpDep> TMapeamentoTrabalhador::fTpDep(int nTipo)
{
    return fValor<tpTpDep>(fTabelaTipoDependente(), nTipo);
}

std::optional<tpClassTrabEstrang> TMapeamentoTrabalhador::fClassTrabEstrang(int nClasse)
{
    return fValor<tpClassTrabEstrang>(tabelaClassTrabEstrang, nClasse);
}

// Matches the category against the enumerators' own names: " ab " becomes "cnAB", and the position
// of that name is cast to the enum. This holds only while the names stand in the order of the enum
// values, counted from 0 without gaps. An unknown category gives no value.
std::optional<tpCnh> TMapeamentoTrabalhador::fCategoriaCnh(const QString& cCategoria)
{
    const QString nome = QStringLiteral("cn") + cCategoria.trimmed().toUpper();
    const CodeTable& t = codeTableOf<tpCnh>();
    for (std::size_t i = 0; i < t.valueNames.size(); ++i)
        if (nome == QLatin1String(t.valueNames[i]))
            return static_cast<tpCnh>(i);
    return std::nullopt;
}

// Days lived divided by a mean year of 365.25, with the fraction cut off: 7305 days give 20.
int TMapeamentoTrabalhador::fIdade(TDateTime dNascimento)
{
    const double dias = TDateTime::fromDate(plat::Clock::today()).value() - dNascimento.value();
    return static_cast<int>(std::trunc(dias / 365.25));
}

// The check digits tell the kind of the number, so no stored type is needed and a mask does not
// matter. CPF is tried before CNPJ; a number valid as neither gives no value.
std::optional<tpTpInsc> TMapeamentoTrabalhador::fTipoInscricao(const QString& cNumero)
{
    const QString digitos = fSomenteNumeros(cNumero);
    if (fValidarCPF(digitos, true))
        return tiCPF;
    if (fValidarCNPJ(digitos, true))
        return tiCNPJ;
    return std::nullopt;
}

// Last day of the competence, from its first four and last two characters: "202402" starts on 1
// February 2024, and one month more less one day gives 29 February. A month such as 13 makes the
// date invalid and raises EConvertError.
TDateTime TMapeamentoTrabalhador::fFimCompetencia(const QString& cCompe)
{
    const QString compe = cCompe.trimmed();
    const int ano = fStrToInt(compe.left(4));
    const int mes = fStrToInt(compe.right(2));
    const QDate inicio(ano, mes, 1);
    if (!inicio.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma competência válida").arg(compe));
    return TDateTime::fromDate(inicio.addMonths(1).addDays(-1));
}

int TMapeamentoTrabalhador::fCodigoMunicipio(int nMunicipio)
{
    if (!fAbrirProcedure(QStringLiteral("SpGrMuni_Uni"), {nMunicipio}))
        return 0;
    return fInteiroOuZero(Dm->IdsKorven.field(QStringLiteral("CDRAI_MUNI")).asString());
}

// For a municipality record already read, which saves the procedure call; null gives 0, like a
// lookup that finds nothing.
int TMapeamentoTrabalhador::fCodigoMunicipio(const TTabGrMuni* municipio)
{
    return municipio ? fInteiroOuZero(municipio->CDRAI_MUNI.value()) : 0;
}

QString TMapeamentoTrabalhador::fNomeMunicipio(int nMunicipio)
{
    if (!fAbrirProcedure(QStringLiteral("SpGrMuni_Uni"), {nMunicipio}))
        return {};
    return Dm->IdsKorven.field(QStringLiteral("DESCR_MUNI")).asString().trimmed();
}

QString TMapeamentoTrabalhador::fTipoLogradouro(const QString& cTipo)
{
    if (!fAbrirProcedure(QStringLiteral("SpGrLogr_Uni"), {cTipo}))
        return {};
    return Dm->IdsKorven.field(QStringLiteral("Esoci_Logr")).asString().trimmed();
}

QString TMapeamentoTrabalhador::fDescricaoJornada(int nHorario)
{
    if (!fAbrirProcedure(QStringLiteral("SPFPHORC_UNI"), {nHorario}))
        return {};
    const QString diversa = Dm->IdsKorven.field(QStringLiteral("Diver_Horc")).asString().trimmed();
    // Diver_Horc wins whenever it has text; Descr_Horc is only the fallback.
    return diversa.isEmpty() ? Dm->IdsKorven.field(QStringLiteral("Descr_Horc")).asString().trimmed() : diversa;
}

// Adds one dependant row to two independent tallies; a row may enter both, one or neither. The age
// is given in months because the family-allowance limit needs finer steps than whole years.
void TMapeamentoTrabalhador::pContar(TContagemDependente& contagem, int nMeses, int nParentesco, int nTipo)
{
    const int anos = nMeses / 12;
    // At 168 months the age is already 14 (168 / 12), so the first test fails, yet that month
    // still counts; 169 does not. Type 2 has no age limit, but the kinship must still be 1, 6 or
    // 9.
    if (fContem({1, 6, 9}, nParentesco) && (anos < 14 || nMeses == 168 || nTipo == 2))
        ++contagem.nSalarioFamilia;
    // Must come after the tally above: type 4 and kinship 6 may count for the family allowance but
    // never for nIRRF.
    if (nTipo == 4 || nParentesco == 6)
        return;
    // Type 2 counts at any age and type 3 under 25. For the remaining types, kinships 1 and 7
    // count under 21 and other kinships at any age: kinship 1 with type 1 counts at 20, not at 21.
    if (nTipo == 2)
        ++contagem.nIRRF;
    else if (nTipo == 3) {
        if (anos < 25)
            ++contagem.nIRRF;
    } else if (!fContem({1, 7}, nParentesco) || anos < 21)
        ++contagem.nIRRF;
}

// Writes the dependants that count for at least one tally on the last day of the competence. Each
// is read again from the table by its item number to be counted, while the written fields come
// from the record in memory.
void TMapeamentoTrabalhador::pPreencherDependentes(TDependenteCollection& lista, const TTabFpFunc& funcionario,
                                                   const TObjectList<TTabFpDepe>& dependentes, const QString& cCompe,
                                                   const TCampoSemValor& semValor)
{
    // Leaves before the competence is parsed, so an invalid one raises only for an employee with
    // dependants.
    if (dependentes.empty())
        return;
    const TDateTime referencia = fFimCompetencia(cCompe);
    TCustomDAO dao;
    const std::unique_ptr<db::Query> q = dao.CriarQuery(QStringLiteral(
        "Select Dtnas_Depe, Paren_Depe, TipoD_Depe From TabFpDepe Where Empre_Depe = :Empre And Funci_Depe = :Funci "
        "And Itemd_Depe = :Item And (Dtnas_Depe Is Null Or Dtnas_Depe <= :Referencia)"));
    for (const auto& d : dependentes) {
        // One query serves all dependants, so the previous result is closed before the parameters
        // change.
        q->close();
        q->param(QStringLiteral("Empre")).setInteger(funcionario.EMPRE_FUNC);
        q->param(QStringLiteral("Funci")).setInteger(funcionario.CODIG_FUNC);
        q->param(QStringLiteral("Item")).setInteger(d->ITEMD_DEPE);
        q->param(QStringLiteral("Referencia")).setDate(referencia);
        q->open();
        TContagemDependente contagem;
        for (q->first(); !q->eof(); q->next()) {
            const db::Field nascimento = q->field(QStringLiteral("Dtnas_Depe"));
            const int meses = fMesesEntreDatas(false, nascimento.isNull() ? TDateTime() : nascimento.asDate(), referencia);
            pContar(contagem, meses, inteiroComZero(q->field(QStringLiteral("Paren_Depe")).asString()),
                    inteiroComZero(q->field(QStringLiteral("TipoD_Depe")).asString()));
        }
        // Also drops a dependant born after the competence, whose query brings no row: born on 10
        // March 2024, it is not sent for "202402".
        if (contagem.nSalarioFamilia == 0 && contagem.nIRRF == 0)
            continue;
        TDependenteCollectionItem& item = lista.Add();
        // The item is already in the list, so a dependant of unknown kind keeps its other fields
        // and is listed by name.
        if (const auto tipo = fTpDep(d->TESOC_DEPE))
            item.tpDep = *tipo;
        else
            semValor(QStringLiteral("DependenteCollectionItem.tpTpDep (tipo de dependente %1 de %2)")
                         .arg(d->TESOC_DEPE)
                         .arg(d->NOMED_DEPE.value()));
        item.nmDep = d->NOMED_DEPE.value();
        item.dtNascto = d->DTNAS_DEPE;
        item.cpfDep = d->NOCPF_DEPE.value();
        item.depIRRF = contagem.nIRRF >= 1 ? tpSim : tpNao;
        item.depSF = contagem.nSalarioFamilia >= 1 ? tpSim : tpNao;
        // Type 2 is the one pContar frees from age limits.
        item.incTrab = inteiroComZero(d->TIPOD_DEPE.value()) == 2 ? tpSim : tpNao;
    }
}

// Groups whose deciding field is empty are skipped and keep whatever t held, so t should arrive
// newly made. The competence matters only to the dependants.
void TMapeamentoTrabalhador::pPreencher(TTrabalhador& t, const TTabFpFunc& f, const TObjectList<TTabFpDepe>& dependentes,
                                        const QString& cCompe, const TCampoSemValor& semValor)
{
    const TTabFpFun2& f2 = fComplemento2(f);
    const TTabFpFun3& f3 = fComplemento3(f);

    t.CpfTrab = f.NOCPF_FUNC.value();
    t.NisTrab = f.NOPIS_FUNC.value();
    t.NmTrab = f.NOMEF_FUNC.value();
    t.Sexo = f.SEXOF_FUNC.value();
    t.RacaCor = fRacaCor(f.RACAF_FUNC);
    t.EstCiv = fEstCiv(f.CIVIL_FUNC);
    t.GrauInstr = fGrauInstr(f.GRAUI_FUNC);
    t.IndPriEmpr = fInteiroOuZero(f.TRAIS_FUNC) == 1 ? tpSim : tpNao;
    t.nmSoc = f3.NMSOC_FUN3.value();

    TNascimento& n = t.Nascimento;
    n.dtNascto = f.DTNAS_FUNC;
    n.PaisNascto = fFormatarNumero(f3.PNASC_FUN3, 3);
    n.PaisNac = fFormatarNumero(f3.PNACI_FUN3, 3);
    n.NmMae = f3.NMMAE_FUN3.value();
    n.NmPai = f3.NMPAI_FUN3.value();
    // 105 is the country code the address below treats as Brazil. Here it must be stated: a birth
    // country of 0 brings neither municipality nor UF, though a residence country of 0 is taken as
    // Brazil.
    if (f3.PNASC_FUN3 == 105) {
        n.codMunic = fCodigoMunicipio(f.LCNAS_FUNC);
        n.UF = TRotinasConstrutor::GetUF(f.LCNAS_FUNC);
    }

    TDocumentos& d = t.Documentos;
    // Each document is written only when its key field is filled, so an issuer or a date alone
    // produces no group.
    if (fPreenchido(f.NUMCP_FUNC))
        d.CTPS = {f.NUMCP_FUNC.value(), f.SERCP_FUNC.value(), f.ESTCP_FUNC.value()};
    if (fPreenchido(f3.NORIC_FUN3))
        d.RIC = {f3.NORIC_FUN3.value(), f3.ORRIC_FUN3.value(), f3.DTRIC_FUN3};
    if (fPreenchido(f.NORGF_FUNC))
        d.RG = {f.NORGF_FUNC.value(), f2.ORGRG_FUN2.value(), f.DTNRG_FUNC};
    if (fPreenchido(f3.NORNE_FUN3))
        d.RNE = {f3.NORNE_FUN3.value(), f3.ORRNE_FUN3.value(), f3.DTRNE_FUN3};
    if (fPreenchido(f3.CLASS_FUN3))
        d.OC = {f3.CLASS_FUN3.value(), f3.ORCLA_FUN3.value(), f3.EMCLA_FUN3, f3.VACLA_FUN3};
    if (fPreenchido(f2.NOCNH_FUN2)) {
        d.CNH.nrRegCnh = f2.NOCNH_FUN2.value();
        d.CNH.DtExped = f3.EMCNH_FUN3;
        // UF and category are checked apart, so one CNH can put two entries in the listing.
        if (const auto uf = conversoes::GetUfCnh(f3.UFCNH_FUN3))
            d.CNH.ufCnh = *uf;
        else
            semValor(QStringLiteral("CNH.tpuf (UF da CNH \"%1\")").arg(f3.UFCNH_FUN3.value()));
        d.CNH.DtValid = f2.DTCNH_FUN2;
        d.CNH.dtPriHab = f3.PRCNH_FUN3;
        if (const auto categoria = fCategoriaCnh(f2.CTCNH_FUN2))
            d.CNH.categoriaCnh = *categoria;
        else
            semValor(QStringLiteral("CNH.tpCnh (categoria da CNH \"%1\")").arg(f2.CTCNH_FUN2.value()));
    }

    if (f3.PRESI_FUN3 == 105 || f3.PRESI_FUN3 == 0) {
        TBrasil& b = t.Endereco.Brasil;
        b.TpLograd = fTipoLogradouro(f.TPEND_FUNC);
        b.DscLograd = f.ENDER_FUNC.value();
        b.NrLograd = f.NUMER_FUNC.value();
        b.Complemento = f.COMPL_FUNC.value();
        b.Bairro = f.BAIRR_FUNC.value();
        // The payroll keeps the CEP masked ("30710-580"); the event takes its eight digits.
        b.Cep = fSomenteNumeros(f.NOCEP_FUNC);
        b.CodMunic = fCodigoMunicipio(f.MUNIC_FUNC);
        if (const auto uf = conversoes::GetUF2(f.MUNIC_FUNC))
            b.UF = *uf;
        else
            semValor(QStringLiteral("Brasil.tpuf (município %1 sem UF)").arg(f.MUNIC_FUNC));
    } else {
        // An address abroad carries no UF or municipality code: the city goes by name and the
        // postal code comes from its own field, unfiltered, unlike the CEP.
        t.ExtrangeiroSN = true;
        TExterior& e = t.Endereco.Exterior;
        e.PaisResid = fFormatarNumero(f3.PRESI_FUN3, 3);
        e.DscLograd = f.ENDER_FUNC.value();
        e.NrLograd = f.NUMER_FUNC.value();
        e.Complemento = f.COMPL_FUNC.value();
        e.Bairro = f.BAIRR_FUNC.value();
        e.NmCid = fNomeMunicipio(f.MUNIC_FUNC);
        e.CodPostal = f3.POSTA_FUN3.value();
    }

    const TDateTime chegada = f3.DTCHE_FUN3;
    // The arrival date decides the whole group: without a valid one, the class in CESTR_FUN3 is
    // neither mapped nor listed.
    if (!chegada.isEmpty() && chegada.date().isValid()) {
        TTrabEstrangeiro& e = t.TrabEstrangeiro;
        e.DtChegada = chegada;
        if (const auto classe = fClassTrabEstrang(f3.CESTR_FUN3))
            e.ClassTrabEstrang = *classe;
        else
            semValor(QStringLiteral("TrabEstrangeiro.tpClassTrabEstrang (classe %1)").arg(f3.CESTR_FUN3));
        e.CasadoBr = f3.CBRAS_FUN3.value();
        e.FilhosBr = f3.QTDFI_FUN3 > 0 ? QStringLiteral("S") : QStringLiteral("N");
    }

    TInfoDeficiencia& def = t.InfoDeficiencia;
    def.DefFisica = conversoes::GetSimNao(f3.DFISI_FUN3);
    def.DefVisual = conversoes::GetSimNao(f3.DVISU_FUN3);
    def.DefAuditiva = conversoes::GetSimNao(f3.DAUDI_FUN3);
    def.DefMental = conversoes::GetSimNao(f3.DMENT_FUN3);
    def.DefIntelectual = conversoes::GetSimNao(f3.DINTE_FUN3);
    def.ReabReadap = conversoes::GetSimNao(f3.DREAB_FUN3);
    def.Observacao = f3.DEFIC_FUN3.value();
    // Only an exact "S" gives tpSim; empty text or a lower-case "s" gives tpNao.
    def.infoCota = f3.COTAD_FUN3.value() == QLatin1String("S") ? tpSim : tpNao;

    pPreencherDependentes(t.Dependente, f, dependentes, cCompe, semValor);

    t.Aposentadoria.TrabAposent = tpNao;
    t.Contato.FonePrinc = somenteNumeros(f.NODDD_FUNC, f.NOTEL_FUNC);
    t.Contato.FoneAlternat = somenteNumeros(f3.NODDD_FUN3, f3.NOTEL_FUN3);
    t.Contato.EmailPrinc = f2.EMAIL_FUN2.value();
    t.Contato.EmailAlternat = f3.EMAIL_FUN3.value();
}

// Looks for an absence that began on or after admission, before dObrigatoriedade, and had not
// ended before that day. The leave on the employee's record is tried first, and vacations only
// when it does not fit. True means the start date was written; the reason may still have no code,
// and is then listed.
bool TMapeamentoTrabalhador::pAfastamentoNaObrigatoriedade(TAfastamento& afastamento, const TTabFpFunc& funcionario,
                                                           TDateTime dObrigatoriedade, const TCampoSemValor& semValor)
{
    const auto motivo = [&](int nMotivo) {
        if (const auto v = fValor<tpMotivosAfastamento>(tabMotivoAfastamento, nMotivo))
            afastamento.codMotAfast = *v;
        else
            semValor(QStringLiteral("Afastamento.tpMotivosAfastamento (valor %1)").arg(nMotivo));
    };
    const TDateTime inicio = funcionario.DTAFA_FUNC;
    const TDateTime retorno = funcionario.RTAFA_FUNC;
    // An empty return date means the leave is still open. With the obligation on 10 January, a
    // leave from 2 January counts if the return is on the 10th, but not if it is on the 9th.
    if (inicio >= funcionario.DTADM_FUNC && inicio < dObrigatoriedade &&
        (retorno.isEmpty() || retorno >= dObrigatoriedade)) {
        afastamento.DtIniAfast = inicio;
        motivo(funcionario.TPAFA_FUNC);
        return true;
    }
    TCustomDAO dao;
    const std::unique_ptr<db::Query> q = dao.CriarQuery(QStringLiteral(
        "Select Gozo1_Feri, Gozo2_Feri From TabFpFeri Where Empre_Feri = :Empre And Funci_Feri = :Funci And "
        "Gozo1_Feri < :Data And Gozo2_Feri >= :Data Order By Gozo1_Feri"));
    q->param(QStringLiteral("Empre")).setInteger(funcionario.EMPRE_FUNC);
    q->param(QStringLiteral("Funci")).setInteger(funcionario.CODIG_FUNC);
    q->param(QStringLiteral("Data")).setDate(dObrigatoriedade);
    q->open();
    // Only the first row is read below; the ordering makes it the earliest vacation that spans the
    // date.
    if (q->isEmpty())
        return false;
    const TDateTime gozo1 = q->field(QStringLiteral("Gozo1_Feri")).asDate();
    const db::Field campoGozo2 = q->field(QStringLiteral("Gozo2_Feri"));
    const TDateTime gozo2 = campoGozo2.isNull() ? TDateTime() : campoGozo2.asDate();
    // Beyond the query's own limits, this refuses a vacation that began before the admission date.
    if (gozo1 < funcionario.DTADM_FUNC || gozo1 >= dObrigatoriedade || !(gozo2.isEmpty() || gozo2 >= dObrigatoriedade))
        return false;
    afastamento.DtIniAfast = gozo1;
    // The vacation row brings no reason, so the fixed one goes through the same table as a
    // leave's.
    motivo(MotivoFerias);
    return true;
}

}  // namespace construtores
