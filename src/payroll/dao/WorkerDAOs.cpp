/*
 * Reads the worker rows from which the worker events are filled, and hands them over as records,
 * lists or single texts. A read of one employee goes through the readers of many, so both share
 * one statement and one way of building the record: the statement's columns and joins and the
 * filling of the record follow the same parts value and must change together. T2200Conjunto keeps
 * such a result and fetches the dependants later through the DAO it was made with. The alteration
 * readers share one lookup by the full work-table key and differ in the columns they ask for.
 */
#include "WorkerDAOs.h"

#include "foundation/LoginContext.h"
#include "foundation/routines/EsocialRoutines.h"
#include "payroll/dao/RecordReader.h"
#include "payroll/payslip/LeituraContracheque.h"

namespace payroll {

namespace {

// The municipality table is joined twice in one statement, so its columns would come back under
// equal names. Each join has its own suffix, which sqlFuncionarios puts on the selected columns
// and montarFuncionario passes to fillRecord; both sides must use the same one.
const QString SufixoEscola = QStringLiteral("_IE");
const QString SufixoAgente = QStringLiteral("_AI");
// The columns of the work place and of the S-2190 worker that their readers read, and no other.
const QStringList ColunasLocalDeTrabalho{"EMPRE_LOCA", "CODIG_LOCA", "DESCR_LOCA", "TPLOT_LOCA", "NOCGC_LOCA",
                                         "NOCEI_LOCA", "NOCNO_LOCA", "CONTR_LOCA", "PROPR_LOCA"};
// The company and the employee code are not in this list, although T2190DAO::Obter selects the row
// by them.
const QStringList ColunasTrabalhadorS2190{"NOCPF_FUNC", "DTNAS_FUNC", "DTADM_FUNC"};
// The worker's columns that its readers use (the worker's events, the registration screens, the import) and
// that its writers write; the old columns no event sends are not read, so text left in one never stops a read.
// The internship and its municipalities are read whole: every column of theirs is used.
const QStringList ColunasFuncionario{
    "EMPRE_FUNC", "CODIG_FUNC", "NOMEF_FUNC", "REGIM_FUNC", "DTADM_FUNC", "CARGO_FUNC", "SALAR_FUNC", "PRAIS_FUNC",
    "HORAR_FUNC", "CONSI_FUNC", "SINDI_FUNC", "LOCAL_FUNC", "CUSTO_FUNC", "TPEND_FUNC", "ENDER_FUNC", "NUMER_FUNC",
    "COMPL_FUNC", "BAIRR_FUNC", "MUNIC_FUNC", "NOCEP_FUNC", "NODDD_FUNC", "NOTEL_FUNC", "DTNAS_FUNC", "LCNAS_FUNC",
    "CIVIL_FUNC", "RACAF_FUNC", "DEFIC_FUNC", "GRAUI_FUNC", "SEXOF_FUNC", "NUMCP_FUNC", "SERCP_FUNC", "ESTCP_FUNC",
    "NOCPF_FUNC", "NOPIS_FUNC", "DTPIS_FUNC", "NORGF_FUNC", "DTFGT_FUNC", "OCORR_FUNC", "TRAIS_FUNC", "ALVAR_FUNC",
    "INSSF_FUNC", "DTNRG_FUNC", "DTCTP_FUNC", "DTRES_FUNC", "CPRES_FUNC", "DTAFA_FUNC", "TPAFA_FUNC", "RTAFA_FUNC"};
const QStringList ColunasComplemento2{
    "EMPRE_FUN2", "CODIG_FUN2", "ORGRG_FUN2", "NOCNH_FUN2", "CTCNH_FUN2", "DTCNH_FUN2", "ATVSN_FUN2", "DTFCO_FUN2",
    "CRONI_FUN2", "EMAIL_FUN2"};
const QStringList ColunasComplemento3{
    "EMPRE_FUN3", "CODIG_FUN3", "TPADM_FUN3", "INADM_FUN3", "REGIM_FUN3", "PREVI_FUN3", "JORNA_FUN3", "URBAN_FUN3",
    "CATEG_FUN3", "CONTR_FUN3", "TEMPO_FUN3", "SUBST_FUN3", "HRSEM_FUN3", "ALVAR_FUN3", "JORNS_FUN3", "DTBAS_FUN3",
    "ESTAT_FUN3", "PROVI_FUN3", "NOMEA_FUN3", "POSSE_FUN3", "EXERC_FUN3", "PRESI_FUN3", "PNASC_FUN3", "PNACI_FUN3",
    "NMPAI_FUN3", "NMMAE_FUN3", "TPFN1_FUN3", "NODDD_FUN3", "NOTEL_FUN3", "TPFN2_FUN3", "POSTA_FUN3", "EMAIL_FUN3",
    "DFISI_FUN3", "DVISU_FUN3", "DAUDI_FUN3", "DMENT_FUN3", "DINTE_FUN3", "DREAB_FUN3", "NORIC_FUN3", "ORRIC_FUN3",
    "DTRIC_FUN3", "ORCNH_FUN3", "UFCNH_FUN3", "EMCNH_FUN3", "PRCNH_FUN3", "NORNE_FUN3", "ORRNE_FUN3", "DTRNE_FUN3",
    "DTCHE_FUN3", "CBRAS_FUN3", "QTDFI_FUN3", "DTNAT_FUN3", "CESTR_FUN3", "CLASS_FUN3", "ORCLA_FUN3", "EMCLA_FUN3",
    "VACLA_FUN3", "DEFIC_FUN3", "CNPJS_FUN3", "MATRS_FUN3", "INICS_FUN3", "APOSE_FUN3", "PARCI_FUN3", "COTAD_FUN3",
    "ITEMP_FUN3", "CTEMP_FUN3", "PTEMP_FUN3", "FTEMP_FUN3", "IAPRE_FUN3", "SEGRE_FUN3", "PESTA_FUN3", "NMSOC_FUN3",
    "ASSEC_FUN3", "S2190_FUN3", "MATRI_FUN3"};

// The work tables whose rows these readers look up, and the column stem they share.
enum class TabelaAlteracao { T2205, T2206, T2306 };

// A new table needs its case here. A value without one would fall through to the empty text, and
// the statement would then name a table and columns without their number.
QString sufixo(TabelaAlteracao t)
{
    switch (t) {
    case TabelaAlteracao::T2205: return QStringLiteral("2205");
    case TabelaAlteracao::T2206: return QStringLiteral("2206");
    case TabelaAlteracao::T2306: return QStringLiteral("2306");
    }
    return QString();
}

// The work-table row with the full key of rDados (the columns named by the fixed suffix).
std::unique_ptr<db::Query> abrirLinhaAlteracao(const TCustomDAO& dao, TabelaAlteracao tabela, const QString& colunas,
                                               const rExportacao& rDados)
{
    // The number goes in twice: first into the column list, then, together with that list, into
    // the statement. For T2205 the list "DTALT_%1 As DTALT" becomes "DTALT_2205 As DTALT", read
    // from TABFP2205 with conditions on EMPRE_2205, FILIA_2205 and so on.
    const QString n = sufixo(tabela);
    QString sql = QStringLiteral("Select %2 From TABFP%1 Where EMPRE_%1 = :EMPRE And FILIA_%1 = :FILIA"
                                 " And CODIG_%1 = :CODIG And COMPE_%1 = :COMPE And DTOPE_%1 = :DTOPE"
                                 " And OPERA_%1 = :OPERA And AMBIE_%1 = :AMBIE And SEQUE_%1 = :SEQUE")
                      .arg(n, colunas.arg(n));
    auto query = dao.CriarQuery(sql);
    query->param(QStringLiteral("EMPRE")).setInteger(rDados.Empre);
    query->param(QStringLiteral("FILIA")).setInteger(rDados.Filia);
    query->param(QStringLiteral("CODIG")).setInteger(rDados.Codig);
    query->param(QStringLiteral("COMPE")).setString(rDados.Compe);
    query->param(QStringLiteral("DTOPE")).setDate(rDados.Dtope);
    query->param(QStringLiteral("OPERA")).setInteger(rDados.Opera);
    query->param(QStringLiteral("AMBIE")).setInteger(rDados.Ambie);
    query->param(QStringLiteral("SEQUE")).setInteger(rDados.Seque);
    query->open();
    return query;
}

// Keeps two cases apart for the caller: -1 says that no row has this key, while a default
// TDateTime says that the row exists but its date is NULL.
TDateTime dataAlteracao(const TCustomDAO& dao, TabelaAlteracao tabela, const rExportacao& rDados)
{
    // The alias lets the field be read under one name whichever table was asked for.
    auto query = abrirLinhaAlteracao(dao, tabela, QStringLiteral("DTALT_%1 As DTALT"), rDados);
    if (query->isEmpty())
        return TDateTime(-1);
    return query->field("DTALT").isNull() ? TDateTime() : query->field("DTALT").asDate();
}

QString cnpjSindicato(const TCustomDAO& dao, int nSindicato)
{
    auto query = dao.CriarQuery(QStringLiteral("Select NOCGC_SIND From TABFPSIND Where CODIG_SIND = :CODIG"));
    query->param(QStringLiteral("CODIG")).setInteger(nSindicato);
    query->open();
    // A missing union and a union without a number both give the empty text, so the caller cannot
    // tell them apart.
    if (query->isEmpty() || query->field("NOCGC_SIND").isNull())
        return QString();
    return TText::trim(query->field("NOCGC_SIND").asString());
}

}  // namespace

namespace {

// The statement of the employees of a company and block of workers, with the parts joined.
QString sqlFuncionarios(PartesFuncionario partes, const QList<int>& bloco)
{
    // The municipalities imply the internship: joins E and F take their codes from columns of D,
    // so D must be in the statement whenever they are. A new value of PartesFuncionario would also
    // count as having the internship here, because the test only excludes Complementos.
    const bool estagio = partes != PartesFuncionario::Complementos;
    const bool municipios = partes == PartesFuncionario::EstagioComMunicipios;
    QString sql = QStringLiteral("Select ") +
                  sqlColumnList(TTabFpFunc::staticMeta(), ColunasFuncionario, QStringLiteral("A")) +
                  QStringLiteral(", ") + sqlColumnList(TTabFpFun2::staticMeta(), ColunasComplemento2, QStringLiteral("B")) +
                  QStringLiteral(", ") + sqlColumnList(TTabFpFun3::staticMeta(), ColunasComplemento3, QStringLiteral("C"));
    if (estagio)
        sql += QStringLiteral(", ") + sqlColumnList(TTabFpEstg::staticMeta(), QStringLiteral("D"));
    if (municipios) {
        sql += QStringLiteral(", ") + sqlColumnList(TTabGrMuni::staticMeta(), QStringLiteral("E"), SufixoEscola) +
               QStringLiteral(", ") + sqlColumnList(TTabGrMuni::staticMeta(), QStringLiteral("F"), SufixoAgente);
    }
    // Left joins keep the employee's row when a complement is missing. With inner joins he would
    // drop out of the result, and lerFuncionarios would then hand out an all-empty record for an
    // employee who exists.
    sql += QStringLiteral(" From TABFPFUNC A"
                          " Left Join TABFPFUN2 B On B.EMPRE_FUN2 = A.EMPRE_FUNC And B.CODIG_FUN2 = A.CODIG_FUNC"
                          " Left Join TABFPFUN3 C On C.EMPRE_FUN3 = A.EMPRE_FUNC And C.CODIG_FUN3 = A.CODIG_FUNC");
    if (estagio)
        sql += QStringLiteral(" Left Join TABFPESTG D On D.EMPRE_ESTG = A.EMPRE_FUNC And D.FUNCI_ESTG = A.CODIG_FUNC");
    if (municipios) {
        sql += QStringLiteral(" Left Join TABGRMUNI E On E.CODIG_MUNI = D.IEMUN_ESTG"
                              " Left Join TABGRMUNI F On F.CODIG_MUNI = D.AIMUN_ESTG");
    }
    // The filter leaves parameters open: lerFuncionarios must set EMPRE and bind the codes with
    // ligarFuncionarios for the same block.
    return sql + QStringLiteral(" Where ") +
           filtroFuncionarios(QStringLiteral("A.EMPRE_FUNC = :EMPRE"), QStringLiteral("A.CODIG_FUNC"), bloco);
}

// The employee of the query's current row, or, without a row, the all-empty
// record; the parts are present (and empty) when their rows are missing.
std::unique_ptr<TTabFpFunc> montarFuncionario(const db::Query* query, PartesFuncionario partes)
{
    // These two tests must stay equal to those in sqlFuncionarios, since fillRecord is asked below
    // for the parts that the statement selected.
    const bool estagio = partes != PartesFuncionario::Complementos;
    const bool municipios = partes == PartesFuncionario::EstagioComMunicipios;
    auto funcionario = std::make_unique<TTabFpFunc>();
    auto fun2 = std::make_unique<TTabFpFun2>();
    auto fun3 = std::make_unique<TTabFpFun3>();
    std::unique_ptr<TTabFpEstg> estg = estagio ? std::make_unique<TTabFpEstg>() : nullptr;
    if (municipios) {
        // estg is not null here, because municipios is true only for a value that also makes
        // estagio true.
        estg->TABGRMUNI_IE = new TTabGrMuni;
        estg->TABGRMUNI_AI = new TTabGrMuni;
    }
    // Without a query the parts are still created and attached, so a caller can follow them to the
    // same depth whether or not the employee was found.
    if (query) {
        fillRecord(*funcionario, *query);
        fillRecord(*fun2, *query);
        fillRecord(*fun3, *query);
        if (estg)
            fillRecord(*estg, *query);
        if (municipios) {
            fillRecord(*estg->TABGRMUNI_IE, *query, FillOptions().suffix(SufixoEscola));
            fillRecord(*estg->TABGRMUNI_AI, *query, FillOptions().suffix(SufixoAgente));
        }
    }
    // The parts are moved into the employee last, after they are filled; from here on the local
    // pointers are empty.
    funcionario->TABFPFUN2 = std::move(fun2);
    funcionario->TABFPFUN3 = std::move(fun3);
    if (estg)
        funcionario->TABFPESTG = std::move(estg);
    return funcionario;
}

}  // namespace

// Asked for 10 and 20 when only 10 is stored, the query loop adds the record of 10 and the last
// loop an empty one under 20. A code given twice has one entry, as the map is keyed by code.
std::map<int, std::unique_ptr<TTabFpFunc>> lerFuncionarios(const TCustomDAO& dao, int nEmpresa,
                                                           const QList<int>& codigos, PartesFuncionario partes)
{
    std::map<int, std::unique_ptr<TTabFpFunc>> funcionarios;
    for (const QList<int>& bloco : blocosFuncionarios(codigos)) {
        auto query = dao.CriarQuery(sqlFuncionarios(partes, bloco));
        query->setKeepPrepared(true);  // the same text for every full lot of an export
        query->param(QStringLiteral("EMPRE")).setInteger(nEmpresa);
        ligarFuncionarios(*query, bloco);
        query->open();
        // The record is filed under the code found in the row, not by position in the block, so
        // the order of the rows does not matter. CODIG_FUNC must therefore stay in
        // ColunasFuncionario.
        for (query->first(); !query->eof(); query->next())
            funcionarios[query->field(QStringLiteral("CODIG_FUNC")).asInteger()] = montarFuncionario(query.get(), partes);
    }
    // This gives each requested code an entry, on which the calls of at() in lerFuncionario and
    // T2200Conjunto::Funcionario rely: at() throws for a missing key.
    for (const int codigo : codigos)
        if (!funcionarios.count(codigo))
            funcionarios[codigo] = montarFuncionario(nullptr, partes);
    return funcionarios;
}

std::unique_ptr<TTabFpFunc> lerFuncionario(const TCustomDAO& dao, int nEmpresa, int cCodigo, PartesFuncionario partes)
{
    // The map is a temporary, so the record is moved out of it and belongs to the caller when the
    // map is destroyed.
    return std::move(lerFuncionarios(dao, nEmpresa, {cCodigo}, partes).at(cCodigo));
}

std::map<int, TObjectList<TTabFpDepe>> lerDependentes(const TCustomDAO& dao, int nEmpresa, const QList<int>& codigos)
{
    // The same list limits the Select and the filling, so the two cannot drift apart. FUNCI_DEPE
    // must stay in it, because the loop below reads it to find the employee.
    const FillOptions opcoes = FillOptions().only(colunasDependente());
    std::map<int, TObjectList<TTabFpDepe>> dependentes;
    for (const QList<int>& bloco : blocosFuncionarios(codigos)) {
        auto query = dao.CriarQuery(sqlSelect(TTabFpDepe::staticMeta(), colunasDependente()) +
                                    QStringLiteral(" Where %1 Order By FUNCI_DEPE, ITEMD_DEPE")
                                        .arg(filtroFuncionarios(QStringLiteral("EMPRE_DEPE = :EMPRE"),
                                                                QStringLiteral("FUNCI_DEPE"), bloco)));
        query->setKeepPrepared(true);
        query->param(QStringLiteral("EMPRE")).setInteger(nEmpresa);
        ligarFuncionarios(*query, bloco);
        query->open();
        for (query->first(); !query->eof(); query->next()) {
            auto dependente = std::make_unique<TTabFpDepe>();
            fillRecord(*dependente, *query, opcoes);
            // The map makes the employee's list at his first dependant and appends the later ones
            // in row order, which is the item order of the statement. An employee without
            // dependants gets no key at all.
            dependentes[query->field(QStringLiteral("FUNCI_DEPE")).asInteger()].push_back(std::move(dependente));
        }
    }
    return dependentes;
}

const QStringList& colunasDependente()
{
    // Built on the first call and shared afterwards. Unlike a constant at file level, it can also
    // be used while other files' static objects are still being initialised.
    static const QStringList colunas{
        "EMPRE_DEPE", "FUNCI_DEPE", "ITEMD_DEPE", "NOMED_DEPE", "DTNAS_DEPE", "SEXOD_DEPE", "TIPOD_DEPE",
        "PAREN_DEPE", "NOCPF_DEPE", "TESOC_DEPE"};
    return colunas;
}

QString reciboMaisRecente(const TCustomDAO& dao, const QString& evento, int nEmpresa, int nFilial, int nFunci)
{
    // Only the work tables of these two events carry a receipt looked up here.
    if (evento != QLatin1String("2190") && evento != QLatin1String("2200"))
        throw std::invalid_argument("no receipt reader for the event " + evento.toStdString());
    // The event becomes part of the table and column names, where a bound parameter cannot stand,
    // hence the check above. The descending order puts the newest finished row first, and only
    // that row is read: if its receipt is NULL the answer is empty, even when an older row has
    // one.
    auto query = dao.CriarQuery(QStringLiteral("Select RECIB_%1 As RECIB From TABFP%1 Where EMPRE_%1 = :EMPRE"
                                               " And FILIA_%1 = :FILIA And CODIG_%1 = :CODIG And AMBIE_%1 = :AMBIE"
                                               " And STATU_%1 = 4 Order By DTPRO_%1 Desc")
                                    .arg(evento));
    query->param(QStringLiteral("EMPRE")).setInteger(nEmpresa);
    query->param(QStringLiteral("FILIA")).setInteger(nFilial);
    query->param(QStringLiteral("CODIG")).setInteger(nFunci);
    // toInt() gives 0 when the value is not a number, and the search then looks for environment 0.
    query->param(QStringLiteral("AMBIE")).setInteger(fAmbienteUsuario().toInt());
    query->open();
    if (query->isEmpty() || query->field("RECIB").isNull())
        return QString();
    return TText::trim(query->field("RECIB").asString());
}

}  // namespace payroll

