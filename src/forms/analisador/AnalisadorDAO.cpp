/*
 * Builds and runs the SQL that reads the analyser's candidate records and counts them. Each
 * analysis code has one row in the table of montarConsultas for its query and one in contagens for
 * its count. fSql turns the first, plus the rule columns of TAnalisadorArrayController, into a
 * statement that still holds a company marker and named parameters; fAbrir replaces the marker,
 * binds the parameters and opens the query. Both the queries and the counts are narrowed by
 * escopo, which reads the globals IntProcessamento and IntEmpresaAtual, so these must be set
 * before a call unless all companies are analysed.
 */
#include "forms/analisador/AnalisadorDAO.h"

#include "forms/analisador/AnalisadorArrayController.h"
#include "foundation/LoginContext.h"
#include "foundation/data/CustomDAO.h"
#include "foundation/routines/EsocialRoutines.h"

#include <QHash>
#include <vector>

namespace {

// Joins the category codes into the text of an SQL In list: the codes 7 and 12 give 7,12. The list
// must hold at least one code, because montarConsultas puts it between brackets and In () is not
// valid SQL.
QString categoriasSemVinculo()
{
    QStringList t;
    for (int c : fCategoriasSemVinculo())
        t << QString::number(c);
    return t.join(QLatin1Char(','));
}

// Employees and dependants: no termination (type 0) up to the login competence.
QString semRescisao(const QString& empresa, const QString& funcionario)
{
    // Not Exists keeps the employee when no such termination row is found, so a termination in a
    // competence after :Compe does not exclude the employee yet. :Compe stays in the text as a
    // parameter, which fAbrir binds from StrCompe.
    return QStringLiteral("Not Exists (Select 1 From TabFpResc R Where R.Empre_Resc = %1 And R.Funci_Resc = %2 "
                          "And R.Tipor_Resc = 0 And R.Compe_Resc <= :Compe)")
        .arg(empresa, funcionario);
}

// The inner join leaves out a company without a row in TabGrEmp2. This text and the next are
// namespace constants that montarConsultas reads, so no static object of another source file may
// call fConsultaAnalise while it is being constructed.
const QString FromEmpresa = QStringLiteral("TabGrEmpr A Inner Join TabGrEmp2 B On B.Codig_Emp2 = A.Codig_Empr");
// The left joins keep an employee who has no row in TabFpFun2 or TabFpFun3, with nulls in those
// columns. The text ends in a blank because 2200 and 2300 append one more join to it, under the
// alias H.
const QString FromFuncionario = QStringLiteral(
    "TabFpFunc A Left Join TabFpFun2 B On B.Empre_Fun2 = A.Empre_Func And B.Codig_Fun2 = A.Codig_Func "
    "Left Join TabFpFun3 C On C.Empre_Fun3 = A.Empre_Func And C.Codig_Fun3 = A.Codig_Func "
    "Inner Join TabGrEmpr D On D.Codig_Empr = A.Empre_Func Inner Join TabGrEmp2 G On G.Codig_Emp2 = D.Codig_Empr ");

// The rows fill TConsultaAnalise by position, so their values must follow the order of its fields;
// a field added in the middle shifts the values after it, often without a compile error since so
// many are QString. An empty {} leaves that part out of the statement. Each code must appear once,
// as fConsultaAnalise returns the first match.
std::vector<TConsultaAnalise> montarConsultas()
{
    // Fits only the rows whose joins call TabGrEmp2 by the alias B; the employee joins call it G
    // and those of the dependants F.
    const QString esocialB = QStringLiteral("B.Esoci_Emp2 = 'S'");
    // Shared by 2200 and 2300, whose conditions differ only in the category test added to it: Not
    // In for the first, In for the second. The Coalesce there reads a missing category as 0, so an
    // employee meets exactly one of the two tests; a plain null would meet neither.
    const QString funcionarioSempre = QStringLiteral("G.Esoci_Emp2 = 'S' And ") +
                                      semRescisao(QStringLiteral("A.Empre_Func"), QStringLiteral("A.Codig_Func"));
    // The scope marker sits inside the subquery because F.Empre_Func exists only there. With a
    // company scope the subquery ends in F.Cargo_Func = A.Codig_Carg And F.Empre_Func = :Escopo,
    // and without one the marker is just removed.
    const QString cargos = QStringLiteral(
        "Exists (Select 1 From TabFpFunc F Where F.Cargo_Func = A.Codig_Carg{ESCOPO})");
    const QString descricaoFuncionario = QStringLiteral("Empresa ({EMPRE_FUNC:4}) - Funcionário: {CODIG_FUNC:6} - {NOMEF_FUNC}");
    // 1006 and 2201 are codes of their own that show the labels S-1005 and S-2200, which lets one
    // label have two queries. 1000 and 1006 apply the company filter in list mode only, since
    // their key column is the company code itself.
    return {
        {1000, QStringLiteral("S-1000 Empregador"), QStringLiteral("A.CODIG_EMPR, A.RAZAO_EMPR"), FromEmpresa, esocialB,
         QStringLiteral("A.Estab_Empr = 0"), QStringLiteral("A.Codig_Empr"), true, QStringLiteral("A.Codig_Empr"), {},
         QStringLiteral("A.Codig_Empr"), QStringLiteral("A.Codig_Empr"), QStringLiteral("CODIG_EMPR"),
         QStringLiteral("CODIG_EMPR"), QStringLiteral("RAZAO_EMPR"), {},
         QStringLiteral("Empregador: {CODIG_EMPR:4} - {RAZAO_EMPR}")},
        {1005, QStringLiteral("S-1005 Locais"),
         QStringLiteral("L.EMPRE_LOCA, L.CODIG_LOCA, L.DESCR_LOCA, E.RAZAO_EMPR, E.CODIG_EMPR"),
         QStringLiteral("TabFpLoca L Inner Join TabGrEmpr E On E.Codig_Empr = L.Empre_Loca "
                        "Inner Join TabGrEmp2 B On B.Codig_Emp2 = L.Empre_Loca"),
         QStringLiteral("L.S1005_Loca = '1' And B.Esoci_Emp2 = 'S'"), {}, QStringLiteral("L.Empre_Loca"), false,
         QStringLiteral("L.Codig_Loca"), {}, QStringLiteral("L.Empre_Loca"), QStringLiteral("L.Empre_Loca, L.Codig_Loca"),
         QStringLiteral("CODIG_LOCA"), QStringLiteral("EMPRE_LOCA"), QStringLiteral("RAZAO_EMPR"), {},
         QStringLiteral("Empresa ({CODIG_EMPR:4}) - Local: {CODIG_LOCA:4} - {DESCR_LOCA}")},
        {1006, QStringLiteral("S-1005 Matriz/Filiais"), QStringLiteral("A.CODIG_EMPR, A.RAZAO_EMPR"), FromEmpresa,
         esocialB, {}, QStringLiteral("A.Codig_Empr"), true, QStringLiteral("A.Codig_Empr"), {},
         QStringLiteral("A.Codig_Empr"), QStringLiteral("A.Codig_Empr"), QStringLiteral("CODIG_EMPR"),
         QStringLiteral("CODIG_EMPR"), QStringLiteral("RAZAO_EMPR"), {},
         QStringLiteral("Estabelecimento (Matriz/Filial): {CODIG_EMPR:4} - {RAZAO_EMPR}")},
        {1010, QStringLiteral("S-1010 Rubricas"), QStringLiteral("CODIG_EVEN, DESCR_EVEN"), QStringLiteral("TabFpEven"),
         {}, QStringLiteral("(Natur_Even Is Null Or Natur_Even <> 1)"), {}, false, QStringLiteral("Codig_Even"), {}, {},
         QStringLiteral("Codig_Even"), QStringLiteral("CODIG_EVEN"), {}, {}, {},
         QStringLiteral("Evento: {CODIG_EVEN:3} - {DESCR_EVEN}")},
        {1020, QStringLiteral("S-1020 Lotações"),
         QStringLiteral("L.EMPRE_LOTA, L.CODIG_LOTA, L.DESCR_LOTA, E.RAZAO_EMPR, E.CODIG_EMPR"),
         QStringLiteral("TabFpLota L Inner Join TabGrEmpr E On E.Codig_Empr = L.Empre_Lota "
                        "Inner Join TabGrEmp2 B On B.Codig_Emp2 = L.Empre_Lota"),
         esocialB, {}, QStringLiteral("L.Empre_Lota"), false, QStringLiteral("L.Codig_Lota"), {},
         QStringLiteral("L.Empre_Lota"), QStringLiteral("L.Empre_Lota, L.Codig_Lota"), QStringLiteral("CODIG_LOTA"),
         QStringLiteral("EMPRE_LOTA"), QStringLiteral("RAZAO_EMPR"), {},
         QStringLiteral("Empresa ({CODIG_EMPR:4}) - Lotação: {CODIG_LOTA:4} - {DESCR_LOTA}")},
        {1030, QStringLiteral("S-1030 Cargos\u00A0Públicos"), QStringLiteral("A.CODIG_CARG, A.DESCR_CARG"),
         QStringLiteral("TabFpCarg A"), cargos, {}, {}, false, QStringLiteral("A.Codig_Carg"), {},
         QStringLiteral("F.Empre_Func"), QStringLiteral("A.Codig_Carg"), QStringLiteral("CODIG_CARG"), {}, {}, {},
         QStringLiteral("Cargo Público: {CODIG_CARG:4} - {DESCR_CARG}")},
        {1040, QStringLiteral("S-1040 Funções/Cargos"), QStringLiteral("A.CODIG_CARG, A.DESCR_CARG"),
         QStringLiteral("TabFpCarg A"), cargos, {}, {}, false, QStringLiteral("A.Codig_Carg"), {},
         QStringLiteral("F.Empre_Func"), QStringLiteral("A.Codig_Carg"), QStringLiteral("CODIG_CARG"), {}, {}, {},
         QStringLiteral("Funções/Cargos: {CODIG_CARG:4} - {DESCR_CARG}")},
        {1050, QStringLiteral("S-1050 Horários/Turnos de Trabalho"),
         QStringLiteral("J.CODIG_JOR1, I.CODIG_JOR2, I.SEQUE_JOR2"),
         QStringLiteral("TabFpJor1 J Left Join TabFpJor2 I On I.Codig_Jor2 = J.Codig_Jor1"), {}, {}, {}, false,
         QStringLiteral("J.Codig_Jor1"), QStringLiteral("I.Seque_Jor2"), {}, QStringLiteral("J.Codig_Jor1, I.Seque_Jor2"),
         QStringLiteral("CODIG_JOR1"), {}, {}, {},
         QStringLiteral("Horários/Turnos de Trabalho: {CODIG_JOR1:4} - {DESCR_JOR1}")},
        {2200, QStringLiteral("S-2200 Cadastro Inicial do Vínculo - Funcionários"),
         QStringLiteral("A.EMPRE_FUNC, A.CODIG_FUNC, D.RAZAO_EMPR, A.NOMEF_FUNC"),
         FromFuncionario + QStringLiteral("Left Join TabFpSind H On H.Codig_Sind = A.Sindi_Func"),
         funcionarioSempre + QStringLiteral(" And Coalesce(C.Categ_Fun3, 0) Not In (") + categoriasSemVinculo() +
             QLatin1Char(')'),
         {}, QStringLiteral("A.Empre_Func"), false, QStringLiteral("A.Codig_Func"), {}, QStringLiteral("A.Empre_Func"),
         QStringLiteral("A.Empre_Func, A.Codig_Func"), QStringLiteral("CODIG_FUNC"), QStringLiteral("EMPRE_FUNC"),
         QStringLiteral("RAZAO_EMPR"), {}, descricaoFuncionario},
        {2201, QStringLiteral("S-2200 Cadastro Inicial do Vínculo - Dependentes"),
         QStringLiteral("A.EMPRE_DEPE, A.FUNCI_DEPE, A.ITEMD_DEPE, A.NOMED_DEPE, B.RAZAO_EMPR, C.NOMEF_FUNC, "
                        "A.PAREN_DEPE, A.TIPOD_DEPE"),
         QStringLiteral("TabFpDepe A Inner Join TabGrEmpr B On B.Codig_Empr = A.Empre_Depe "
                        "Inner Join TabFpFunc C On C.Empre_Func = A.Empre_Depe And C.Codig_Func = A.Funci_Depe "
                        "Inner Join TabGrEmp2 F On F.Codig_Emp2 = B.Codig_Empr"),
         QStringLiteral("F.Esoci_Emp2 = 'S' And ") + semRescisao(QStringLiteral("A.Empre_Depe"), QStringLiteral("A.Funci_Depe")),
         {}, QStringLiteral("A.Empre_Depe"), false, QStringLiteral("A.Funci_Depe"), QStringLiteral("A.Itemd_Depe"),
         QStringLiteral("A.Empre_Depe"), QStringLiteral("A.Empre_Depe, A.Funci_Depe, A.Itemd_Depe"),
         QStringLiteral("FUNCI_DEPE"), QStringLiteral("EMPRE_DEPE"), QStringLiteral("RAZAO_EMPR"),
         QStringLiteral("ITEMD_DEPE"),
         QStringLiteral("Empresa ({EMPRE_DEPE:4}) - Funcionário: {FUNCI_DEPE:6} - Dependente: {ITEMD_DEPE:2} - {NOMED_DEPE}")},
        {2300, QStringLiteral("S-2300 Trabalhador Sem Vínculo de Emprego"),
         QStringLiteral("A.EMPRE_FUNC, A.CODIG_FUNC, D.RAZAO_EMPR, A.NOMEF_FUNC"),
         FromFuncionario +
             QStringLiteral("Left Join TabFpEstg H On H.Empre_Estg = A.Empre_Func And H.Funci_Estg = A.Codig_Func"),
         funcionarioSempre + QStringLiteral(" And Coalesce(C.Categ_Fun3, 0) In (") + categoriasSemVinculo() +
             QLatin1Char(')'),
         {}, QStringLiteral("A.Empre_Func"), false, QStringLiteral("A.Codig_Func"), {}, QStringLiteral("A.Empre_Func"),
         QStringLiteral("A.Empre_Func, A.Codig_Func"), QStringLiteral("CODIG_FUNC"), QStringLiteral("EMPRE_FUNC"),
         QStringLiteral("RAZAO_EMPR"), {}, descricaoFuncionario},
    };
}

// The count of records per code: what is counted, from where, and the
// company and scope columns.
struct TContagemAnalise {
    int nTabela;
    // Distinct is needed for 1030 and 1040, where the join to the employees repeats a position for
    // each holder: a position held by three employees must count as 1.
    QString cContar;
    QString cFrom;
    QString cCondicao;
    // Empty for 1010, 1030, 1040 and 1050, whose count is therefore the same whatever company is
    // asked for.
    QString cColunaEmpresa;
    // Empty for 1010 and 1050, which the login scope does not narrow.
    QString cColunaEscopo;
};

// Built on the first call and then kept, so the reference stays valid. The conditions here are
// separate from those of montarConsultas; a change to one table does not reach the other.
const std::vector<TContagemAnalise>& contagens()
{
    static const std::vector<TContagemAnalise> t{
        {1000, QStringLiteral("Count(*)"), QStringLiteral("TabGrEmpr A"), {}, QStringLiteral("A.Codig_Empr"),
         QStringLiteral("A.Codig_Empr")},
        {1005, QStringLiteral("Count(*)"), QStringLiteral("TabFpLoca L"), QStringLiteral("L.S1005_Loca = '1'"),
         QStringLiteral("L.Empre_Loca"), QStringLiteral("L.Empre_Loca")},
        {1006, QStringLiteral("Count(*)"), QStringLiteral("TabGrEmpr A"), {}, QStringLiteral("A.Codig_Empr"),
         QStringLiteral("A.Codig_Empr")},
        {1010, QStringLiteral("Count(*)"), QStringLiteral("TabFpEven"), {}, {}, {}},
        {1020, QStringLiteral("Count(*)"), QStringLiteral("TabFpLota L"), {}, QStringLiteral("L.Empre_Lota"),
         QStringLiteral("L.Empre_Lota")},
        {1030, QStringLiteral("Count(Distinct A.Codig_Carg)"),
         QStringLiteral("TabFpCarg A Inner Join TabFpFunc F On F.Cargo_Func = A.Codig_Carg"), {}, {},
         QStringLiteral("F.Empre_Func")},
        {1040, QStringLiteral("Count(Distinct A.Codig_Carg)"),
         QStringLiteral("TabFpCarg A Inner Join TabFpFunc F On F.Cargo_Func = A.Codig_Carg"), {}, {},
         QStringLiteral("F.Empre_Func")},
        {1050, QStringLiteral("Count(*)"), QStringLiteral("TabFpJor2"), {}, {}, {}},
        {2200, QStringLiteral("Count(*)"), QStringLiteral("TabFpFunc A"), {}, QStringLiteral("A.Empre_Func"),
         QStringLiteral("A.Empre_Func")},
        {2201, QStringLiteral("Count(*)"), QStringLiteral("TabFpDepe A"), {}, QStringLiteral("A.Empre_Depe"),
         QStringLiteral("A.Empre_Depe")},
        {2300, QStringLiteral("Count(*)"), QStringLiteral("TabFpFunc A"), {}, QStringLiteral("A.Empre_Func"),
         QStringLiteral("A.Empre_Func")},
    };
    return t;
}

// Gives the name a selected column has in the result: the part after the last dot, trimmed and in
// upper case, so L.Empre_Loca becomes EMPRE_LOCA. A name without a dot is taken whole.
QString saida(const QString& coluna)
{
    const qsizetype ponto = coluna.lastIndexOf(QLatin1Char('.'));
    return (ponto < 0 ? coluna : coluna.mid(ponto + 1)).trimmed().toUpper();
}

} // namespace

