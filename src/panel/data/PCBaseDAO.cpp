/*
 * Reads a work table's key and NOT NULL columns from the Firebird catalogue, builds SQL text from
 * those names and fills the matching parameters from the key record. An alteration row takes the
 * whole path: column list, insert text, next sequence from the highest stored one, parameters,
 * execution, commit. The Where and insert statements share one filling routine, which works
 * because a column and its parameter have the same name. Database errors in the readers and
 * writers end in a warning, so callers must judge by the result: an empty list, -1, false or the
 * company itself.
 */
#include "panel/data/PCBaseDAO.h"

#include "export/codes/TabelasEventos.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Messages.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <functional>

namespace panel {

namespace {

using T = TTabelasEventos;

// A name from the catalogue that may go into a statement.
bool fIdentificadorSimples(const QString& nome)
{
    // The anchored pattern has to match the whole name: EMPRE_1010 passes, while Empre_1010, an
    // empty name or one holding a blank or a quote fails. Column names are joined into the SQL
    // text because they cannot be bound as values, so they have to pass here first.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9_$]+")));
    return re.match(nome).hasMatch();
}

// Derived classes are tested before their bases: ERegistro is a std::runtime_error and
// std::invalid_argument is a std::logic_error, so the reverse order would report the base name. An
// exception of another kind falls through to the general name at the end.
QString fClasse(const std::exception& erro)
{
    if (dynamic_cast<const db::Error*>(&erro))
        return QStringLiteral("db::Error");
    if (dynamic_cast<const ERegistro*>(&erro))
        return QStringLiteral("ERegistro");
    if (dynamic_cast<const std::invalid_argument*>(&erro))
        return QStringLiteral("std::invalid_argument");
    if (dynamic_cast<const std::logic_error*>(&erro))
        return QStringLiteral("std::logic_error");
    if (dynamic_cast<const std::runtime_error*>(&erro))
        return QStringLiteral("std::runtime_error");
    return QStringLiteral("std::exception");
}

// ERegistro keeps its text as a QString, so it is returned without a round trip through what().
// For the other exceptions what() is read as UTF-8.
QString fMensagem(const std::exception& erro)
{
    if (const auto* e = dynamic_cast<const db::Error*>(&erro))
        return e->message();
    if (const auto* e = dynamic_cast<const ERegistro*>(&erro))
        return e->Texto();
    return QString::fromUtf8(erro.what());
}

// A key parameter: the column prefix and how the key record fills it.
struct TPrefixoChave {
    // The prefix ends with the underscore and carries no table number; the digits are added when a
    // statement is filled.
    const char* prefixo;
    std::function<void(db::ParamRef, const TPCDados&)> preencher;
};

const std::vector<TPrefixoChave>& prefixosChave()
{
    using C = TChavesPrimariasSequencia;
    // These three makers turn a member of the key record into a setter of the right type. The
    // inner lambda copies the member pointer, so it stays valid after this function returns, and
    // the record itself is passed only when a parameter is filled.
    auto inteiro = [](int C::*campo) {
        return [campo](db::ParamRef p, const TPCDados& d) { p.setInteger(d.Esocial.ChavesPrimariasSequencia.*campo); };
    };
    auto texto = [](QString C::*campo) {
        return [campo](db::ParamRef p, const TPCDados& d) { p.setString(d.Esocial.ChavesPrimariasSequencia.*campo); };
    };
    auto data = [](TDateTime C::*campo) {
        return [campo](db::ParamRef p, const TPCDados& d) { p.setDate(d.Esocial.ChavesPrimariasSequencia.*campo); };
    };
    // One list serves all the work tables, since a prefix that a statement does not use is
    // skipped. It is built on the first call and then shared. A key column with a new prefix needs
    // an entry here, or its parameter is left unfilled.
    static const std::vector<TPrefixoChave> prefixos = {
        {"Empre_", inteiro(&C::Empre)},
        {"Tpres_", inteiro(&C::Tpres)},
        {"TpEnv_", texto(&C::TpEnv)},
        {"Filia_", inteiro(&C::Filia)},
        {"Opera_", inteiro(&C::Opera)},
        {"Ambie_", inteiro(&C::Ambie)},
        {"Codig_", inteiro(&C::Codig)},
        {"Seque_", inteiro(&C::Seque)},
        {"Cpres_", texto(&C::Cpres)},
        {"Compe_", texto(&C::Compe)},
        {"Dtope_", data(&C::Dtope)},
        {"Proce_", texto(&C::Proce)},
        {"Dtini_", data(&C::Dtini)},
        {"Apura_", inteiro(&C::Apura)},
        // Key columns of the leave and the closing work tables: without them
        // their sequences and alteration rows could not be keyed.
        {"Tafas_", [](db::ParamRef p, const TPCDados& d) { p.setInteger(d.Esocial.S2230.Tafas_2230); }},
        {"Reabe_", [](db::ParamRef p, const TPCDados&) { p.setString(QStringLiteral("N")); }},
    };
    return prefixos;
}

// Fills, for each prefix, the parameter prefix + digits when the statement has it.
template <class Lista>
void pPreencher(const Lista& lista, const TPCDados& dados, TEsocialTabelas tabela, db::Query& query)
{
    // For S1010 the digits are "1010", so the prefix "Empre_" looks for the parameter
    // "Empre_1010". Asking hasParam first lets the same list fill a Where without the sequence and
    // an insert with it.
    const QString digitos = QString::number(fNumeroTabela(tabela));
    for (const auto& item : lista) {
        const QString nome = QString::fromLatin1(item.prefixo) + digitos;
        if (query.hasParam(nome))
            item.preencher(query.param(nome), dados);
    }
}

// Turns an exception from a filling step into a warning that names the routine, then returns
// normally, so the calling method continues.
void pPreencherComAviso(const std::function<void()>& passo, const char* rotina)
{
    try {
        passo();
    } catch (const std::exception&) {
        plat::messages().warning(QStringLiteral("Error em \"%1\" !").arg(QString::fromLatin1(rotina)));
    }
}

}  // namespace

QString fTextoClasseMensagem(const std::exception& erro)
{
    return QStringLiteral(" Classe: ") + fClasse(erro) + QStringLiteral("\r\n\r\n Messagem: ") + fMensagem(erro);
}

QString pExibirErroClasseMensagem(const std::exception& erro)
{
    const QString texto = fTextoClasseMensagem(erro);
    plat::messages().warning(texto);
    return texto;
}

QString TPCBaseDAO::MsgChavesPrimarias()
{
    return QStringLiteral("Não foi possível localizar as chaves primárias da tabela !");
}

QString TPCBaseDAO::MsgCamposNotNull()
{
    return QStringLiteral("Não foi possível localizar os campos com \"Not Null\" da tabela !");
}

QString TPCBaseDAO::MsgSequenciaAtual()
{
    return QStringLiteral("Não foi possível localizar a sequência atual !");
}

QString TPCBaseDAO::fNomeCatalogo(TEsocialTabelas tabela)
{
    return T::nomeTabela(fNumeroTabela(tabela));
}

// Shared reader of both catalogue lists. The SQL must have a :Tabela parameter and give its column
// the alias "nome"; aviso is the warning for an empty result, whether nothing was found or the
// read failed.
QStringList TPCBaseDAO::fColunasCatalogo(const QString& sql, TEsocialTabelas tabela, const QString& aviso) const
{
    QStringList nomes;
    try {
        auto q = CriarQuery(sql);
        q->param(QStringLiteral("Tabela")).setString(fNomeCatalogo(tabela));
        q->open();
        for (q->first(); !q->eof(); q->next()) {
            // Firebird stores catalogue names in blank-padded CHAR columns; without trimming, the
            // padding would fail the identifier check.
            const QString nome = q->field(QStringLiteral("nome")).asString().trimmed();
            if (!fIdentificadorSimples(nome))
                throw ERegistro(QStringLiteral("Nome de coluna inválido no catálogo: ") + nome);
            nomes << nome;
        }
    } catch (const std::exception&) {
        // A list cut short by an error is dropped completely: a partial key would build a Where
        // that matches rows of other keys.
        nomes.clear();
    }
    if (nomes.isEmpty())
        plat::messages().warning(aviso);
    return nomes;
}

QStringList TPCBaseDAO::GetChavesPrimarias(TEsocialTabelas tabela) const
{
    // The constraint gives the name of its index and each index segment is one key column, so a
    // key of four columns comes back as four rows, ordered by their place in the key.
    return fColunasCatalogo(QStringLiteral("Select s.rdb$field_name As nome "
                                           "  From rdb$relation_constraints c "
                                           "  Join rdb$index_segments s On s.rdb$index_name = c.rdb$index_name "
                                           " Where Upper(c.rdb$relation_name) = :Tabela "
                                           "   And Upper(c.rdb$constraint_type) = 'PRIMARY KEY' "
                                           " Order By s.rdb$field_position"),
                            tabela, MsgChavesPrimarias());
}

QStringList TPCBaseDAO::GetCamposNotNull(TEsocialTabelas tabela) const
{
    return fColunasCatalogo(QStringLiteral("Select RDB$FIELD_NAME As nome From RDB$RELATION_FIELDS "
                                           " Where Upper(RDB$RELATION_NAME) = :Tabela And RDB$NULL_FLAG = 1 "
                                           " Order By RDB$FIELD_POSITION"),
                            tabela, MsgCamposNotNull());
}

QString TPCBaseDAO::GerarWhereSQLChavesPrimarias(const QStringList& chaves, const TOpcoesWhere& opcoes)
{
    QStringList condicoes;
    for (const QString& nome : chaves) {
        // The test looks for SEQUE anywhere in the name, so SEQUE_1010 is left out whatever its
        // table number.
        if (opcoes.contains(TOpcaoWhere::opSemSeque) && nome.toUpper().contains(QLatin1String("SEQUE")))
            continue;
        if (!fIdentificadorSimples(nome))
            throw ERegistro(MsgChavesPrimarias());
        condicoes << nome + QStringLiteral("  = :") + nome;
    }
    // Without this stop an empty list would give a statement with no restriction, reaching all
    // rows of the table.
    if (condicoes.isEmpty())
        throw ERegistro(MsgChavesPrimarias());
    // With opComWhere and opSemSeque, the keys EMPRE_1010, AMBIE_1010 and SEQUE_1010 give " Where
    // EMPRE_1010  = :EMPRE_1010 And AMBIE_1010  = :AMBIE_1010 ". The leading blank lets the text
    // be appended directly to a table name.
    const QString inicio = opcoes.contains(TOpcaoWhere::opComWhere) ? QStringLiteral(" Where ") : QString();
    return inicio + condicoes.join(QStringLiteral(" And ")) + QStringLiteral(" ");
}

void TPCBaseDAO::PreencherWhereChavesPrimarias(const TPCDados& dados, TEsocialTabelas tabela, db::Query& query) const
{
    pPreencherComAviso([&] { pPreencher(prefixosChave(), dados, tabela, query); }, "PreencherWhereChavesPrimarias");
}

void TPCBaseDAO::PreencherInsertChavesPrimarias(const TPCDados& dados, TEsocialTabelas tabela, db::Query& query) const
{
    PreencherWhereChavesPrimarias(dados, tabela, query);
}

void TPCBaseDAO::PreencherInsertCamposNotNull(const TPCDados& dados, TEsocialTabelas tabela, db::Query& query) const
{
    PreencherInsertChavesPrimarias(dados, tabela, query);
    pPreencherComAviso(
        [&] {
            // DtAlt_ is not in the prefix list, so it is filled here, and only in inserts; it
            // takes the same date as Dtope_.
            const QString nome = QStringLiteral("DtAlt_") + QString::number(fNumeroTabela(tabela));
            if (query.hasParam(nome))
                query.param(nome).setDate(dados.Esocial.ChavesPrimariasSequencia.Dtope);
        },
        "PreencherParametrosCamposNotNull");
}

void TPCBaseDAO::PreencherInsertCamposExtras(const TPCDados& dados, TEsocialTabelas tabela, db::Query& query) const
{
    pPreencherComAviso(
        [&] {
            const QString digitos = QString::number(fNumeroTabela(tabela));
            // The values come from the S2206 record whatever table is being written; the table
            // only decides the digits of the parameter names.
            const TTelaDeFuncionario& f = dados.Esocial.S2206;
            if (query.hasParam(QStringLiteral("DtEfr_") + digitos)) {
                db::ParamRef p = query.param(QStringLiteral("DtEfr_") + digitos);
                bool ok = false;
                // The effect date arrives as typed text. An empty or unreadable one is stored as
                // null rather than stopping the insert.
                const TDateTime efeito = TDateTime::fromText(f.DtEfr_2206.trimmed(), &ok);
                if (ok)
                    p.setDate(efeito);
                else
                    p.setNull();
            }
            if (query.hasParam(QStringLiteral("DscAl_") + digitos))
                query.param(QStringLiteral("DscAl_") + digitos).setString(f.DscAl_2206);
            if (query.hasParam(QStringLiteral("Local_") + digitos))
                query.param(QStringLiteral("Local_") + digitos).setString(QStringLiteral("1"));
        },
        "PreencherParametrosCamposExtras");
}

bool TPCBaseDAO::fExecutarRegistro(const std::function<void()>& passo) const
{
    // The commit is inside the try, so a failed commit is shown and rolled back just like a failed
    // statement. The rollback has its own try, so that an error there cannot escape and the answer
    // is still false.
    try {
        passo();
        confirmar();
        return true;
    } catch (const std::exception& erro) {
        pExibirErroClasseMensagem(erro);
        try {
            desfazer();
        } catch (const std::exception&) {
            // The transaction is gone with the failure; nothing left to undo.
        }
        return false;
    }
}

bool TPCBaseDAO::RegistrarAlteracaoPadrao(TPCDados& dados, const QStringList& extras) const
{
    // Set before the sequence is looked up, because the operation can be one of the key values
    // that the lookup compares. The caller's record keeps this value even when the write fails.
    dados.Esocial.ChavesPrimariasSequencia.Opera = PcOperacaoToInt(TPcOperacao::opAlterar);
    const TEsocialTabelas tabela = dados.Esocial.Tabela;
    // Read outside the write step: an empty list has already shown its own warning, so this
    // returns without a second message or a rollback.
    const QStringList campos = GetCamposNotNull(tabela);
    if (campos.isEmpty())
        return false;
    return fExecutarRegistro([&] {
        QStringList colunas = campos;
        for (const QString& extra : extras) {
            // Extras may be passed in mixed case, as "DtEfr_2206"; they are raised to upper case
            // because quoted names are case-sensitive in Firebird. An extra should not repeat a
            // NOT NULL column, since the insert would then name it twice.
            if (!fIdentificadorSimples(extra.toUpper()))
                throw ERegistro(QStringLiteral("Nome de coluna inválido: ") + extra);
            colunas << extra.toUpper();
        }
        QStringList nomes, parametros;
        for (const QString& c : colunas) {
            nomes << QLatin1Char('"') + c + QLatin1Char('"');
            parametros << QLatin1Char(':') + c;
        }
        auto q = CriarQuery(QStringLiteral(" Insert Into %1 (%2) Values (%3)")
                                .arg(T::tabelaSql(fNumeroTabela(tabela)), nomes.join(QStringLiteral(", ")),
                                     parametros.join(QStringLiteral(", "))));
        // The sequence is read for this row right before its insert, so that
        // rows of several companies or environments never share a key.
        dados.Esocial.ChavesPrimariasSequencia.Seque = RetornaSequeProx(tabela, dados);
        // The filling has to follow the assignment of Seque, because the Seque_ parameter is read
        // from the record.
        PreencherInsertCamposNotNull(dados, tabela, *q);
        if (!extras.isEmpty())
            PreencherInsertCamposExtras(dados, tabela, *q);
        q->exec();
    });
}

int TPCBaseDAO::RetornaSequeAtual(TEsocialTabelas tabela, const TPCDados& dados) const
{
    // The key is read from the catalogue on each call; when it cannot be read, its warning has
    // been shown and -1 is returned without a query.
    const QStringList chaves = GetChavesPrimarias(tabela);
    if (chaves.isEmpty())
        return -1;
    try {
        const int n = fNumeroTabela(tabela);
        // The sequence is left out of the Where because it is the value being searched for; the
        // other key columns fix the group in which the maximum is taken.
        auto q = CriarQuery(QStringLiteral(" Select Max(%1) As Sequencia   From %2")
                                .arg(T::colunaSql("SEQUE", n), T::tabelaSql(n))
                            + GerarWhereSQLChavesPrimarias(chaves, {TOpcaoWhere::opComWhere, TOpcaoWhere::opSemSeque}));
        PreencherWhereChavesPrimarias(dados, tabela, *q);
        q->open();
        // Max without grouping returns one row even when nothing matches, with a null value, so
        // the null test is what detects an empty group.
        if (q->eof() || q->field(QStringLiteral("Sequencia")).isNull())
            return -1;
        return q->field(QStringLiteral("Sequencia")).asInteger();
    } catch (const std::exception&) {
        plat::messages().warning(MsgSequenciaAtual());
        return -1;
    }
}

int TPCBaseDAO::RetornaSequeProx(TEsocialTabelas tabela, const TPCDados& dados) const
{
    // With stored sequences 0, 1 and 2 the next is 3; an empty group gives -1 + 1, so numbering
    // starts at 0.
    return RetornaSequeAtual(tabela, dados) + 1;
}

int TPCBaseDAO::RetornaMatriz(int nEmpresa) const
{
    try {
        auto q = CriarQuery(QStringLiteral("Select Estab_Empr, Matri_Empr From TabGrEmpr Where Codig_Empr = :Empresa"));
        q->param(QStringLiteral("Empresa")).setInteger(nEmpresa);
        q->open();
        // Both a missing row and a company that is not an establishment fall through to the final
        // return, which gives back the number passed in.
        if (!q->eof() && q->field(QStringLiteral("Estab_Empr")).asInteger() > 0)
            return q->field(QStringLiteral("Matri_Empr")).asInteger();
    } catch (const std::exception&) {
        plat::messages().warning(MsgSequenciaAtual());
    }
    return nEmpresa;
}

QList<int> TPCBaseDAO::ObterEmpresas(TEsocialTabelas tabela) const
{
    QList<int> empresas;
    try {
        // The condition on B in the Where discards companies without a row in TabGrEmp2, despite
        // the left join.
        QString sql = QStringLiteral("Select A.Codig_Empr From TabGrEmpr A "
                                     "  Left Join TabGrEmp2 B On A.Codig_Empr = B.Codig_Emp2 "
                                     " Where B.Esoci_Emp2 = 'S' ");
        // Coalesce makes a null Estab_Empr count as 0, so a company with no value there is kept as
        // a head office.
        if (tabela == TEsocialTabelas::S1030 || tabela == TEsocialTabelas::S1040)
            sql += QStringLiteral(" And Coalesce(A.Estab_Empr, 0) = 0 ");
        sql += QStringLiteral(" Order By A.Codig_Empr");
        auto q = CriarQuery(sql);
        q->open();
        for (q->first(); !q->eof(); q->next())
            empresas << q->field(0).asInteger();
    } catch (const std::exception& erro) {
        pExibirErroClasseMensagem(erro);
        // Companies read before the error are dropped too, so a caller does not process only part
        // of them.
        empresas.clear();
    }
    return empresas;
}

TArrEsocialTabelas RemoverTabelas(const TArrEsocialTabelas& lista, const TArrEsocialTabelas& remover)
{
    // Builds a new list and leaves both arguments untouched; a table repeated in the first list
    // stays repeated unless it is to be removed.
    TArrEsocialTabelas resto;
    for (TEsocialTabelas t : lista)
        if (!remover.contains(t))
            resto << t;
    return resto;
}

QString fPCCompetenciaeSocialQuoted(int nEmpresa, int nGrupo)
{
    return fCompetenciaeSocialQuoted(nEmpresa, nGrupo);
}

QString fPCAmbienteUsuario()
{
    return fAmbienteUsuario();
}

}  // namespace panel