using payroll::PartesFuncionario;

std::unique_ptr<TTabFpFunc> T2200DAO::ObterFuncionario(int cCodigo, int nEmpresa) const
{
    return payroll::lerFuncionario(*this, nEmpresa < 1 ? IntEmpresaAtual : nEmpresa, cCodigo,
                                   PartesFuncionario::Complementos);
}

T2200Conjunto T2200DAO::ObterFuncionarios(const QList<int>& cCodigos, int nEmpresa) const
{
    return T2200Conjunto(*this, nEmpresa < 1 ? IntEmpresaAtual : nEmpresa, cCodigos);
}

namespace {

// The dependants of one employee, as the set of one reads them; the list is
// emptied first, so that it stays empty when the read fails.
const TObjectList<TTabFpDepe>& dependentesDe(const TCustomDAO& dao, TObjectList<TTabFpDepe>& lista, int nEmpresa,
                                              int nFunci)
{
    lista.clear();
    std::map<int, TObjectList<TTabFpDepe>> lidos = payroll::lerDependentes(dao, nEmpresa, {nFunci});
    // An employee without dependants has no key in the map, and the list stays empty as cleared
    // above.
    if (const auto i = lidos.find(nFunci); i != lidos.end())
        lista = std::move(i->second);
    return lista;
}

}  // namespace