// Searches a table that is built on the first call and not changed afterwards, so the returned
// pointer stays valid and must not be deleted.
const TConsultaAnalise* fConsultaAnalise(int nTabela)
{
    static const std::vector<TConsultaAnalise> consultas = montarConsultas();
    for (const TConsultaAnalise& c : consultas)
        if (c.nTabela == nTabela)
            return &c;
    return nullptr;
}

TAnalisadorDAO::TAnalisadorDAO(bool bTodas) : bAnalisarTodasEmpresas(bTodas) {}

TAnalisadorDAO::TAnalisadorDAO() : bAnalisarTodasEmpresas(fAnalisarTodasEmpresas()) {}

// Gives the condition that ties a company column to the login context, or an empty text when
// nothing is to be restricted. :Escopo is bound to IntEmpresaAtual in both modes, so that global
// holds a company code in company mode and a group code in group mode.
QString TAnalisadorDAO::escopo(const QString& coluna) const
{
    if (bAnalisarTodasEmpresas || coluna.isEmpty())
        return {};
    if (IntProcessamento == ProcessamentoEmpresa)
        return coluna + QStringLiteral(" = :Escopo");
    // A company is in scope when TabFpGrui pairs it with the group, so one group number can cover
    // several companies.
    if (IntProcessamento == ProcessamentoGrupo)
        return QStringLiteral("Exists (Select 1 From TabFpGrui S Where S.Empre_Grui = %1 And S.Grupo_Grui = :Escopo)")
            .arg(coluna);
    return {};
}

