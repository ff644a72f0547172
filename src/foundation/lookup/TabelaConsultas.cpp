/*
 * Builds one in-memory table of lookup definitions, finds a definition by key, runs its statement
 * on a dataset and turns the row the user picked into a key text. A caller takes a definition from
 * definicao, passes it to pExecutarConsulta with the search text, and after the user has chosen a
 * row gives the same definition and dataset to fChaveConsulta. The table is built once and stays
 * constant, so the definitions can be held by pointer. The statements, the bound parameters and
 * the key parts are tied together by name: a field named in a column or key part has to be one
 * that the statement selects.
 */
#include "foundation/lookup/TabelaConsultas.h"

#include "foundation/LoginContext.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/db/Query.h"

namespace {

// Decodes as UTF-8 because captions such as "Código" and "Usuários" carry accents that a Latin-1
// reading would garble.
QString s(const char* text) { return QString::fromUtf8(text); }

// The caption comes first and the field second; both are text, so swapping them would still
// compile.
TColunaConsulta col(const char* legenda, const char* campo) { return {s(legenda), s(campo)}; }

// Window sizes: two columns, three columns, four columns.
constexpr int L2 = 520, L3 = 680, L4 = 780, ALTURA = 400;

QList<TDefinicaoConsulta> construir()
{
    using T = TTextoPesquisa;
    QList<TDefinicaoConsulta> t;
    // Appends one entry and returns a pointer to it, so that the few entries with an extra flag
    // can set it in the same statement. The pointer is good just until the next append, which may
    // move the list's storage; don't keep it.
    auto add = [&t](const char* chave, const char* titulo, int largura, const char* select, const char* ordem,
                    T texto, QList<TColunaConsulta> colunas, QList<TParteChave> chave_) {
        TDefinicaoConsulta d;
        d.cChave = s(chave);
        d.cTitulo = s(titulo);
        d.nLargura = largura;
        // One height serves every entry; the width is what varies with the number of columns.
        d.nAltura = ALTURA;
        d.cSelect = s(select);
        d.cOrdem = s(ordem);
        d.eTexto = texto;
        d.aColunas = std::move(colunas);
        d.aChave = std::move(chave_);
        t.append(d);
        return &t.last();
    };

    // The key part asks for 3 digits, so event 7 is given back as "007".
    add("TABFPEVEN", "Consulta de Eventos", L2,
        "Select Codig_Even, Descr_Even From TabFpEven Where Upper(Descr_Even) Like Cast(:Pesquisa As VarChar(102))",
        " Order By Codig_Even", T::Maiusculas, {col("Código", "Codig_Even"), col("Descrição", "Descr_Even")},
        {{s("Codig_Even"), 3}});
    // A digit count of 0 gives the code back exactly as the field holds it, with no padding.
    add("TABFPCBO", "Consulta de CBO´s", L2,
        "Select Codig_Cbo, Descr_Cbo From TabFpCbo Where Upper(Descr_Cbo) Like Cast(:Pesquisa As VarChar(102))", " Order By Codig_Cbo",
        T::Maiusculas, {col("Código", "Codig_Cbo"), col("Descrição", "Descr_Cbo")}, {{s("Codig_Cbo"), 0}});
    add("TABFPCARG", "Consulta de Cargos", L2,
        "Select Codig_Carg, Descr_Carg From TabFpCarg Where Upper(Descr_Carg) Like Cast(:Pesquisa As VarChar(102))",
        " Order By Codig_Carg", T::Maiusculas, {col("Código", "Codig_Carg"), col("Descrição", "Descr_Carg")},
        {{s("Codig_Carg"), 3}});
    add("TABFPLOCA", "Consulta de Locais", L4,
        "Select Codig_Loca, Descr_Loca, NoCei_Loca, NoCgc_Loca From TabFpLoca "
        "Where Upper(Descr_Loca) Like Cast(:Pesquisa As VarChar(102)) And Empre_Loca = :Empresa",
        " Order By Codig_Loca", T::Maiusculas,
        {col("Código", "Codig_Loca"), col("Descrição", "Descr_Loca"), col("CEI", "NoCei_Loca"),
         col("CNPJ", "NoCgc_Loca")},
        {{s("Codig_Loca"), 3}});
    // The Case turns the stored S or N into SIM or NÃO and lets other values through. The alias
    // Logon_User keeps the field name that the grid column looks for. The key is the name itself,
    // since no code is selected.
    add("TABFPUSER", "Consulta de Usuários", L2,
        "Select Descr_User, Trim(Case Logon_User When 'S' Then 'SIM' When 'N' Then 'NÃO' Else Logon_User End) "
        "As Logon_User From TabFpUser Where Upper(Descr_User) Like Cast(:Pesquisa As VarChar(102))",
        " Order By Descr_User", T::Maiusculas, {col("Nome", "Descr_User"), col("Logado", "Logon_User")},
        {{s("Descr_User"), 0}})
        ->bAgrupar = true;
    // The flag makes pExecutarConsulta append further conditions with " And ", so this select text
    // must end inside its Where clause. The left join keeps companies that have no row in
    // TabGrEmp2, and alias B must stay because the eSocial condition refers to it.
    add("TABGREMPR", "Consulta de Empresas", L3,
        "Select A.Codig_Empr, A.Razao_Empr, A.Nocgc_Empr From TabGrEmpr A "
        "Left Join TabGrEmp2 B On A.Codig_Empr = B.Codig_Emp2 Where A.Razao_Empr Like Cast(:Pesquisa As VarChar(102))",
        " Order By A.Codig_Empr", T::Maiusculas,
        {col("Código", "Codig_Empr"), col("Razão Social", "Razao_Empr"), col("CNPJ", "Nocgc_Empr")},
        {{s("Codig_Empr"), 4}})
        ->bFiltroEmpresas = true;
    // Bound to the login company through :EmpresaAtual, so the IntEmpresa passed by the caller has
    // no effect here.
    add("TABFPFUNC", "Consulta de Funcionários", L3,
        "Select A.Codig_Func, A.NomeF_Func, A.NoCPF_Func From TabFpFunc A "
        "Inner Join TabGrEmpr B On B.Codig_Empr = A.Empre_Func "
        "Where B.Codig_Empr = :EmpresaAtual And Upper(A.NomeF_Func) Like Cast(:Pesquisa As VarChar(102))",
        " Order By A.Codig_Func", T::Maiusculas,
        {col("Código", "Codig_Func"), col("Funcionário", "NomeF_Func"), col("CPF", "NoCPF_Func")},
        {{s("Codig_Func"), 6}});
    // A dependent is identified by employee and item together, so the key has two parts: employee
    // 12 with item 1 gives "000012;01". The join uses company and employee code, as the code alone
    // may repeat between companies.
    add("TABFPDEPE", "Consulta de Dependentes", L4,
        "Select D.Funci_Depe, F.Nomef_Func, D.ItemD_Depe, D.NomeD_Depe From TabFpDepe D "
        "Inner Join TabFpFunc F On D.Empre_Depe = F.Empre_Func And D.Funci_Depe = F.Codig_Func "
        "Where D.Empre_Depe = :Empresa And Upper(D.NomeD_Depe) Like Cast(:Pesquisa As VarChar(102))",
        "", T::Maiusculas,
        {col("Código", "Funci_Depe"), col("Funcionário", "Nomef_Func"), col("Item", "ItemD_Depe"),
         col("Dependente", "NomeD_Depe")},
        {{s("Funci_Depe"), 6}, {s("ItemD_Depe"), 2}});
    add("TABFPSIND", "Sindicatos", L2,
        "Select Codig_Sind, Descr_Sind From TabFpSind Where Upper(Descr_Sind) Like Cast(:Pesquisa As VarChar(102))",
        " Order By Codig_Sind", T::Maiusculas, {col("Código", "Codig_Sind"), col("Descrição", "Descr_Sind")},
        {{s("Codig_Sind"), 4}});
    add("TABFPHORC", "Descrição de Horários", L2,
        "Select Codig_Horc, Descr_Horc From TabFpHorc Where Upper(Descr_Horc) Like Cast(:Pesquisa As VarChar(102))",
        " Order By Codig_Horc", T::Maiusculas, {col("Código", "Codig_Horc"), col("Descrição", "Descr_Horc")},
        {{s("Codig_Horc"), 4}});
    add("TABGRMUNI", "Municípios", L3,
        "Select Codig_Muni, Descr_Muni, Estad_Muni From TabGrMuni Where Upper(Descr_Muni) Like Cast(:Pesquisa As VarChar(102))",
        " Order By Codig_Muni", T::Maiusculas,
        {col("Código", "Codig_Muni"), col("Nome", "Descr_Muni"), col("UF", "Estad_Muni")},
        {{s("Codig_Muni"), 5}});
    add("TABFPPAIS", "Países - eSocial", L2,
        "Select Codig_Pais, Descr_Pais From TabFpPais Where Upper(Descr_Pais) Like Cast(:Pesquisa As VarChar(102))",
        " Order By Codig_Pais", T::Maiusculas, {col("Código", "Codig_Pais"), col("Descrição", "Descr_Pais")},
        {{s("Codig_Pais"), 3}});
    add("TABGRLOGR", "Tipos de Logradouro", L4,
        "Select Codig_Logr, Esoci_Logr, Lgnis_Logr, Descr_Logr From TabGrLogr Where Upper(Codig_Logr) Like Cast(:Pesquisa As VarChar(102))",
        " Order By Codig_Logr", T::ComoDigitado,
        {col("Tipo", "Codig_Logr"), col("E-Social", "Esoci_Logr"), col("Nis", "Lgnis_Logr"),
         col("Descrição", "Descr_Logr")},
        {{s("Codig_Logr"), 0}});
    // Reads from a stored procedure, which receives the bare text through :Texto, without "%"
    // signs. This is the entry that uses the caller's StrParam.
    add("TABGRCUST", "Centros de Custo", L3,
        "Select Local_Cust, Codig_Cust, Descr_Cust From SpGrCust_Apr(:Texto, :EmpresaAtual, :Param, 2)", "",
        T::ComoDigitado, {col("Local", "Local_Cust"), col("Código", "Codig_Cust"), col("Descrição", "Descr_Cust")},
        {{s("Local_Cust"), 4}, {s("Codig_Cust"), 0}});
    add("TABGRCNAE", "CNAE", L2, "Select C2007_Cnae, Descr_Cnae From SpGrCnae_Apr(:Texto, 1)", "",
        T::ComoDigitado, {col("Código", "C2007_Cnae"), col("Descrição", "Descr_Cnae")}, {{s("C2007_Cnae"), 0}});
    // Upper is applied to both sides in the statement, so the text can be bound as typed and still
    // match regardless of case.
    add("TABFPJOR1", "Jornadas de Trabalho", L2,
        "Select Codig_Jor1, Descr_Jor1 From TabFpJor1 Where Upper(Descr_Jor1) Like Upper(Cast(:Pesquisa As VarChar(102)))",
        " Order By Codig_Jor1", T::ComoDigitado, {col("Código", "Codig_Jor1"), col("Descrição", "Descr_Jor1")},
        {{s("Codig_Jor1"), 0}});
    // Codes of three characters or fewer are left out: a code "A00" is not listed, while "A000"
    // is.
    add("TABFPCID", "CID", L2,
        "Select Codig_Cid, Descr_Cid From TabFpCid "
        "Where Char_Length(Trim(Codig_Cid)) > 3 And Upper(Descr_Cid) Like Upper(Cast(:Pesquisa As VarChar(102)))",
        " Order By Codig_Cid", T::ComoDigitado, {col("Código", "Codig_Cid"), col("Descrição", "Descr_Cid")},
        {{s("Codig_Cid"), 0}});
    // This entry and the next read the same table and differ in the Tabel_Tabe value; the suffix
    // of the key keeps the two apart.
    add("TABFPTABE_03", "Naturezas de Rúbrica", L2,
        "Select Codig_Tabe, Descr_Tabe From TabEsTabe Where Tabel_Tabe = '03' And Upper(Descr_Tabe) Like Cast(:Pesquisa As VarChar(102))",
        "", T::Maiusculas, {col("Código", "Codig_Tabe"), col("Descrição", "Descr_Tabe")}, {{s("Codig_Tabe"), 0}});
    add("TABFPTABE_18", "Motivos de Afastamento", L2,
        "Select Codig_Tabe, Descr_Tabe From TabEsTabe Where Tabel_Tabe = '18' And Upper(Descr_Tabe) Like Cast(:Pesquisa As VarChar(102))",
        "", T::Maiusculas, {col("Código", "Codig_Tabe"), col("Descrição", "Descr_Tabe")}, {{s("Codig_Tabe"), 0}});
    add("TABFPLOTA", "Lotações", L2,
        "Select Codig_Lota, Descr_Lota From TabFpLota Where Upper(Descr_Lota) Like Cast(:Pesquisa As VarChar(102)) And Empre_Lota = :Empresa",
        " Order By Codig_Lota", T::Maiusculas, {col("Código", "Codig_Lota"), col("Descrição", "Descr_Lota")},
        {{s("Codig_Lota"), 3}});
    // Columns and key parts use the aliases Tipo and Numero, not the table's field names. The key
    // carries the full type caption: type 2 with number 123 gives "2-Judicial;123". A type outside
    // 1 to 4 yields an empty first part, and the separator remains.
    add("TABFPPROC", "Processos Administrativos/Judiciais", L3,
        "Select Trim(Case Tipop_Proc When 1 Then '1-Administrativo' When 2 Then '2-Judicial' "
        "When 3 Then '3-Número de Benefício (NB) do INSS' When 4 Then '4-Processo FAP' Else '' End) As Tipo, "
        "Numer_Proc As Numero From TabFpProc Where Upper(Numer_Proc) Like Cast(:Pesquisa As VarChar(102)) And Empre_Proc = :Empresa",
        " Order By Numer_Proc", T::Maiusculas, {col("Tipo", "Tipo"), col("Número", "Numero")},
        {{s("Tipo"), 0}, {s("Numero"), 0}});
    return t;
}

}  // namespace