T2200Conjunto::T2200Conjunto(const TCustomDAO& dao, int nEmpresa, const QList<int>& funcionarios,
                             PartesFuncionario partes)
    : m_dao(dao), m_empresa(nEmpresa), m_codigos(funcionarios),
      m_funcionarios(payroll::lerFuncionarios(dao, nEmpresa, funcionarios, partes))
{
}

const TObjectList<TTabFpDepe>& T2200Conjunto::Dependentes(int nFunci)
{
    // The optional tells "not read yet" from "read, nothing found", so a set without dependants is
    // not queried again. If the read throws, nothing is stored and the next call tries again.
    if (!m_dependentes)
        m_dependentes = payroll::lerDependentes(m_dao, m_empresa, m_codigos);
    // The index operator adds an empty list for an employee who has none, which is why this method
    // is not const. References returned earlier stay valid, since inserting into a std::map does
    // not move its entries. A code outside the set also gets an empty list here, whereas
    // Funcionario throws for it.
    return (*m_dependentes)[nFunci];
}

// The company is used as given: unlike in ObterFuncionario, a value below 1 is not replaced by the
// login company.
const TObjectList<TTabFpDepe>& T2200DAO::ObterListaDependentes(int nEmpresa, int nFunci)
{
    return dependentesDe(*this, FResultadoObterListaDependentes, nEmpresa, nFunci);
}