// List mode asks only for records the rules' pre-selection lets through. Record mode leaves the
// pre-selection out, so the record is read again whether or not a rule still fails for it. The
// {EMPRESA} marker is left in the text, which cannot run until fAbrir has replaced it.
QString TAnalisadorDAO::fSql(int nTabela, int nEvento, int nItem) const
{
    const TConsultaAnalise* c = fConsultaAnalise(nTabela);
    if (!c)
        return {};
    // The fixed columns first; each rule or condition column once after them.
    QStringList select = c->cColunasFixas.split(QStringLiteral(", "));
    // Grows in step with select. For 1000 it starts as CODIG_EMPR and RAZAO_EMPR, so a rule on
    // RAZAO_EMPR adds no second column. Added columns carry no alias and must be unambiguous among
    // the joined tables. The split above relies on a comma and one blank between the fixed
    // columns.
    QStringList nomes;
    for (const QString& s : select)
        nomes << saida(s);
    for (const QString& coluna : TAnalisadorArrayController::fRetornaColunasLidas(nTabela))
        if (!nomes.contains(coluna.toUpper())) {
            select << coluna;
            nomes << coluna.toUpper();
        }

    const QString cEscopo = escopo(c->cColunaEscopo);
    // Tested on the raw text, before the marker is replaced. For 1030 and 1040 it stops the scope
    // from being added again outside the subquery, where the alias F is unknown.
    const bool escopoDentro = c->cSempre.contains(QStringLiteral("{ESCOPO}"));
    QStringList where;
    if (nEvento <= 0)
        where << TAnalisadorArrayController::fRetornaPreSelecaoSQL(nTabela);
    else {
        where << c->cColunaChave + QStringLiteral(" = :Chave");
        // For 2201 with key 120 and item 2 this gives A.Funci_Depe = :Chave And A.Itemd_Depe =
        // :Item; item 0 reads all dependants of employee 120.
        if (nItem > 0 && !c->cColunaItem.isEmpty())
            where << c->cColunaItem + QStringLiteral(" = :Item");
    }
    if (nEvento <= 0 && !c->cSoLista.isEmpty())
        where << c->cSoLista;
    // Codes such as 2200 keep the company in record mode too, because an employee is identified by
    // company and number together, as the joins show.
    if (!c->cColunaEmpresa.isEmpty() && (nEvento <= 0 || !c->bEmpresaSoLista))
        where << QStringLiteral("{EMPRESA}");
    if (!c->cSempre.isEmpty()) {
        QString sempre = c->cSempre;
        // The marker carries no And of its own, so it is added here, and only when there is a
        // scope.
        sempre.replace(QStringLiteral("{ESCOPO}"), cEscopo.isEmpty() ? QString() : QStringLiteral(" And ") + cEscopo);
        where << sempre;
    }
    if (!escopoDentro && !cEscopo.isEmpty())
        where << cEscopo;

    QString sql = QStringLiteral("Select ") + select.join(QStringLiteral(", ")) + QStringLiteral(" From ") + c->cFrom +
                  QStringLiteral(" Where ") + where.join(QStringLiteral(" And "));
    if (!c->cOrdem.isEmpty())
        sql += QStringLiteral(" Order By ") + c->cOrdem;
    return sql;
}