// Built on the first call and kept until the program ends, so references and pointers into it stay
// valid. Initialisation of a local static is thread-safe in C++.
const QList<TDefinicaoConsulta>& TTabelaConsultas::todas()
{
    static const QList<TDefinicaoConsulta> tabela = construir();
    return tabela;
}

// Surrounding blanks and case in the argument don't matter: " tabfpeven " finds TABFPEVEN. Only
// the argument is normalised, so keys in the table must be written in upper case. The first match
// wins, so a duplicate key further down would never be reached.
const TDefinicaoConsulta* TTabelaConsultas::definicao(const QString& cChave)
{
    const QString chave = cChave.trimmed().toUpper();
    for (const TDefinicaoConsulta& d : todas())
        if (d.cChave == chave)
            return &d;
    return nullptr;
}

void pExecutarConsulta(const TDefinicaoConsulta& def, db::Query& dataset, const QString& cPesquisa,
                       const TParametrosConsulta& params)
{
    // Works on a copy, because the definition is shared by all callers and must not pick up the
    // added conditions.
    QString sql = def.cSelect;
    if (def.bFiltroEmpresas) {
        // The condition is joined into the statement text, so it has to come before cOrdem is
        // appended; after an Order By it would be a syntax error.
        sql += QStringLiteral(" And ") + StrFiltroEmpresas.sql(QStringLiteral("A.Codig_Empr"));
        // Narrows the list to companies marked 'S'. A company without a TabGrEmp2 row has a null
        // there and drops out as well.
        if (fFiltrarEmpresasObrigadas())
            sql += QStringLiteral(" And B.Esoci_Emp2 = 'S'");
    }
    sql += def.cOrdem;

    dataset.close();
    dataset.setSql(sql);
    // Cutting to 100 characters leaves room for the two "%" signs, which makes the 102 of the
    // VarChar in the statements. Raising the limit means changing those casts too.
    const QString digitado = cPesquisa.left(TamanhoMaximoPesquisa);
    // "sal" becomes "SAL" for entries that compare with an upper-cased column, and is then bound
    // as "%SAL%". An empty search gives "%%", which matches any description that is not null.
    const QString texto = def.eTexto == TTextoPesquisa::Maiusculas ? digitado.toUpper() : digitado;
    // Each statement uses just some of the parameters, so each one is looked up before it is
    // bound. A new entry can use any of these five names without changes here.
    if (dataset.hasParam(QStringLiteral("Pesquisa")))
        dataset.param(QStringLiteral("Pesquisa")).setString(QLatin1Char('%') + texto + QLatin1Char('%'));
    // Takes the same prepared text as :Pesquisa, so an entry using :Texto has to be ComoDigitado
    // to receive it in the typed case.
    if (dataset.hasParam(QStringLiteral("Texto")))
        dataset.param(QStringLiteral("Texto")).setString(texto);
    if (dataset.hasParam(QStringLiteral("Empresa")))
        dataset.param(QStringLiteral("Empresa")).setInteger(params.IntEmpresa);
    // Comes from the login context and not from params, so the caller can't redirect these lookups
    // to another company.
    if (dataset.hasParam(QStringLiteral("EmpresaAtual")))
        dataset.param(QStringLiteral("EmpresaAtual")).setInteger(IntEmpresaAtual);
    if (dataset.hasParam(QStringLiteral("Param")))
        dataset.param(QStringLiteral("Param")).setString(params.StrParam);
    dataset.open();
}

// Reads the dataset's current row, so the dataset must be open and positioned on the chosen row,
// with the same definition it was opened with.
QString fChaveConsulta(const TDefinicaoConsulta& def, const db::Query& dataset)
{
    QStringList partes;
    for (const TParteChave& p : def.aChave) {
        const QString valor = dataset.field(p.cCampo).asString();
        // Padding is applied part by part, according to the digits declared in the table.
        partes << (p.nDigitos > 0 ? fFormatarNumero(valor, p.nDigitos) : valor);
    }
    // Parts follow the order of aChave, which a caller that splits the key relies on. A key with a
    // single part has no separator.
    return partes.join(QLatin1Char(';'));
}
