/*
 * Describes, as data, how eSocial tables are compared, questioned and written, and runs those
 * descriptions through one generic controller. A definition gives the snapshot queries, the key
 * columns and the conditions of a table; the list is built once and pRegistrarRegrasTabelas hands
 * one factory per definition to the controller factory. A controller takes its snapshot before the
 * screen saves, compares it with fresh queries afterwards, and then writes, alters or deletes
 * registry rows through RegistrarOperacao. The parts share the TPCDados container, above all its
 * key record ChavesPrimariasSequencia, which callers and fan-outs must fill before a row is
 * registered. Columns are named by stems, so one key list can query more than one registry table.
 */
#include "panel/rules/PCRegraTabela.h"

#include "export/codes/TabelasEventos.h"
#include "foundation/routines/Datas.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PC2230Controller.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"

#include <QDate>
#include <algorithm>
#include <type_traits>
#include <utility>

namespace panel {

namespace {

using T = TTabelasEventos;
using D = TPCDados;

// The month is six digits, year first, so the order of the texts is also the order of the months.
// It comes from the platform clock, like the operation dates written here.
QString fCompetenciaHoje()
{
    return plat::Clock::today().toString(QStringLiteral("yyyyMM"));
}

// The variant's exact type picks the binding: Int goes as an integer, QDate as a date, and
// anything else through toString. A column function must therefore wrap its value as one of those
// two types when the column is numeric or a date; an invalid variant would be bound as empty text.
void pVincular(db::ParamRef p, const QVariant& valor)
{
    if (valor.typeId() == QMetaType::Int)
        p.setInteger(valor.toInt());
    else if (valor.typeId() == QMetaType::QDate)
        p.setDate(TDateTime::fromDate(valor.toDate()));
    else
        p.setString(valor.toString());
}

// Binds the named parameters the statement has.
void pParametros(db::Query& q, std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    // Names the statement lacks are skipped, so a caller may offer more values than one variant of
    // the SQL uses. The company statement of S-1005, for instance, has no :Codigo and simply
    // ignores it.
    for (const auto& [nome, valor] : valores)
        if (q.hasParam(QString::fromLatin1(nome)))
            pVincular(q.param(QString::fromLatin1(nome)), valor);
}

// The text is copied into a QString held by the lambda, so the query does not depend on the data.
// The empty third member is the condition of use: with none, fAplica accepts the snapshot for any
// data. An empty parametros is allowed too, because fAbrir tests it before the call.
TPCConsultaInstantaneo fConsulta(const char* sql, std::function<void(db::Query&, const D&)> parametros)
{
    const QString texto = QString::fromUtf8(sql);
    return {[texto](const D&) { return texto; }, std::move(parametros), {}};
}

// Pairs a column stem with the function that reads its value. The stem carries no table number;
// T::colunaSql adds what the table needs, which lets fExiste reuse the S-2205 keys on the S-2200
// table.
TPCColunaRegra fColuna(const char* stem, std::function<QVariant(const D&)> valor)
{
    return {stem, std::move(valor)};
}

// The pointer form of dynamic_cast gives null instead of throwing when the error is not an
// ERegistro. Other exceptions fall back to what(), read as UTF-8.
QString fMensagemErro(const std::exception& erro)
{
    if (const auto* e = dynamic_cast<const ERegistro*>(&erro))
        return e->Texto();
    return QString::fromUtf8(erro.what());
}

// Both joins are left joins, so a company with no row in the joined tables still returns its own
// row. That matters because fHouveAlteracao takes a first snapshot without rows as "no change".
const char* const sqlEmpresa =
    "Select A.INIAT_EMPR, A.FIMAT_EMPR, A.NMTIT_EMPR, A.NOCPF_EMPR, A.NODDD_EMPR, A.NOTEL_EMPR, A.EMAIL_EMPR, "
    "A.NONAT_EMPR, A.CODIG_EMPR, A.RAZAO_EMPR, A.NOCPF_EMPR, A.NOCGC_EMPR, A.PEFPA_EMPR, A.PETER_EMPR, "
    "A.CDFPA_EMPR, A.CDTER_EMPR, A.CDATI_EMPR, B.NTEL2_EMP2, B.NDDD2_EMP2, B.NOMCT_EMP2, B.CPFCT_EMP2, "
    "B.FIXCT_EMP2, B.EMACT_EMP2, B.CELCT_EMP2, B.SIAFI_EMP2, B.CONST_EMP2, B.COOPE_EMP2, B.REGIS_EMP2, "
    "B.DARFP_EMP2, B.CLTRI_EMP2, B.VSUEF_EMP2, B.SITPF_EMP2, B.ISORG_EMP2, B.ISCER_EMP2, B.ISEMI_EMP2, "
    "B.ISVCT_EMP2, B.ISPRO_EMP2, B.ISDPR_EMP2, B.ISDDU_EMP2, B.ISNDU_EMP2, B.NOMEF_EMP2, B.MUNEF_EMP2, "
    "B.SITPJ_EMP2, B.SITPF_EMP2, B.CNPEF_EMP2, B.RPPEF_EMP2, B.PSUEF_EMP2, B.MODCT_EMP2, B.PFXCT_EMP2, "
    "B.CERTI_EMP2, B.PASCT_EMP2, B.CAEPF_EMP2, B.TPCAE_EMP2 "
    "  From TabGrEmpr A "
    "  Left Join TabGrEmp2 B On A.Codig_Empr = B.Codig_Emp2 "
    "  Left Join TabFiEmpr C On A.Codig_Empr = C.Codig_Empr And C.Compe_Empr = :Compe "
    " Where A.Codig_Empr = :Empresa";

// The establishment of an S-1005 row by the screen that registers it.
int fFilial1005(const D& d)
{
    // The result feeds the FILIA key, so the screen must be set in the record before registering.
    // A screen other than these two gives 0.
    switch (d.Esocial.S1005.Tela) {
    case TTelasSistemaFolha::tlEmpresa:
        return d.Esocial.S1005.Codig_Emp2;
    case TTelasSistemaFolha::tlLocaisDeTrabalho:
        return d.Esocial.S1005.Empre_Loca;
    default:
        return 0;
    }
}

// The statement is chosen again each time the snapshot is opened, so Tela must hold the same value
// when the initial data is stored and when it is compared. Otherwise columns of two different
// tables would be set against each other.
QString fSqlDado1005(const D& d)
{
    if (d.Esocial.S1005.Tela == TTelasSistemaFolha::tlLocaisDeTrabalho)
        return QStringLiteral("Select Regpt_Loca, Conap_Loca, Proap_Loca, Intap_Loca, Ented_Loca, Patro_Loca, Condf_Loca, "
                              "Prodf_Loca From TabFpLoca Where Empre_Loca = :Empresa And Codig_Loca = :Codigo");
    return QStringLiteral("Select Regpt_Emp2, Conap_Emp2, Proap_Emp2, Intap_Emp2, Patro_Emp2, Condf_Emp2, Prodf_Emp2, "
                          "Ented_Emp2 From TabGrEmp2 Where Codig_Emp2 = :Empresa");
}

// Fan-out over the companies: one item per company, then the key record.
template <class Item>
void pPreencherEmpresas(TPCLista<Item>& lista, const QList<int>& empresas, const std::function<void(Item&, int)>& item)
{
    // Clearing first keeps a second fill from adding to the companies of the previous one. With no
    // companies the list stays empty, which the ListaPreenchida tests read as "not a fan-out".
    lista.Clear();
    for (int empresa : empresas)
        item(lista.New(), empresa);
}

// S-1030 and S-1040 read the same TabFpCarg row but not the same columns. A change in the law
// fields (NOLEI, DTLEI, STLEI) therefore counts only for S-1030, and one in S1040_CARG only for
// S-1040.
const char* const sqlCargo1030 =
    "Select CODIG_CARG, DESCR_CARG, NOCBO_CARG, ACUMU_CARG, EXCLU_CARG, ESPEC_CARG, NOLEI_CARG, DTLEI_CARG, STLEI_CARG "
    "From TabFpCarg Where Codig_Carg = :Codigo";
const char* const sqlCargo1040 = "Select CODIG_CARG, DESCR_CARG, NOCBO_CARG, S1040_CARG From TabFpCarg Where Codig_Carg = :Codigo";

// Only the table is set; whatever a definition does not assign afterwards keeps the default of the
// type. This is why several definitions assign an empty Questionadas explicitly.
TPCDefinicaoRegraTabela fNova(TEsocialTabelas tabela)
{
    TPCDefinicaoRegraTabela d;
    d.Tabela = tabela;
    return d;
}


// ---- Worker events -----------------------------------------------------------

using TEmpregado = TTelaDeFuncionario TPCDadosTabelasEsocial::*;

// Company (head office), establishment and worker of the event's employee.
std::vector<TPCColunaRegra> fChavesEmpregado(TEmpregado emp)
{
    // The member pointer selects which event's employee record is read, so one list of keys serves
    // all the worker events. The codes are text in the record: " 12 " becomes 12, while a blank or
    // non-numeric code becomes 0. The lambdas hold the pointer by value and can outlive this call.
    return {fColuna("EMPRE", [emp](const D& d) { return QVariant((d.Esocial.*emp).Matriz); }),
            fColuna("FILIA", [emp](const D& d) { return QVariant((d.Esocial.*emp).Empre_Func.trimmed().toInt()); }),
            fColuna("CODIG", [emp](const D& d) { return QVariant((d.Esocial.*emp).Codig_Func.trimmed().toInt()); })};
}

// :Empresa receives the worker's establishment, Empre_Func, and not the head office held in
// Matriz, because the payroll tables are keyed by establishment and worker.
void pParametrosEmpregado(db::Query& q, const TTelaDeFuncionario& f)
{
    pParametros(q, {{"Empresa", f.Empre_Func.trimmed().toInt()}, {"Codigo", f.Codig_Func.trimmed().toInt()}});
}

// Used as an extra of the row and not as a key: the date is stored, but it plays no part in the
// existence checks or in the search for the next sequence.
TPCColunaRegra fDataAlteracao(TEmpregado emp)
{
    return fColuna("DTALT", [emp](const D& d) { return QVariant((d.Esocial.*emp).DtAlt.date()); });
}

// The start of the effect as a date; none when blank or not a date.
QVariant fInicioEfeito(const D& d)
{
    const QString texto = d.Esocial.S2206.DtEfr_2206.trimmed();
    if (!fDataValida(texto, false))
        return {};
    // The two masks differ on purpose: fFormatarData takes "mm" as the month, while in a Qt format
    // "mm" means minutes and the month is "MM". Using the same mask in both places would break the
    // parsing.
    return QDate::fromString(fFormatarData(QStringLiteral("dd/mm/yyyy"), texto), QStringLiteral("dd/MM/yyyy"));
}

// Blank text gives an invalid variant, which makes RegistrarLinha leave the column out of the
// insert instead of writing empty text.
QVariant fDescricaoAlteracao(const D& d)
{
    const QString texto = d.Esocial.S2206.DscAl_2206.trimmed();
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}


// Both joins are inner, so the worker needs rows in all three tables, and the category must be
// outside the list of those without bond. Otherwise no row returns and S-2205 reports no change,
// whatever happened to the dependants. The category list is appended right after "Not In", so it
// must bring its own parentheses.
QString fSqlPessoais()
{
    return QStringLiteral(
        "Select A.Nopis_Func, A.Nomef_Func, A.Sexof_Func, A.Racaf_Func, A.Civil_Func, A.Graui_Func, A.Dtnas_Func, "
        "A.Munic_Func, A.Numcp_Func, A.Sercp_Func, A.Estcp_Func, A.Norgf_Func, A.Tpend_Func, A.Ender_Func, A.Numer_Func, "
        "A.Compl_Func, A.Bairr_Func, A.Nocep_Func, A.Munic_Func, A.Noddd_Func, A.Notel_Func, A.Dtnrg_Func, B.Email_Fun2, "
        "B.Orgrg_Fun2, B.Nocnh_Fun2, B.Ctcnh_Fun2, C.Nmsoc_Fun3, C.Pnasc_Fun3, C.Pnaci_Fun3, C.Nmmae_Fun3, C.Nmpai_Fun3, "
        "C.Noric_Fun3, C.Dtric_Fun3, C.Orric_Fun3, C.Norne_Fun3, C.Dtrne_Fun3, C.Orrne_Fun3, C.Class_Fun3, C.Orcla_Fun3, "
        "C.Emcla_Fun3, C.Vacla_Fun3, C.Emcnh_Fun3, C.Ufcnh_Fun3, C.Prcnh_Fun3, C.Posta_Fun3, C.Presi_Fun3, C.Dtche_Fun3, "
        "C.Cestr_Fun3, C.Cbras_Fun3, C.Qtdfi_Fun3, C.Dfisi_Fun3, C.Dvisu_Fun3, C.Daudi_Fun3, C.Dment_Fun3, C.Dinte_Fun3, "
        "C.Dreab_Fun3, C.Cotad_Fun3, C.Apose_Fun3, C.Noddd_Fun3, C.Notel_Fun3, C.Email_Fun3 "
        "From TabFpFunc A "
        "Join TabFpFun2 B On A.Empre_Func = B.Empre_Fun2 And A.Codig_Func = B.Codig_Fun2 "
        "Join TabFpFun3 C On A.Empre_Func = C.Empre_Fun3 And A.Codig_Func = C.Codig_Fun3 "
        "Where A.Empre_Func = :Empresa And A.Codig_Func = :Codigo And C.Categ_Fun3 Not In ") + TTelaDeFuncionario::getCategoriasTrabSemVinculo();
}

// Uses the same joins and category filter as the personal data query but only contract columns, so
// a new address does not raise S-2206 and a new salary does not raise S-2205.
QString fSqlContrato()
{
    return QStringLiteral(
        "Select A.Sindi_Func, A.Cargo_Func, A.Prais_Func, A.Salar_Func, A.Local_Func, B.Dtfco_Fun2, C.Regim_Fun3, "
        "C.Previ_Fun3, C.Jorns_Fun3, C.Urban_Fun3, C.Dtbas_Fun3, C.Iapre_Fun3, C.Categ_Fun3, C.Contr_Fun3, C.Hrsem_Fun3, "
        "C.Parci_Fun3, C.Alvar_Fun3 "
        "From TabFpFunc A "
        "Join TabFpFun2 B On A.Empre_Func = B.Empre_Fun2 And A.Codig_Func = B.Codig_Fun2 "
        "Join TabFpFun3 C On A.Empre_Func = C.Empre_Fun3 And A.Codig_Func = C.Codig_Fun3 "
        "Where A.Empre_Func = :Empresa And A.Codig_Func = :Codigo And C.Categ_Fun3 Not In ") + TTelaDeFuncionario::getCategoriasTrabSemVinculo();
}

// The category test is "In" where the contract query has "Not In", so a worker falls under S-2306
// or S-2206 and not both; a null category satisfies neither. The left join keeps a worker who has
// no TabFpEstg row, whose B columns are then null.
QString fSqlSemVinculo()
{
    return QStringLiteral(
        "Select A.Cargo_Func, A.Prais_Func, A.Salar_Func, B.Natur_Estg, B.Nivel_Estg, B.Areaa_Estg, B.Napol_Estg, "
        "B.VlBol_Estg, B.Prevt_Estg, B.IeCgc_Estg, B.IeRaz_Estg, B.IeTpe_Estg, B.IeEnd_Estg, B.IeNum_Estg, B.IeBai_Estg, "
        "B.IeCep_Estg, B.IeMun_Estg, B.AiCgc_Estg, B.AiRaz_Estg, B.AiTpe_Estg, B.AiEnd_Estg, B.AiNum_Estg, B.AiBai_Estg, "
        "B.AiCep_Estg, B.AiMun_Estg, B.SeCpf_Estg, B.SeNom_Estg, C.Urban_Fun3 "
        "From TabFpFunc A "
        "Left Join TabFpEstg B On A.Empre_Func = B.Empre_Estg And A.Codig_Func = B.Funci_Estg "
        "Join TabFpFun3 C On A.Empre_Func = C.Empre_Fun3 And A.Codig_Func = C.Codig_Fun3 "
        "Where A.Empre_Func = :Empresa And A.Codig_Func = :Codigo And C.Categ_Fun3 In ") + TTelaDeFuncionario::getCategoriasTrabSemVinculo();
}

// The workers using a schedule (not terminated, with employment bond), each
// with the head office of its company.
void pFuncionariosUsamJornada(D& d, const TPCBaseDAO& dao)
{
    TTelaDeFuncionario& f = d.Esocial.S2206;
    d.Esocial.S2206Lista.Clear();
    // The order by company is needed by the loop below, which looks up the head office only when
    // the company changes. A worker with no TabFpFun3 row has a null category, which "Not In" does
    // not accept, so that worker is not listed.
    auto q = dao.CriarQuery(QStringLiteral("Select A.Empre_Func, A.Codig_Func From TabFpFunc A "
                                           "Left Join TabFpFun3 B On A.Empre_Func = B.Empre_Fun3 And A.Codig_Func = B.Codig_Fun3 "
                                           "Where A.Horar_Func = :Horario And A.Cpres_Func Is Null "
                                           "And B.Categ_Fun3 Not In ")
                            + TTelaDeFuncionario::getCategoriasTrabSemVinculo() + QStringLiteral(" Order By A.Empre_Func, A.Codig_Func"));
    q->param(QStringLiteral("Horario")).setInteger(f.Codig_Horc);
    // On failure the error is shown and the list stays empty, since it was cleared above. The key
    // record is then left untouched.
    try {
        q->open();
    } catch (const std::exception& erro) {
        pExibirErroClasseMensagem(erro);
        return;
    }
    // Remembers the last company so that RetornaMatriz runs once per group: workers of companies
    // 1, 1 and 2 cause two calls. The starting 0 differs from any non-zero code, so the first such
    // worker triggers a lookup.
    int anterior = 0, matriz = 0;
    for (q->first(); !q->eof(); q->next()) {
        const int empresa = q->field(0).asInteger();
        if (empresa != anterior)
            matriz = dao.RetornaMatriz(empresa);
        anterior = empresa;
        // The codes go back to text because T2206 keeps them so; fChavesEmpregado turns them into
        // integers again when the row is built.
        T2206& item = d.Esocial.S2206Lista.New();
        item.Matriz = matriz;
        item.Empre_Func = QString::number(empresa);
        item.Codig_Func = QString::number(q->field(1).asInteger());
        item.Categ_Fun3 = f.Categ_Fun3;
    }
    // The current month and time are set once for the whole list, after the loop, and also when no
    // worker was found.
    d.Esocial.ChavesPrimariasSequencia.Compe = fCompetenciaHoje();
    d.Esocial.ChavesPrimariasSequencia.Dtope = TDateTime::fromDateTime(plat::Clock::now());
}

void pDefinicoesTrabalhadores(std::vector<TPCDefinicaoRegraTabela>& lista)
{
    using E = TEsocialTabelas;
    using O = TPcOperacao;
    using S = TPCDadosTabelasEsocial;

    // Preliminary admission, admission, start without bond: no snapshot, no question.
    const std::pair<E, TEmpregado> simples[] = {{E::S2190, &S::S2190}, {E::S2200, &S::S2200}, {E::S2300, &S::S2300}};
    // With no snapshots, storing the initial data and looking for changes both fall through to the
    // base controller. The empty Questionadas makes fRegistrar skip the two existence checks.
    for (const auto& [tabela, emp] : simples) {
        TPCDefinicaoRegraTabela def = fNova(tabela);
        def.Chaves = fChavesEmpregado(emp);
        def.Questionadas = {};
        lista.push_back(def);
    }

    // Personal data: the worker and the dependants, matched by item number.
    TPCDefinicaoRegraTabela s2205 = fNova(E::S2205);
    // The worker's query must come first: fHouveAlteracao ends with "no change" when the first
    // applicable snapshot has no row. The dependants come second, so a worker without dependants
    // can still be compared.
    s2205.Instantaneos = {
        {[](const D&) { return fSqlPessoais(); }, [](db::Query& q, const D& d) { pParametrosEmpregado(q, d.Esocial.S2205); }, {}},
        fConsulta("Select A.Itemd_Depe, A.Tesoc_Depe, A.Nomed_Depe, A.Dtnas_Depe, A.Nocpf_Depe, A.Tipod_Depe From TabFpDepe A "
                  "Where A.Empre_Depe = :Empresa And A.Funci_Depe = :Codigo Order By A.Itemd_Depe",
                  [](db::Query& q, const D& d) { pParametrosEmpregado(q, d.Esocial.S2205); })};
    s2205.Chaves = fChavesEmpregado(&S::S2205);
    s2205.ExtrasLinha = {fDataAlteracao(&S::S2205)};
    s2205.Questionadas = {O::opInserir, O::opExcluir};
    // Only an insertion reaches RegistrarLinha. An exclusion is questioned like an insertion, but
    // as it is not in this list it does not write a row.
    s2205.ComLinha = {O::opInserir};
    // The check for an earlier insertion looks in S-2200 with the key stems of this definition, so
    // EMPRE, FILIA and CODIG must exist in that table as well. DTALT is kept among the extras and
    // does not enter the search.
    s2205.TabelasInsercao = {E::S2200};
    lista.push_back(s2205);

    // Contract: the worker's contract from the employee screens, or the
    // working hours from the schedules' screen with a fan-out over its workers.
    TPCDefinicaoRegraTabela s2206 = fNova(E::S2206);
    // The conditions on Tela exclude each other, so at most one of the two queries runs. From a
    // screen other than these two neither applies, and fHouveAlteracao answers false.
    s2206.Instantaneos = {
        {[](const D&) { return fSqlContrato(); }, [](db::Query& q, const D& d) { pParametrosEmpregado(q, d.Esocial.S2206); },
         [](const D& d) { return d.Esocial.S2206.Tela == TTelasSistemaFolha::tlFuncionario; }},
        {[](const D&) { return QStringLiteral("Select * From TabFpHorj Where Codig_Horj = :Horario "
                                              "Order By Codig_Horj, Nodia_Horj, Seque_Horj, Jorna_Horj"); },
         [](db::Query& q, const D& d) { pParametros(q, {{"Horario", d.Esocial.S2206.Codig_Horc}}); },
         [](const D& d) { return d.Esocial.S2206.Tela == TTelasSistemaFolha::tlParametrosHorarios; }}};
    s2206.Chaves = fChavesEmpregado(&S::S2206);
    s2206.ExtrasLinha = {fDataAlteracao(&S::S2206), fColuna("DTEFR", fInicioEfeito), fColuna("DSCAL", fDescricaoAlteracao)};
    // RegistrarAlteracaoPadrao receives full column names here, with the table number, and not the
    // bare stems used in ExtrasLinha. Blank fields are left out of the list.
    s2206.ExtrasAlteracao = [](const D& d) {
        QStringList extras;
        if (!d.Esocial.S2206.DtEfr_2206.trimmed().isEmpty())
            extras << QStringLiteral("DTEFR_2206");
        if (!d.Esocial.S2206.DscAl_2206.trimmed().isEmpty())
            extras << QStringLiteral("DSCAL_2206");
        return extras;
    };
    s2206.Questionadas = {O::opInserir, O::opExcluir};
    s2206.ComLinha = {O::opInserir};
    s2206.TabelasInsercao = {E::S2200};
    s2206.PreencherLista = pFuncionariosUsamJornada;
    // While the list has workers, fRegistrar refuses a record without a message; otherwise saving
    // one schedule could open a message for each worker who uses it.
    s2206.ListaPreenchida = [](const D& d) { return !d.Esocial.S2206Lista.isEmpty(); };
    lista.push_back(s2206);

    // Contract of a worker without bond: started by S-2300, or admitted by S-2200.
    TPCDefinicaoRegraTabela s2306 = fNova(E::S2306);
    s2306.Instantaneos = {{[](const D&) { return fSqlSemVinculo(); },
                           [](db::Query& q, const D& d) { pParametrosEmpregado(q, d.Esocial.S2306); }, {}}};
    s2306.Chaves = fChavesEmpregado(&S::S2306);
    s2306.ExtrasLinha = {fDataAlteracao(&S::S2306)};
    s2306.Questionadas = {O::opInserir, O::opExcluir};
    s2306.ComLinha = {O::opInserir};
    // One finished insertion in either table is enough, because fVerificarExisteRegistroInsersao
    // stops at the first table that has one.
    s2306.TabelasInsercao = {E::S2200, E::S2300};
    // An earlier row counts as open until its status is 4. With status 3, for example, it still
    // blocks a new S-2306 operation, whereas for S-2206 the same status no longer counts as open.
    s2306.AbertaAteFinalizar = true;
    lista.push_back(s2306);
}


// ---- Notice and terminations -------------------------------------------------

QString fMesTexto(const QDate& data)
{
    // An invalid date gives an empty text, as QDate::toString does.
    return data.toString(QStringLiteral("yyyyMM"));
}

// The deletion of open rows (of any worker and environment) matching the key
// record's values of the filter columns, for which no payslip qualifies.
// The payslip condition is on TabFpFicc B against the row A; its "%1" marks
// become the row's columns in the order of the stems given.
struct TPCExclusaoSemFolha {
    // The position in this vector names the parameter: the first column is bound as :F0, the
    // second as :F1, and so on.
    std::vector<TPCColunaRegra> Filtro;
    // Built from the data on each run, since S-1200 and S-1299 change the condition with Apura.
    // Its highest "%" mark must match the number of stems in ColunasFolha.
    std::function<QString(const D&)> CondicaoFolha;
    std::vector<const char*> ColunasFolha;
    // Binds what the payslip condition names beyond the filter, such as the payment window. It may
    // be empty.
    std::function<void(db::Query&, const D&)> Parametros;
};

// The returned function captures the table and the rule by value, so it can stay in the definition
// long after the temporary rule passed here is gone.
std::function<bool(const D&, const TPCBaseDAO&)> fExclusaoSemFolha(TEsocialTabelas tabela, TPCExclusaoSemFolha regra)
{
    return [tabela, regra](const D& d, const TPCBaseDAO& dao) {
        const int n = fNumeroTabela(tabela);
        return dao.fExecutarRegistro([&] {
            QStringList condicoes;
            for (std::size_t i = 0; i < regra.Filtro.size(); ++i)
                condicoes << QStringLiteral("A.%1 = :F%2").arg(T::colunaSql(regra.Filtro[i].Stem, n)).arg(i);
            QString folha = regra.CondicaoFolha(d);
            // Each arg call replaces the lowest mark still present, so the order of the stems
            // decides the meaning. With FILIA, COMPE, CODIG, "%1" becomes the row's branch, "%2"
            // its competence and "%3" its worker, each prefixed with "A." to tie the subquery to
            // the row being deleted.
            for (const char* stem : regra.ColunasFolha)
                folha = folha.arg(QStringLiteral("A.") + T::colunaSql(stem, n));
            // The separate null test is needed because in SQL a null status makes "Not In"
            // unknown, and rows without a status would be kept. Rows with status 4, 3 or 2 are not
            // touched, even when no payslip qualifies.
            auto q = dao.CriarQuery(QStringLiteral("Delete From %1 A Where %2 And (A.%3 Not In (4, 3, 2) Or A.%3 Is Null) "
                                                   "And Not Exists (Select 1 From TabFpFicc B Where %4)")
                                        .arg(T::tabelaSql(n), condicoes.join(QStringLiteral(" And ")),
                                             T::colunaSql("STATU", n), folha));
            for (std::size_t i = 0; i < regra.Filtro.size(); ++i)
                pVincular(q->param(QStringLiteral("F%1").arg(i)), regra.Filtro[i].Valor(d));
            if (regra.Parametros)
                regra.Parametros(*q, d);
            q->exec();
        });
    };
}

using C = TChavesPrimariasSequencia;

// Accepts only the integer members of the key record, so the value is bound as an integer. Fields
// of another type, such as Cpres, need their own lambda.
std::function<QVariant(const D&)> fChave(int C::*campo)
{
    return [campo](const D& d) { return QVariant(d.Esocial.ChavesPrimariasSequencia.*campo); };
}

QVariant fCompetenciaRegistro(const D& d)
{
    return d.Esocial.ChavesPrimariasSequencia.Compe;
}

// Deletes the open rows of the branch and competence whose worker has no
// termination payslip (type "07") in it.
std::function<bool(const D&, const TPCBaseDAO&)> fExclusaoDesligamento(TEsocialTabelas tabela)
{
    // One run covers the whole branch and not just the worker being calculated. If workers 10 and
    // 11 have open rows and only 10 has an "07" payslip, only the row of 11 is deleted. EMPRE
    // filters by the key record's company, but the payslip's company is matched with the row's
    // FILIA.
    return fExclusaoSemFolha(
        tabela, {{{"EMPRE", fChave(&C::Empre)}, {"FILIA", fChave(&C::Filia)}, {"COMPE", fCompetenciaRegistro}},
                 [](const D&) {
                     return QStringLiteral("B.Empre_Ficc = %1 And B.Compe_Ficc = %2 And B.Funci_Ficc = %3 "
                                           "And B.TpPgt_Ficc = '07'");
                 },
                 {"FILIA", "COMPE", "CODIG"},
                 {}});
}

// Both parameters must exist in the statement, since they are fetched without a test. "Between"
// includes the two ends, so payslips paid on the first or last day count.
void pJanelaPagamento(db::Query& q, const TDateTime& inicio, const TDateTime& fim)
{
    q.param(QStringLiteral("Inicio")).setDate(inicio);
    q.param(QStringLiteral("Fim")).setDate(fim);
}

void pDefinicoesPeriodicos(std::vector<TPCDefinicaoRegraTabela>& lista)
{
    using E = TEsocialTabelas;
    using O = TPcOperacao;

    // Remuneration: kept while the worker has a payslip of the branch and
    // competence other than the 13th ("06") and, monthly, the termination ("07").
    TPCDefinicaoRegraTabela s1200 = fNova(E::S1200);
    // COMPE is missing from the keys because RegistrarLinha adds it to each row through
    // Competencia; listing it here would name the column twice in the insert.
    s1200.Chaves = {fColuna("EMPRE", fChave(&C::Empre)), fColuna("FILIA", fChave(&C::Filia)),
                    fColuna("CODIG", fChave(&C::Codig)), fColuna("APURA", fChave(&C::Apura))};
    s1200.Exclusao = fExclusaoSemFolha(
        E::S1200, {{{"EMPRE", fChave(&C::Empre)}, {"FILIA", fChave(&C::Filia)}, {"COMPE", fCompetenciaRegistro},
                    {"APURA", fChave(&C::Apura)}},
                   [](const D& d) {
                       // The worker decides the match, row by row. Someone whose only payslip is
                       // an "07" loses the open row when Apura is 1, but keeps it with another
                       // Apura, where only "06" is ruled out.
                       return QStringLiteral("B.Empre_Ficc = %1 And B.Compe_Ficc = %2 And B.Funci_Ficc = %3 "
                                             "And B.TpPgt_Ficc <> '06'")
                              + (d.Esocial.ChavesPrimariasSequencia.Apura == 1 ? QStringLiteral(" And B.TpPgt_Ficc <> '07'")
                                                                               : QString());
                   },
                   {"FILIA", "COMPE", "CODIG"},
                   {}});

    // Payments: kept while the worker has any payslip paid inside the window.
    TPCDefinicaoRegraTabela s1210 = fNova(E::S1210);
    s1210.Chaves = {fColuna("EMPRE", fChave(&C::Empre)), fColuna("FILIA", fChave(&C::Filia)),
                    fColuna("CODIG", fChave(&C::Codig))};
    s1210.Exclusao = fExclusaoSemFolha(
        E::S1210, {{{"EMPRE", fChave(&C::Empre)}, {"FILIA", fChave(&C::Filia)}, {"COMPE", fCompetenciaRegistro}},
                   [](const D&) {
                       // The row is filtered by its competence, but the payslip only by payment
                       // date. A payslip of an earlier month paid inside the window therefore
                       // keeps the row.
                       return QStringLiteral("B.Empre_Ficc = %1 And B.Funci_Ficc = %2 And B.DtPgt_Ficc Between :Inicio And :Fim");
                   },
                   {"FILIA", "CODIG"},
                   [](db::Query& q, const D& d) {
                       pJanelaPagamento(q, d.Esocial.S1210.DtPgt_Ficc_Inicio, d.Esocial.S1210.DtPgt_Ficc_Final);
                   }});
    // The loop goes over pointers so that the settings change the definitions themselves before
    // each is copied into the list; whatever is assigned later would not reach the copy.
    for (TPCDefinicaoRegraTabela* def : {&s1200, &s1210}) {
        def->Competencia = fCompetenciaRegistro;
        def->DataOperacao = [](const D& d) { return QVariant(d.Esocial.ChavesPrimariasSequencia.Dtope.date()); };
        // OPERA and AMBIE come from the key record instead of the operation argument and the
        // container's environment, so the caller must set Opera and Ambie before registering.
        def->OperacaoAmbienteDoRegistro = true;
        def->Questionadas = {};
        def->ComLinha = {O::opInserir};
        lista.push_back(*def);
    }

    // Closing of the company's periodic events (never a reopening here).
    TPCDefinicaoRegraTabela s1299 = fNova(E::S1299);
    // REABE is fixed as "N" in the key and again in the deletion filter, so rows with another
    // REABE value are neither counted in the sequence nor deleted.
    s1299.Chaves = {fColuna("EMPRE", fChave(&C::Empre)), fColuna("APURA", fChave(&C::Apura)),
                    fColuna("REABE", [](const D&) { return QVariant(QStringLiteral("N")); })};
    s1299.Competencia = fCompetenciaRegistro;
    s1299.Questionadas = {};
    s1299.ComLinha = {O::opInserir};
    s1299.Exclusao = fExclusaoSemFolha(
        E::S1299, {{{"EMPRE", fChave(&C::Empre)}, {"COMPE", fCompetenciaRegistro},
                    {"REABE", [](const D&) { return QVariant(QStringLiteral("N")); }}, {"APURA", fChave(&C::Apura)}},
                   [](const D& d) {
                       // The payslips of the whole company count, with no match by worker. With
                       // Apura 1, one payslip other than "06" of the competence, or paid inside
                       // the window, keeps the closing; otherwise an "06" of the competence is
                       // required. The inner parentheses keep the "Or" from escaping the company
                       // and type conditions.
                       if (d.Esocial.ChavesPrimariasSequencia.Apura == 1)
                           return QStringLiteral("B.Empre_Ficc = %1 And B.TpPgt_Ficc <> '06' And (B.Compe_Ficc = %2 "
                                                 "Or B.DtPgt_Ficc Between :Inicio And :Fim)");
                       return QStringLiteral("B.Empre_Ficc = %1 And B.TpPgt_Ficc = '06' And B.Compe_Ficc = %2");
                   },
                   {"EMPRE", "COMPE"},
                   [](db::Query& q, const D& d) {
                       // The text for the other Apura values has no window, so the parameters are
                       // tested before pJanelaPagamento, which expects both to exist.
                       if (q.hasParam(QStringLiteral("Inicio")))
                           pJanelaPagamento(q, d.Esocial.S1299.DtPgt_Ficc_Inicio, d.Esocial.S1299.DtPgt_Ficc_Final);
                   }});
    lista.push_back(s1299);
}

void pDefinicoesDesligamento(std::vector<TPCDefinicaoRegraTabela>& lista)
{
    using E = TEsocialTabelas;
    using O = TPcOperacao;

    // Notice: the notice date keys the row (as the notice's event reads it
    // back); the cancellation (or registration) date is its operation date.
    TPCDefinicaoRegraTabela s2250 = fNova(E::S2250);
    s2250.Chaves = {fColuna("EMPRE", [](const D& d) { return QVariant(d.Esocial.S2250.Matriz); }),
                    fColuna("FILIA", [](const D& d) { return QVariant(d.Esocial.S2250.Empre_Avis); }),
                    fColuna("CODIG", [](const D& d) { return QVariant(d.Esocial.S2250.Funci_Avis); }),
                    fColuna("DTINI", [](const D& d) {
                        const TDateTime aviso = d.Esocial.S2250.Dataa_Avis;
                        // The notice date is used when there is one; without it the key record's
                        // Dtini takes its place, so the key still receives a date.
                        return QVariant((aviso.isEmpty() ? d.Esocial.ChavesPrimariasSequencia.Dtini : aviso).date());
                    })};
    // The competence is the month of Dtini and not the current month, so a notice registered later
    // still falls in the month of its operation date.
    s2250.Competencia = [](const D& d) { return QVariant(fMesTexto(d.Esocial.ChavesPrimariasSequencia.Dtini.date())); };
    s2250.DataOperacao = [](const D& d) { return QVariant(d.Esocial.ChavesPrimariasSequencia.Dtini.date()); };
    s2250.Questionadas = {};
    // The cancellation has to be listed, because fRegistrar turns down an opCancelar that is not
    // in ComLinha before doing anything else. Here it writes a row of its own, as the insertion
    // does.
    s2250.ComLinha = {O::opInserir, O::opCancelar};
    lista.push_back(s2250);

    // Terminations: the key record's values as the calculation sets them.
    for (E tabela : {E::S2299, E::S2399}) {
        TPCDefinicaoRegraTabela def = fNova(tabela);
        auto chave = fChave;
        // CPRES and TPRES belong to the key, so rows of the same worker that differ in either of
        // them have separate sequences.
        def.Chaves = {fColuna("EMPRE", chave(&C::Empre)), fColuna("FILIA", chave(&C::Filia)),
                      fColuna("CODIG", chave(&C::Codig)),
                      fColuna("CPRES", [](const D& d) { return QVariant(d.Esocial.ChavesPrimariasSequencia.Cpres); }),
                      fColuna("TPRES", chave(&C::Tpres))};
        def.Competencia = [](const D& d) { return QVariant(d.Esocial.ChavesPrimariasSequencia.Compe); };
        def.DataOperacao = [](const D& d) { return QVariant(d.Esocial.ChavesPrimariasSequencia.Dtope.date()); };
        def.OperacaoAmbienteDoRegistro = true;
        def.Questionadas = {};
        def.ComLinha = {O::opInserir};
        // An exclusion goes to this function instead of writing a row, since fRegistrar tries
        // Exclusao before it looks at ComLinha.
        def.Exclusao = fExclusaoDesligamento(tabela);
        lista.push_back(def);
    }
}

std::vector<TPCDefinicaoRegraTabela> fDefinicoes()
{
    using E = TEsocialTabelas;
    std::vector<TPCDefinicaoRegraTabela> lista;

    TPCDefinicaoRegraTabela s1000 = fNova(E::S1000);
    s1000.Instantaneos = {fConsulta(sqlEmpresa, [](db::Query& q, const D& d) {
        pParametros(q, {{"Empresa", d.Esocial.S1000.Codig_Empr}, {"Compe", d.Esocial.S1000.Compe_Empr}});
    })};
    s1000.Chaves = {fColuna("EMPRE", [](const D& d) { return QVariant(d.Esocial.S1000.Codig_Empr); })};
    // Exceptions that leave the registration are caught by the controller and shown with the
    // routine's name in front, instead of passing to the caller.
    s1000.ErrosComRotina = true;
    lista.push_back(s1000);

    TPCDefinicaoRegraTabela s1005 = fNova(E::S1005);
    // The company bound must follow the same screen test as fSqlDado1005, or the query would look
    // up the wrong establishment. :Codigo is always offered and is used only by the workplace
    // statement.
    s1005.Instantaneos = {{fSqlDado1005, [](db::Query& q, const D& d) {
                               const T1005& r = d.Esocial.S1005;
                               const bool local = r.Tela == TTelasSistemaFolha::tlLocaisDeTrabalho;
                               pParametros(q, {{"Empresa", local ? r.Empre_Loca : r.Codig_Emp2}, {"Codigo", r.Codig_Loca}});
                           }, {}}};
    s1005.Chaves = {fColuna("EMPRE", [](const D& d) { return QVariant(d.Esocial.S1005.Matriz); }),
                    fColuna("FILIA", [](const D& d) { return QVariant(fFilial1005(d)); }),
                    fColuna("CODIG", [](const D& d) { return QVariant(d.Esocial.S1005.Codig_Loca); })};
    lista.push_back(s1005);

    TPCDefinicaoRegraTabela s1010 = fNova(E::S1010);
    s1010.Instantaneos = {fConsulta(
        "Select CODIG_EVEN, DESCR_EVEN, PERCE_EVEN, ROTIN_EVEN, NATUR_EVEN, IINSS_EVEN, IFGTS_EVEN, IIRRF_EVEN, "
        "ISIND_EVEN, INDSR_EVEN, IFERI_EVEN, I13SL_EVEN, IRESC_EVEN, OBSER_EVEN From TabFpEven Where Codig_Even = :Codigo",
        [](db::Query& q, const D& d) { pParametros(q, {{"Codigo", d.Esocial.S1010.Codig_Even}}); })};
    s1010.Chaves = {fColuna("EMPRE", [](const D& d) { return QVariant(d.Esocial.S1010.Empre_1010); }),
                    fColuna("CODIG", [](const D& d) { return QVariant(d.Esocial.S1010.Codig_Even); })};
    s1010.PreencherLista = [](D& d, const TPCBaseDAO& dao) {
        const QList<int> empresas = dao.ObterEmpresas(TEsocialTabelas::S1010);
        pPreencherEmpresas<T1010>(d.Esocial.S1010Lista, empresas, [&d](T1010& i, int empresa) {
            i.Codig_Even = d.Esocial.S1010.Codig_Even;
            i.Empre_1010 = empresa;
        });
        // Must come before first(), which is not valid on an empty list. The key record then keeps
        // its earlier values.
        if (empresas.isEmpty())
            return;
        auto& c = d.Esocial.ChavesPrimariasSequencia;
        // The key record takes the first company of the list, with the event's code and the
        // current month. The other companies are found only in S1010Lista.
        c.Empre = empresas.first();
        c.Codig = d.Esocial.S1010.Codig_Even;
        c.Compe = fCompetenciaHoje();
    };
    s1010.ListaPreenchida = [](const D& d) { return !d.Esocial.S1010Lista.isEmpty(); };
    lista.push_back(s1010);

    TPCDefinicaoRegraTabela s1020 = fNova(E::S1020);
    s1020.Instantaneos = {fConsulta(
        "Select EMPRE_LOTA, CODIG_LOTA, DESCR_LOTA, TPLOT_LOTA, NOCGC_LOTA, NOCPF_LOTA, NOCNO_LOTA, CDFPA_LOTA, "
        "CDTER_LOTA, CONTR_LOTA, PROPR_LOTA From TabFpLota Where Empre_Lota = :Empresa And Codig_Lota = :Codigo",
        [](db::Query& q, const D& d) {
            pParametros(q, {{"Empresa", d.Esocial.S1020.Empre_Lota}, {"Codigo", d.Esocial.S1020.Codig_Lota}});
        })};
    s1020.Chaves = {fColuna("EMPRE", [](const D& d) { return QVariant(d.Esocial.S1020.Matriz); }),
                    fColuna("FILIA", [](const D& d) { return QVariant(d.Esocial.S1020.Empre_Lota); }),
                    fColuna("CODIG", [](const D& d) { return QVariant(d.Esocial.S1020.Codig_Lota); })};
    // LOCAL is written as 1 in each new row and is also part of the existence checks, so rows with
    // another LOCAL do not count as an earlier insertion or an open operation.
    s1020.Fixas = {fColuna("LOCAL", [](const D&) { return QVariant(1); })};
    s1020.ListaPreenchida = [](const D& d) { return !d.Esocial.S1020Lista.isEmpty(); };
    s1020.ExtrasAlteracao = [](const D&) { return QStringList{QStringLiteral("LOCAL_1020")}; };
    lista.push_back(s1020);

    // Builds the definitions of S-1030 and S-1040, which differ only in table, SQL and container
    // members. Item is deduced from the single record, so the fan-out list must hold that same
    // type. The member pointers are captured by value because the lambdas outlive this call.
    auto cargo = [](E tabela, const char* sql, auto registro, auto itens) {
        using Item = std::decay_t<decltype(std::declval<D&>().Esocial.*registro)>;
        TPCDefinicaoRegraTabela def = fNova(tabela);
        def.Instantaneos = {fConsulta(sql, [registro](db::Query& q, const D& d) {
            pParametros(q, {{"Codigo", (d.Esocial.*registro).Codig_Carg}});
        })};
        def.Chaves = {fColuna("EMPRE", [registro](const D& d) { return QVariant((d.Esocial.*registro).Matriz); }),
                      fColuna("CODIG", [registro](const D& d) { return QVariant((d.Esocial.*registro).Codig_Carg); })};
        def.PreencherLista = [tabela, registro, itens](D& d, const TPCBaseDAO& dao) {
            const QList<int> empresas = dao.ObterEmpresas(tabela);
            const int codigo = (d.Esocial.*registro).Codig_Carg;
            pPreencherEmpresas<Item>(d.Esocial.*itens, empresas, [codigo](Item& i, int empresa) {
                i.Codig_Carg = codigo;
                i.Matriz = empresa;
            });
            // The code is set even when there are no companies; the company and the competence of
            // the key record are not touched here.
            d.Esocial.ChavesPrimariasSequencia.Codig = codigo;
        };
        def.ListaPreenchida = [itens](const D& d) { return !(d.Esocial.*itens).isEmpty(); };
        return def;
    };
    lista.push_back(cargo(E::S1030, sqlCargo1030, &TPCDadosTabelasEsocial::S1030, &TPCDadosTabelasEsocial::S1030Lista));
    lista.push_back(cargo(E::S1040, sqlCargo1040, &TPCDadosTabelasEsocial::S1040, &TPCDadosTabelasEsocial::S1040Lista));

    TPCDefinicaoRegraTabela s1050 = fNova(E::S1050);
    // Every schedule and every interval: any change counts for the schedule saved.
    s1050.Instantaneos = {
        fConsulta("Select CODIG_JOR1, DESCR_JOR1, ENTRA_JOR1, TEMPO_JOR1, FLEXI_JOR1, SAIDA_JOR1 From TabFpJor1 "
                  "Order By CODIG_JOR1",
                  {}),
        fConsulta("Select CODIG_JOR2, SEQUE_JOR2, INTER_JOR2, TEMPO_JOR2, ENTRA_JOR2, SAIDA_JOR2 From TabFpJor2 "
                  "Order By CODIG_JOR2, SEQUE_JOR2",
                  {})};
    // The keys come from the key record and not from S1050. The fan-out below fills only Codig
    // there, so Empre and Compe must be set before a row is registered.
    s1050.Chaves = {fColuna("EMPRE", [](const D& d) { return QVariant(d.Esocial.ChavesPrimariasSequencia.Empre); }),
                    fColuna("CODIG", [](const D& d) { return QVariant(d.Esocial.ChavesPrimariasSequencia.Codig); })};
    s1050.Competencia = [](const D& d) { return QVariant(d.Esocial.ChavesPrimariasSequencia.Compe); };
    s1050.PreencherLista = [](D& d, const TPCBaseDAO& dao) {
        const QList<int> empresas = dao.ObterEmpresas(TEsocialTabelas::S1050);
        const int codigo = d.Esocial.S1050.Codig_Jor1;
        pPreencherEmpresas<T1050>(d.Esocial.S1050Lista, empresas, [codigo](T1050& i, int empresa) {
            i.Codig_Jor1 = codigo;
            i.Empre_Jor1 = empresa;
        });
        d.Esocial.ChavesPrimariasSequencia.Codig = codigo;
    };
    s1050.ListaPreenchida = [](const D& d) { return !d.Esocial.S1050Lista.isEmpty(); };
    lista.push_back(s1050);

    TPCDefinicaoRegraTabela s1070 = fNova(E::S1070);
    auto processo = [](db::Query& q, const D& d) {
        pParametros(q, {{"Empresa", d.Esocial.S1070.Empre_Proc}, {"Numero", d.Esocial.S1070.Numer_Proc}});
    };
    // The process itself comes first: if it has no row, no change is reported and the suspensions
    // are not read. The municipality is a left join, so a process without one still returns its
    // row. Both queries share the same parameters.
    s1070.Instantaneos = {
        fConsulta("Select A.EMPRE_PROC, A.TIPOP_PROC, A.NUMER_PROC, A.AUTOR_PROC, A.MATER_PROC, A.OBSER_PROC, "
                  "A.VARAP_PROC, A.MUNIC_PROC, B.CDRAI_MUNI, B.ESTAD_MUNI From TabFpProc A "
                  "Left Join TabGrMuni B On A.Munic_Proc = B.Codig_Muni "
                  "Where A.Numer_Proc = :Numero And A.Empre_Proc = :Empresa",
                  processo),
        fConsulta("Select EMPRE_SUSP, NPROC_SUSP, CODIG_SUSP, DATAS_SUSP, DEPOS_SUSP, INDIC_SUSP From TabFpSusp "
                  "Where Empre_Susp = :Empresa And Nproc_Susp = :Numero Order By CODIG_SUSP",
                  processo)};
    s1070.Chaves = {fColuna("EMPRE", [](const D& d) { return QVariant(d.Esocial.S1070.Matriz); }),
                    fColuna("PROCE", [](const D& d) { return QVariant(d.Esocial.S1070.Numer_Proc); })};
    lista.push_back(s1070);
    pDefinicoesTrabalhadores(lista);
    pDefinicoesDesligamento(lista);
    pDefinicoesPeriodicos(lista);
    return lista;
}

// Built on the first call and never changed afterwards, so the addresses of its elements stay
// valid until the program ends. The factories capture references to them, so the vector must not
// grow or be rebuilt.
const std::vector<TPCDefinicaoRegraTabela>& definicoes()
{
    static const std::vector<TPCDefinicaoRegraTabela> lista = fDefinicoes();
    return lista;
}

}  // namespace

// Null means the table has no definition in the list, as with S-2230, which has its own
// controller. Otherwise the pointer refers to the static list and must not be deleted.
const TPCDefinicaoRegraTabela* fDefinicaoRegraTabela(TEsocialTabelas tabela)
{
    for (const auto& d : definicoes())
        if (d.Tabela == tabela)
            return &d;
    return nullptr;
}

TPCRegraTabela::TPCRegraTabela(TConexao* AConexao, const TPCDefinicaoRegraTabela& definicao)
    : TPCBaseController(AConexao), FDefinicao(definicao)
{
    // Reserves one slot per snapshot query, so that the index of a query is also the index of its
    // stored rows.
    FDadosIniciais.resize(FDefinicao.Instantaneos.size());
}

// Builds the SQL anew from the data, binds it and returns the open query, which the caller owns.
// Database errors are not handled here; both callers open it inside a try.
std::unique_ptr<db::Query> TPCRegraTabela::fAbrir(std::size_t indice, const TPCDados& dados) const
{
    const TPCConsultaInstantaneo& c = FDefinicao.Instantaneos.at(indice);
    auto q = FDao->CriarQuery(c.Sql(dados));
    if (c.Parametros)
        c.Parametros(*q, dados);
    q->open();
    return q;
}

// Has to run before the screen saves, because what it stores is what fHouveAlteracao later
// compares with. Each query has its own try, so a failure in one does not stop the others.
void TPCRegraTabela::GuardarDadosIniciais(TPCDados& dados)
{
    if (FDefinicao.Instantaneos.empty())
        TPCBaseController::GuardarDadosIniciais(dados);
    for (std::size_t i = 0; i < FDefinicao.Instantaneos.size(); ++i) {
        if (!fAplica(i, dados))
            continue;
        try {
            pGuardarInstantaneo(i, *fAbrir(i, dados));
        } catch (const std::exception& erro) {
            // Empties the slot so that rows from an earlier reading are not compared with the data
            // of this one.
            FDadosIniciais[i] = TConjuntoLinhas();
            pExibirErroClasseMensagem(erro);
        }
    }
}

bool TPCRegraTabela::fAplica(std::size_t indice, const TPCDados& dados) const
{
    const TPCConsultaInstantaneo& c = FDefinicao.Instantaneos.at(indice);
    return !c.Aplica || c.Aplica(dados);
}

// The first snapshot that serves the data decides: no row, no change; then
// any of them differing is a change. Data no snapshot serves never changed.
bool TPCRegraTabela::fHouveAlteracao(TPCDados& dados)
{
    try {
        // Marks the first snapshot that applies, not index 0. On the schedules' screen of S-2206
        // index 0 is skipped, so the query at index 1 is the one whose lack of rows means "no
        // change".
        bool primeira = true;
        for (std::size_t i = 0; i < FDefinicao.Instantaneos.size(); ++i) {
            if (!fAplica(i, dados))
                continue;
            auto q = fAbrir(i, dados);
            if (primeira && q->eof())
                return false;
            primeira = false;
            if (fComparar(i, *q))
                return true;
        }
        return false;
    } catch (const std::exception& erro) {
        // A failed comparison is shown to the user and then counts as no change.
        pExibirErroClasseMensagem(erro);
        return false;
    }
}

bool TPCRegraTabela::fVerificarSeHouveAlteracao(TPCDados& dados)
{
    if (FDefinicao.Instantaneos.empty())
        return TPCBaseController::fVerificarSeHouveAlteracao(dados);
    if (!FDefinicao.ErrosComRotina)
        return fHouveAlteracao(dados);
    try {
        return fHouveAlteracao(dados);
    } catch (const std::exception& erro) {
        plat::messages().warning(QStringLiteral("fVerificarSeHouveAlteracao: ") + fMensagemErro(erro));
        return false;
    }
}

void TPCRegraTabela::pPreencherLista(TPCDados& dados)
{
    if (!FDefinicao.PreencherLista)
        TPCBaseController::pPreencherLista(dados);
    else
        FDefinicao.PreencherLista(dados, *FDao);
}

// Looks for one row with the definition's keys and fixed columns in the container's environment.
// The condition is a pattern: "%1" becomes the operation column and "%2" the status column of the
// table searched, which need not be the definition's own. Errors pass to the caller.
bool TPCRegraTabela::fExiste(TEsocialTabelas tabela, const TPCDados& dados, const QString& condicao, int operacao) const
{
    const int n = fNumeroTabela(tabela);
    QStringList condicoes;
    std::vector<QVariant> valores;
    for (const auto* grupo : {&FDefinicao.Chaves, &FDefinicao.Fixas})
        for (const TPCColunaRegra& c : *grupo) {
            // The size is read before the value is added, so the number in the text is the index
            // the value will have: three keys give :P0, :P1 and :P2, bound in the same order
            // below.
            condicoes << QStringLiteral("%1 = :P%2").arg(T::colunaSql(c.Stem, n)).arg(valores.size());
            valores.push_back(c.Valor(dados));
        }
    auto q = FDao->CriarQuery(QStringLiteral("Select First 1 1 From %1 Where %2 And %3 = :Ambiente And %4")
                                  .arg(T::tabelaSql(n), condicoes.join(QStringLiteral(" And ")), T::colunaSql("AMBIE", n),
                                       condicao.arg(T::colunaSql("OPERA", n), T::colunaSql("STATU", n))));
    for (std::size_t i = 0; i < valores.size(); ++i)
        pVincular(q->param(QStringLiteral("P%1").arg(i)), valores[i]);
    q->param(QStringLiteral("Ambiente")).setInteger(TpAmbienteToInt(dados.Esocial.Ambiente));
    // The insertion check writes its operation as a literal 0 and has no such parameter; the check
    // for open operations does.
    if (q->hasParam(QStringLiteral("Operacao")))
        q->param(QStringLiteral("Operacao")).setInteger(operacao);
    q->open();
    return !q->eof();
}

bool TPCRegraTabela::fVerificarExisteRegistroInsersao(const TPCDados& dados) const
{
    // Without a list of its own, a definition looks for the earlier insertion in its own table. A
    // row counts only with operation 0 and status 4, 3 or 2, so one still open does not allow
    // further operations.
    const std::vector<TEsocialTabelas> tabelas =
        FDefinicao.TabelasInsercao.empty() ? std::vector<TEsocialTabelas>{FDefinicao.Tabela} : FDefinicao.TabelasInsercao;
    for (TEsocialTabelas t : tabelas)
        if (fExiste(t, dados, QStringLiteral("%1 = 0 And %2 In (4, 3, 2)"), 0))
            return true;
    return false;
}

bool TPCRegraTabela::fVerificarExisteRegistroOperacaoEmAberto(const TPCDados& dados, TPcOperacao operacao) const
{
    try {
        // The null test stands beside the status test because a row without a status is open too,
        // and a plain comparison with null would leave it out. An error is shown and the answer is
        // then "none open".
        return fExiste(FDefinicao.Tabela, dados,
                       FDefinicao.AbertaAteFinalizar ? QStringLiteral("%1 = :Operacao And (%2 <> 4 Or %2 Is Null)")
                                                     : QStringLiteral("%1 = :Operacao And (%2 Not In (4, 3, 2) Or %2 Is Null)"),
                       PcOperacaoToInt(operacao));
    } catch (const std::exception& erro) {
        pExibirErroClasseMensagem(erro);
        return false;
    }
}

// Builds one list of columns and one of values in step, so that position i is parameter :Pi in
// both statements. The reading of the sequence and the insert run inside the same
// fExecutarRegistro call, whose result is returned.
bool TPCRegraTabela::RegistrarLinha(const TPCDados& dados, TPcOperacao operacao) const
{
    const int n = fNumeroTabela(FDefinicao.Tabela);
    return FDao->fExecutarRegistro([&] {
        QStringList colunas;
        std::vector<QVariant> valores;
        auto coluna = [&](const char* stem, const QVariant& valor) {
            colunas << T::colunaSql(stem, n);
            valores.push_back(valor);
        };
        for (const auto* grupo : {&FDefinicao.Chaves, &FDefinicao.Fixas})
            for (const TPCColunaRegra& c : *grupo)
                coluna(c.Stem, c.Valor(dados));
        const TChavesPrimariasSequencia& k = dados.Esocial.ChavesPrimariasSequencia;
        const bool doRegistro = FDefinicao.OperacaoAmbienteDoRegistro;
        coluna("COMPE", FDefinicao.Competencia ? FDefinicao.Competencia(dados) : QVariant(fCompetenciaHoje()));
        coluna("DTOPE", FDefinicao.DataOperacao ? FDefinicao.DataOperacao(dados) : QVariant(plat::Clock::today()));
        coluna("OPERA", doRegistro ? k.Opera : PcOperacaoToInt(operacao));
        coluna("AMBIE", doRegistro ? k.Ambie : TpAmbienteToInt(dados.Esocial.Ambiente));
        // Marks where the key of the row ends. For S-2205 it is 7: EMPRE, FILIA, CODIG, COMPE,
        // DTOPE, OPERA and AMBIE. DTALT then becomes :P7, which is inserted but does not take part
        // in the search for the last sequence.
        const int chaveLinha = static_cast<int>(colunas.size());
        for (const TPCColunaRegra& c : FDefinicao.ExtrasLinha) {
            const QVariant valor = c.Valor(dados);
            // An invalid value drops the column from the statement, so blank optional fields are
            // not written.
            if (valor.isValid())
                coluna(c.Stem, valor);
        }
        QStringList parametros, condicoes;
        for (int i = 0; i < colunas.size(); ++i) {
            parametros << QStringLiteral(":P%1").arg(i);
            if (i < chaveLinha)
                condicoes << QStringLiteral("%1 = :P%2").arg(colunas[i]).arg(i);
        }
        auto vincular = [&](db::Query& q) {
            // The same values serve both statements, but the sequence query has only the key
            // parameters, so the others are skipped there.
            for (std::size_t i = 0; i < valores.size(); ++i)
                if (q.hasParam(QStringLiteral("P%1").arg(i)))
                    pVincular(q.param(QStringLiteral("P%1").arg(i)), valores[i]);
        };
        // The next sequence of the row's own key, read right before the insert.
        auto seq = FDao->CriarQuery(QStringLiteral("Select Max(%1) From %2 Where %3")
                                        .arg(T::colunaSql("SEQUE", n), T::tabelaSql(n), condicoes.join(QStringLiteral(" And "))));
        vincular(*seq);
        seq->open();
        // Max returns a null when no row matches, and the sequence then starts at 0. With rows 0
        // and 1 already there, the new one is 2.
        const int seque = seq->eof() || seq->field(0).isNull() ? 0 : seq->field(0).asInteger() + 1;
        auto q = FDao->CriarQuery(QStringLiteral("Insert Into %1 (%2, %3) Values (%4, :Seque)")
                                      .arg(T::tabelaSql(n), colunas.join(QStringLiteral(", ")), T::colunaSql("SEQUE", n),
                                           parametros.join(QStringLiteral(", "))));
        vincular(*q);
        q->param(QStringLiteral("Seque")).setInteger(seque);
        q->exec();
    });
}

// The order of the steps matters: a cancellation not listed is refused first, then the questions
// are checked, then alterations and special deletions take their own paths. Only what remains, and
// is listed in ComLinha, writes a row. False covers both a refusal and an operation the definition
// does not support.
bool TPCRegraTabela::fRegistrar(TPCDados& dados, TPcOperacao operacao)
{
    auto contem = [](const std::vector<TPcOperacao>& lista, TPcOperacao op) {
        return std::find(lista.begin(), lista.end(), op) != lista.end();
    };
    if (operacao == TPcOperacao::opCancelar && !contem(FDefinicao.ComLinha, operacao))
        return false;
    if (contem(FDefinicao.Questionadas, operacao)) {
        // Both checks run even when the first already refuses, because the message needs the two
        // answers. The operation goes on only with an earlier insertion and no open row of the
        // same operation.
        const bool insercao = fVerificarExisteRegistroInsersao(dados);
        const bool aberta = fVerificarExisteRegistroOperacaoEmAberto(dados, operacao);
        if (!insercao || aberta) {
            // Within a fan-out a record refused by the rules is passed over silently.
            if (!FDefinicao.ListaPreenchida || !FDefinicao.ListaPreenchida(dados))
                pExibirMsgVerificaoSePodeContinuarOperacao(insercao, aberta,
                                                           {FDefinicao.Tabela, operacao, dados.Esocial.Ambiente});
            return false;
        }
    }
    if (operacao == TPcOperacao::opAlterar) {
        // The DAO receives only the container and the extra columns, so the table is set in the
        // container before the call. Alterations leave here and do not depend on ComLinha.
        dados.Esocial.Tabela = FDefinicao.Tabela;
        return FDao->RegistrarAlteracaoPadrao(dados, FDefinicao.ExtrasAlteracao ? FDefinicao.ExtrasAlteracao(dados)
                                                                                : QStringList());
    }
    // A definition with its own deletion uses it even if opExcluir were in ComLinha; in that case
    // rows are deleted and no exclusion row is written.
    if (operacao == TPcOperacao::opExcluir && FDefinicao.Exclusao)
        return FDefinicao.Exclusao(dados, *FDao);
    if (!contem(FDefinicao.ComLinha, operacao))
        return false;
    return RegistrarLinha(dados, operacao);
}

// The try is used only by definitions with ErrosComRotina, which turn an exception into a warning
// and false. For the others it passes to the caller.
bool TPCRegraTabela::RegistrarOperacao(TPCDados& dados, TPcOperacao operacao)
{
    if (!FDefinicao.ErrosComRotina)
        return fRegistrar(dados, operacao);
    try {
        return fRegistrar(dados, operacao);
    } catch (const std::exception& erro) {
        plat::messages().warning(QStringLiteral("RegistrarOperacao: ") + fMensagemErro(erro));
        return false;
    }
}

// Must run before a controller of these tables is requested from the factory. The lambdas capture
// a reference to the definition, which is valid because the list is static. S-2230 is registered
// apart, with a class of its own, since it has no entry in the list.
void pRegistrarRegrasTabelas()
{
    for (const TPCDefinicaoRegraTabela& d : definicoes())
        TPCTabelasControllerFactory::Registrar(
            d.Tabela, [&d](TConexao* AConexao) { return std::make_unique<TPCRegraTabela>(AConexao, d); });
    TPCTabelasControllerFactory::Registrar(TEsocialTabelas::S2230, [](TConexao* AConexao) {
        return std::make_unique<TPC2230Controller>(AConexao);
    });
}

}  // namespace panel