// Nothing is caught here, unlike in fContarRegistros, so a failing statement reaches the caller.
// The result is null for an unknown code; otherwise the caller owns an open query.
std::unique_ptr<db::Query> TAnalisadorDAO::fAbrir(int nTabela, const foundation::CompanyFilter& cEmpresa, int nEvento,
                                                   int nItem) const
{
    const TConsultaAnalise* c = fConsultaAnalise(nTabela);
    if (!c)
        return {};
    QString sql = fSql(nTabela, nEvento, nItem);
    if (!c->cColunaEmpresa.isEmpty())
        sql.replace(QStringLiteral("{EMPRESA}"), cEmpresa.sql(c->cColunaEmpresa));
    auto q = TCustomDAO().CriarQuery(sql);
    // Which parameters the text holds depends on the mode, the code and the login scope, so each
    // one is looked for before it is bound.
    if (q->hasParam(QStringLiteral("Chave")))
        q->param(QStringLiteral("Chave")).setInteger(nEvento);
    if (q->hasParam(QStringLiteral("Item")))
        q->param(QStringLiteral("Item")).setInteger(nItem);
    if (q->hasParam(QStringLiteral("Compe")))
        q->param(QStringLiteral("Compe")).setString(StrCompe);
    if (q->hasParam(QStringLiteral("Escopo")))
        q->param(QStringLiteral("Escopo")).setInteger(IntEmpresaAtual);
    q->open();
    return q;
}