const TObjectList<TTabFpHorj>& T2200DAO::ObterListaJornadas(int nHorario)
{
    // The schedule code is the whole key; no company takes part in it.
    return payroll::readList(*this, FResultadoObterListaJornadas, {{"CODIG_HORJ", nHorario}});
}

std::unique_ptr<TTabFpLoca> T2200DAO::ObterLocalDeTrabalho(int nEmpresa, int nCodigLocalDeTrabalho) const
{
    // The establishment mark is part of the key, so a work place without it is treated like one
    // that does not exist.
    return payroll::findRecord<TTabFpLoca>(
        *this, {{"EMPRE_LOCA", nEmpresa}, {"CODIG_LOCA", nCodigLocalDeTrabalho}, {"S1005_LOCA", QStringLiteral("1")}},
        payroll::FillOptions().only(payroll::ColunasLocalDeTrabalho));
}

QString T2200DAO::ObterSindicato(int nSindicato) const
{
    return payroll::cnpjSindicato(*this, nSindicato);
}

// Gives the same answer as ObterSindicato; a change in cnpjSindicato reaches both.
QString T2200DAO::ObterCnpjSindicato(int nSindicato) const
{
    return payroll::cnpjSindicato(*this, nSindicato);
}

QString T2200DAO::ObterReciboS2190(int nEmpresa, int nFilial, int nFunci) const
{
    return payroll::reciboMaisRecente(*this, QStringLiteral("2190"), nEmpresa, nFilial, nFunci);
}

QString T2200DAO::ObterReciboS2200(int nEmpresa, int nFilial, int nFunci) const
{
    return payroll::reciboMaisRecente(*this, QStringLiteral("2200"), nEmpresa, nFilial, nFunci);
}

// The company comes first here and the code second, the reverse of ObterFuncionario. Both are int,
// so the compiler does not notice a swap. The company is not replaced by the login company either.
std::unique_ptr<TTabFpFunc> T2190DAO::Obter(int nEmpresa, int cCodigo) const
{
    return payroll::readRecord<TTabFpFunc>(*this, {{"EMPRE_FUNC", nEmpresa}, {"CODIG_FUNC", cCodigo}},
                                           payroll::FillOptions().only(payroll::ColunasTrabalhadorS2190));
}

TDateTime T2205DAO::ObterDataAlteracao(const rExportacao& rDados) const
{
    return payroll::dataAlteracao(*this, payroll::TabelaAlteracao::T2205, rDados);
}

TDateTime T2306DAO::ObterDataAlteracao(const rExportacao& rDados) const
{
    return payroll::dataAlteracao(*this, payroll::TabelaAlteracao::T2306, rDados);
}

rDadosAlteracao T2206DAO::ObterDadosAlteracao(const rExportacao& rDados) const
{
    // One query fetches the three values, so they come from the same row. A missing row returns
    // the structure as constructed, without the -1 of the S-2205 and S-2306 readers; here a
    // missing row looks the same as one whose three columns are NULL.
    auto query = payroll::abrirLinhaAlteracao(
        *this, payroll::TabelaAlteracao::T2206,
        QStringLiteral("DTALT_%1 As DTALT, DTEFR_%1 As DTEFR, DSCAL_%1 As DSCAL"), rDados);
    rDadosAlteracao dados;
    if (query->isEmpty())
        return dados;
    const db::Field dtalt = query->field("DTALT");
    const db::Field dtefr = query->field("DTEFR");
    const db::Field dscal = query->field("DSCAL");
    dados.DtAlt = dtalt.isNull() ? TDateTime() : dtalt.asDate();
    dados.DtEfr = dtefr.isNull() ? TDateTime() : dtefr.asDate();
    dados.DscAl = dscal.isNull() ? QString() : payroll::TText::trim(dscal.asString());
    return dados;
}

std::unique_ptr<TTabFpFunc> T2300DAO::ObterFuncionario(int cCodigo, int nEmpresa) const
{
    return payroll::lerFuncionario(*this, nEmpresa < 1 ? IntEmpresaAtual : nEmpresa, cCodigo,
                                   PartesFuncionario::EstagioComMunicipios);
}

// The set is of the same type as in T2200DAO; only the parts differ, and they decide whether the
// records carry the internship and its municipalities.
T2200Conjunto T2300DAO::ObterFuncionarios(const QList<int>& cCodigos, int nEmpresa) const
{
    return T2200Conjunto(*this, nEmpresa < 1 ? IntEmpresaAtual : nEmpresa, cCodigos,
                         PartesFuncionario::EstagioComMunicipios);
}

const TObjectList<TTabFpDepe>& T2300DAO::ObterListaDependentes(int nEmpresa, int nFunci)
{
    return dependentesDe(*this, FResultadoObterListaDependentes, nEmpresa, nFunci);
}