// Finds the code's row and joins its own condition, the company filter and the login scope, each
// only if present. A code without a row counts 0.
int TAnalisadorDAO::fContarRegistros(int nTabela, int nEmpresa) const
{
    for (const TContagemAnalise& c : contagens()) {
        if (c.nTabela != nTabela)
            continue;
        QStringList where;
        if (!c.cCondicao.isEmpty())
            where << c.cCondicao;
        if (!c.cColunaEmpresa.isEmpty())
            where << (nEmpresa > 0 ? foundation::CompanyFilter::equal(nEmpresa) : StrFiltroEmpresas).sql(c.cColunaEmpresa);
        const QString cEscopo = escopo(c.cColunaEscopo);
        if (!cEscopo.isEmpty())
            where << cEscopo;
        QString sql = QStringLiteral("Select ") + c.cContar + QStringLiteral(" As Qtd From ") + c.cFrom;
        if (!where.isEmpty())
            sql += QStringLiteral(" Where ") + where.join(QStringLiteral(" And "));
        try {
            auto q = TCustomDAO().CriarQuery(sql);
            if (q->hasParam(QStringLiteral("Escopo")))
                q->param(QStringLiteral("Escopo")).setInteger(IntEmpresaAtual);
            q->open();
            return q->isEmpty() ? 0 : q->field(QStringLiteral("Qtd")).asInteger();
        } catch (const std::exception&) {
            // pAnalisar calls for its counts outside its try block, so an exception leaving this
            // method would end the whole analysis.
            return 0;
        }
    }
    return 0;
}
