/*
 * Reads, copies, updates and deletes work-table rows, with table and column names taken from
 * TTabelasEventos by event number and key conditions from the chave helpers. The pSalvar writers
 * end in atualizar, which hands their values to an open TLinhaJunta or runs one Update. Inside a
 * TTransacaoUnica a failed Update is thrown on and the commit is left to the transaction; outside
 * it, the writer commits, or rolls back, warns and answers false. Statements obtained through
 * fComando are kept by their SQL text and reused, so their parameters are bound anew at each use.
 */
#include "export/worktables/BaseExportacaoDAO.h"

#include "export/codes/TabelasEventos.h"
#include "export/worktables/ChaveLinha.h"
#include "foundation/LoginContext.h"
#include "foundation/compression/CompactacaoService.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/XmlText.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

using T = TTabelasEventos;

const QString avisoDuplicar = QStringLiteral("Não foi possível duplicar o registro !");
const QString avisoSequencia = QStringLiteral("Não foi possível consultar o número da sequência !");
const QString avisoProtocolo = QStringLiteral("Não foi possível consultar o lista de dados do protocolo !");
const QString avisoXmlEnvio = QStringLiteral("Não foi possível salvar o XML de envio!");
const QString avisoXmlRetorno = QStringLiteral("Não foi possível salvar o XML de retorno!");
const QString avisoRetornoConsulta = QStringLiteral("Não foi possível salvar os dados do retorno da consulta !");
const QString avisoRetornoLote = QStringLiteral("Não foi possível salvar os dados do retorno do lote !");
const QString avisoFluxo = QStringLiteral("Não foi possível salvar o fluxo de envio!");
const QString avisoStatus = QStringLiteral("Não foi possível salvar o status de envio!");
const QString avisoDeletar = QStringLiteral("Não foi possível deletar o registro !");
const QString avisoDeletarTodos = QStringLiteral("Não foi possível deletar o registro!");
const QString avisoTabela = QStringLiteral("Não foi possível verificar se a tabela existe no banco de dados!");
const QString avisoTabelas = QStringLiteral("Não foi possível verificar se as tabelas existem no banco de dados!");

// Empre_, Compe_, Dtope_, Ambie_, Opera_ and the per-event key columns.
QString condicaoSemSequencia(int nTabela)
{
    // The sequence is left out because getSeque looks for the highest one among the rows that
    // share all the rest of the key.
    return chave::condicoesComuns(nTabela, {"EMPRE", "COMPE", "DTOPE", "AMBIE", "OPERA"})
           + chave::condicoes(nTabela, T::colunasChave(nTabela));
}

// The row-key condition of every update and of the single-row delete (made once per table:
// it is asked for at each statement of each row).
QString condicaoLinha(int nTabela)
{
    // One map for each thread, so no lock is needed. An entry can stay for the thread's life
    // because the text depends on the event number and holds parameter names, not row values.
    thread_local QHash<int, QString> feitas;
    const auto it = feitas.constFind(nTabela);
    if (it != feitas.cend())
        return *it;
    const QString statu = T::colunaSql("STATU", nTabela);
    // "1 = 1" lets each following piece start with And. A row with status 4 is not matched, so an
    // update or delete aimed at it runs without error, changes nothing and still answers true.
    return feitas.insert(nTabela, QStringLiteral(" Where 1 = 1") +
                                      chave::condicoesComuns(nTabela, {"EMPRE", "COMPE", "DTOPE", "AMBIE", "OPERA"}) +
                                      QStringLiteral(" And ( %1 Is Null Or %1 <> 4 )").arg(statu) +
                                      chave::condicoesComuns(nTabela, {"SEQUE"}) +
                                      chave::condicoes(nTabela, T::colunasChave(nTabela)))
        .value();
}

// A value for one column of an update.
struct Atribuicao {
    // Only the pointer is kept, and a TLinhaJunta holds it beyond the writer's call, so it has to
    // be text that lives on, such as the literals the writers pass.
    const char* stem;
    // Called when the statement is bound, which may be long after the writer returned; whatever it
    // needs must be captured by value.
    std::function<void(db::ParamRef)> valor;
};

}  // namespace

// The columns the writers gave one row while a TLinhaJunta is alive, in their
// order (a column given twice keeps its last value, as two statements would).
struct TBaseExportacaoDAO::TLinhaJunta::TDados {
    bool tem = false;
    rTransmissao linha;
    QList<Atribuicao> valores;
    QString aviso;

    void pJuntar(const rTransmissao& t, const QList<Atribuicao>& novos, const QString& cAviso)
    {
        // Only the table is compared. The key of the latest write replaces the earlier one, so the
        // values gathered between two calls of pGravar must belong to a single row.
        if (tem && t.nTabela != linha.nTabela)
            throw std::logic_error("TLinhaJunta: writes of two tables");
        linha = t;
        tem = true;
        aviso = cAviso;
        for (const Atribuicao& a : novos) {
            // Stems are compared by text, since equal literals need not share an address. Writing
            // STATU 2, FLUXO 3 and then STATU 4 leaves two columns, STATU 4 and FLUXO 3, in one
            // Update.
            auto it = std::find_if(valores.begin(), valores.end(),
                                   [&a](const Atribuicao& b) { return std::strcmp(a.stem, b.stem) == 0; });
            if (it != valores.end())
                it->valor = a.valor;
            else
                valores.append(a);
        }
    }
};

namespace {

void dataHora(db::ParamRef p, const std::optional<QDateTime>& v)
{
    // A missing time is written as null, so an older value in the column does not survive the new
    // answer.
    if (v)
        p.setDateTime(TDateTime::fromDateTime(*v));
    else
        p.setNull();
}

// Code of an answer element: nullopt when absent; EConvertError when not an integer.
// An answer code is digits only, within int; anything else makes the answer unreadable.
int codigoEstrito(const QString& texto)
{
    const std::optional<qint64> v = fInteiroSemSinal(texto, std::numeric_limits<int>::max());
    if (!v)
        throw EConvertError(QStringLiteral("'%1' não é um código de resposta válido").arg(texto));
    return static_cast<int>(*v);
}

std::optional<int> codigoResposta(const QString& texto)
{
    // Blank text counts as absent, " 201 " reads as 201, and "20x" goes on to codigoEstrito and
    // raises.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return codigoEstrito(t);
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared runner of the one-statement writers

namespace {

bool atualizar(const TBaseExportacaoDAO& dao, const rTransmissao& ATransmissao, const QList<Atribuicao>& valores,
               const QString& aviso)
{
    // Nothing reaches the database on this path: true means only that the values were taken in,
    // and a database failure shows up later, in pGravar.
    if (TBaseExportacaoDAO::TLinhaJunta* junta = dao.LinhaJunta()) {
        junta->Dados().pJuntar(ATransmissao, valores, aviso);
        return true;
    }
    try {
        const int n = ATransmissao.nTabela;
        QStringList sets;
        for (const Atribuicao& a : valores)
            sets << QStringLiteral("%1 = :%2").arg(T::colunaSql(a.stem, n), chave::parametro(a.stem, n));
        const QString sql =
            QStringLiteral("Update %1 Set %2").arg(T::tabelaSql(n), sets.join(QStringLiteral(", "))) + condicaoLinha(n);
        // Rows that set the same columns of the same table produce the same text and so share one
        // prepared statement; only the parameters change from row to row.
        db::Query& q = dao.fComando(sql);
        for (const Atribuicao& a : valores)
            a.valor(q.param(chave::parametro(a.stem, n)));
        // Key parameters are named by the same rule as the assigned columns. A writer must
        // therefore not assign a key column, or this binding would replace its new value with the
        // old key.
        chave::atribuirComuns(q, n, ATransmissao.Exportacao);
        chave::atribuirChaves(q, n, T::colunasChave(n), ATransmissao.Exportacao);
        q.exec();
        if (!dao.EmTransacaoUnica())
            dao.confirmar();
        return true;
    } catch (const std::exception&) {
        // Passing the exception on lets the owner of the transaction give up all its rows; a plain
        // false could be overlooked and leave part of them written.
        if (dao.EmTransacaoUnica())
            throw;
        // The kept statements are dropped before the rollback, so the next writer prepares a fresh
        // one and does not reuse the one that failed.
        dao.pEsquecerComandos();
        dao.desfazer();
        plat::messages().warning(aviso);
        return false;
    }
}

}  // namespace

// The group active before this one is remembered in FAntes, so groups can be nested and are put
// back in reverse order when they end.
TBaseExportacaoDAO::TLinhaJunta::TLinhaJunta(const TBaseExportacaoDAO& dao)
    : FDao(dao), FAntes(dao.FLinhaJunta), FDados(std::make_unique<TDados>())
{
    // While values are being gathered the writers answer true at once, so a failure can be told
    // only by an exception from pGravar, and atualizar throws only inside a TTransacaoUnica.
    if (!dao.EmTransacaoUnica())
        throw std::logic_error("TLinhaJunta outside a TTransacaoUnica");
    FDao.FLinhaJunta = this;
}

// Ending the group writes nothing: values not yet passed through pGravar are dropped.
TBaseExportacaoDAO::TLinhaJunta::~TLinhaJunta() { FDao.FLinhaJunta = FAntes; }

void TBaseExportacaoDAO::TLinhaJunta::pGravar()
{
    if (!FDados->tem)
        return;
    // The values are taken out before the write, so the group is empty again even if the write
    // throws, and a second pGravar does not repeat them.
    TDados dados = std::move(*FDados);
    *FDados = TDados();
    // Without this, atualizar would find this same group active and gather the values again, never
    // writing them. With an outer group active, they pass to that one, not to the database.
    FDao.FLinhaJunta = FAntes;
    // The destructor makes this group active again on return and on exception alike, so it can
    // take the next row.
    struct TVolta {
        TLinhaJunta& j;
        ~TVolta() { j.FDao.FLinhaJunta = &j; }
    } volta{*this};
    atualizar(FDao, dados.linha, dados.valores, dados.aviso);
}

namespace {

std::function<void(db::ParamRef)> inteiro(int v)
{
    return [v](db::ParamRef p) { p.setInteger(v); };
}

std::function<void(db::ParamRef)> texto(const QString& v)
{
    return [v](db::ParamRef p) { p.setString(v); };
}

std::function<void(db::ParamRef)> xml(const QString& v)
{
    // Every row of a lot stores the same lot as sent and the same answer:
    // the stored form of the last text is kept for the next row.
    thread_local QString ultimo;
    thread_local QByteArray ultimoCompacto;
    // An empty text is compacted every time: ultimo also starts out empty, so equality alone would
    // not prove that the stored form belongs to it.
    if (v != ultimo || ultimo.isEmpty()) {
        ultimoCompacto = TBaseExportacaoDAO::CompactarXML(v);
        ultimo = v;
    }
    // The setter keeps its own copy, because the thread's stored form may already belong to
    // another text by the time a gathered write is bound.
    const QByteArray compacto = ultimoCompacto;
    return [compacto](db::ParamRef p) {
        if (compacto.isEmpty())
            p.setNull();
        else
            p.setBytes(compacto);
    };
}

}  // namespace

// ---------------------------------------------------------------------------
// Copies

bool TBaseExportacaoDAO::fDuplicarRegistroComOperacaoParaIncluir(int nTabela, const rExportacao& rDados,
                                                             int* nSequeGravada) const
{
    return fDuplicar(nTabela, rDados, opInclusao, nSequeGravada);
}

bool TBaseExportacaoDAO::fDuplicarRegistroComOperacaoParaAlterar(int nTabela, const rExportacao& rDados,
                                                             int* nSequeGravada) const
{
    return fDuplicar(nTabela, rDados, opAlteracao, nSequeGravada);
}

bool TBaseExportacaoDAO::fDuplicarRegistroComOperacaoParaExcluir(int nTabela, const rExportacao& rDados,
                                                             int* nSequeGravada) const
{
    return fDuplicar(nTabela, rDados, opExclusao, nSequeGravada);
}

// Inserts a row made from the values in rDados; no source row is read. Only key, sequence and
// extra columns are named, so status, protocol and XML columns are not carried over from the row
// being copied.
bool TBaseExportacaoDAO::fDuplicar(int nTabela, const rExportacao& rDados, int nOperacao, int* nSequeGravada) const
{
    try {
        rExportacao copia = rDados;
        // Set before the sequence is read, because the operation is part of that search. If the
        // key's highest sequence is 3 for inclusion and 1 for alteration, a new alteration gets 2,
        // not 4.
        copia.Opera = nOperacao;
        QStringList colunas;
        for (const char* s : {"EMPRE", "COMPE", "DTOPE", "AMBIE", "OPERA", "SEQUE"})
            colunas << s;
        for (TColunaChave c : T::colunasChave(nTabela))
            colunas << T::stem(c);
        for (TColunaExtra c : T::colunasExtras(nTabela))
            colunas << T::stem(c);
        QStringList nomes, parametros;
        // Names and parameters come from the same list in the same order, which keeps each value
        // under its own column in the Insert.
        for (const QString& c : colunas) {
            const QByteArray stem = c.toLatin1();
            nomes << T::colunaSql(stem.constData(), nTabela);
            parametros << QLatin1Char(':') + chave::parametro(stem.constData(), nTabela);
        }
        // The sequence and the S-1020 origin are read before the insert is prepared.
        copia.Seque = getSequeIncrementada(nTabela, copia);
        const bool s1020 = T::colunasExtras(nTabela).contains(TColunaExtra::Local);
        const int local = s1020 ? (fExisteLotacaoS1020() ? 0 : 1) : 0;

        auto q = CriarQuery(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                                .arg(T::tabelaSql(nTabela), nomes.join(QStringLiteral(", ")),
                                     parametros.join(QStringLiteral(", "))));
        chave::atribuirComuns(*q, nTabela, copia);
        chave::atribuirChaves(*q, nTabela, T::colunasChave(nTabela), copia);
        for (TColunaExtra c : T::colunasExtras(nTabela))
            chave::atribuirExtra(*q, nTabela, c, copia);
        // LOCAL takes the value worked out above and not one from the copy: 0 when
        // fExisteLotacaoS1020 answers true, else 1. It is bound after the other extras, so this
        // value stands.
        if (s1020)
            q->param(chave::parametro("LOCAL", nTabela)).setInteger(local);
        q->exec();
        confirmar();
        // The number is handed out only after the commit; after a failure the caller's variable is
        // unchanged.
        if (nSequeGravada)
            *nSequeGravada = copia.Seque;
        return true;
    } catch (const std::exception&) {
        desfazer();
        plat::messages().warning(avisoDuplicar);
        return false;
    }
}

// ---------------------------------------------------------------------------
// Sequences

int TBaseExportacaoDAO::getSeque(int nTabela, const rExportacao& rDados) const
{
    try {
        auto q = CriarQuery(QStringLiteral("Select Max(%1) As Sequencia From %2 Where 1 = 1")
                                .arg(T::colunaSql("SEQUE", nTabela), T::tabelaSql(nTabela))
                            + condicaoSemSequencia(nTabela));
        chave::atribuirComuns(*q, nTabela, rDados);
        chave::atribuirChaves(*q, nTabela, T::colunasChave(nTabela), rDados);
        q->open();
        // Max without grouping returns one row even when nothing matches, with a null value, so an
        // empty result is not how a new key shows itself.
        return q->eof() ? 0 : q->field(QStringLiteral("Sequencia")).asInteger();
    } catch (const std::exception&) {
        desfazer();
        plat::messages().warning(avisoSequencia);
        // A failed query also answers 0, after the warning, so getSequeIncrementada then proposes
        // 1.
        return 0;
    }
}

int TBaseExportacaoDAO::getSeque(const rTransmissao& rDados) const
{
    // The key is taken from the Consulta part of the record, while the writers take theirs from
    // Exportacao.
    return getSeque(rDados.nTabela, chave::daConsulta(rDados.Consulta));
}

int TBaseExportacaoDAO::getSequeIncrementada(int nTabela, const rExportacao& rDados) const
{
    return getSeque(nTabela, rDados) + 1;
}

int TBaseExportacaoDAO::getSequeIncrementada(const rTransmissao& rDados) const
{
    return getSeque(rDados) + 1;
}

// ---------------------------------------------------------------------------
// Reading

rArrTransmissao TBaseExportacaoDAO::fPegarTodosRegistrosComMesmoProtocolo(const QString& cProtocolo, int nTabela) const
{
    return fRegistrosOnde(nTabela, QStringLiteral("%1 = :Valor").arg(T::colunaSql("PROTO", nTabela)), cProtocolo, 0);
}

rArrTransmissao TBaseExportacaoDAO::fRegistrosAbertosDoEvento(const QString& cEvento, int nEmpresa, int nTabela) const
{
    // The same open-row rule as in condicaoLinha: the status is null or other than 4.
    return fRegistrosOnde(nTabela,
                          QStringLiteral("%1 = :Valor And %2 = :Empresa And (%3 Is Null Or %3 <> 4)")
                              .arg(T::colunaSql("EVENT", nTabela), T::colunaSql("EMPRE", nTabela),
                                   T::colunaSql("STATU", nTabela)),
                          cEvento, nEmpresa);
}

// Shared reader behind the two searches above. cCondicao is SQL text that has to name :Valor and
// may name :Empresa; the values themselves travel as parameters.
rArrTransmissao TBaseExportacaoDAO::fRegistrosOnde(int nTabela, const QString& cCondicao, const QString& cValor,
                                                   int nEmpresa) const
{
    rArrTransmissao lista;
    try {
        QStringList colunas;
        for (const char* s : {"EMPRE", "COMPE", "DTOPE", "AMBIE", "OPERA", "SEQUE", "EVENT"})
            colunas << T::colunaSql(s, nTabela);
        for (TColunaChave c : T::colunasChave(nTabela))
            colunas << T::colunaSql(T::stem(c), nTabela);
        const QString sql = QStringLiteral("Select %1 From %2 Where %3")
                                .arg(colunas.join(QStringLiteral(", ")), T::tabelaSql(nTabela), cCondicao);
        // Asked for each protocol of a run: during one, prepared once for it (fComando).
        std::unique_ptr<db::Query> propria;
        db::Query* q = nullptr;
        // While FManterComandos is above zero the query belongs to the kept statements; otherwise
        // propria owns it and it ends with this call.
        if (FManterComandos > 0) {
            q = &fComando(sql);
            // The kept query may still be open from the previous protocol, so it is closed before
            // new values are bound.
            q->close();
        } else {
            propria = CriarQuery(sql);
            q = propria.get();
        }
        q->param(QStringLiteral("Valor")).setString(cValor.trimmed());
        // The search by protocol has no company condition and passes 0, which is not used.
        if (cCondicao.contains(QStringLiteral(":Empresa")))
            q->param(QStringLiteral("Empresa")).setInteger(nEmpresa);
        q->open();
        const chave::LeitorChaves chaves(*q, nTabela);
        const db::Field evento = q->field(T::nomeColuna("EVENT", nTabela));
        for (q->first(); !q->eof(); q->next()) {
            rTransmissao t;
            // Only the table, the key columns and the event Id are filled in; the rest of the
            // record keeps its defaults.
            t.nTabela = nTabela;
            chaves.ler(*q, t.Exportacao);
            t.Consulta.Event = evento.asString().trimmed();
            lista.append(t);
        }
        q->close();
    } catch (const std::exception&) {
        if (FManterComandos > 0)
            pEsquecerComandos();
        desfazer();
        plat::messages().warning(avisoProtocolo);
        // Rows read before the failure are thrown away, so a part of the protocol's rows is not
        // taken for the whole. An empty list therefore means either no rows or a failure already
        // announced.
        lista.clear();
    }
    return lista;
}

namespace {

// "yyyymm" of a date column, as the row list compares it.
QString competenciaDe(const QString& coluna)
{
    // The padding keeps months comparable as text: 5 March 2019 gives "201903", where without LPAD
    // it would be "20193".
    return QStringLiteral("( Extract( Year From %1 ) || LPAD( Extract( Month From %1 ), 2, '0' ) )").arg(coluna);
}

bool apenasEstadoAtual()
{
    bool ok = false;
    const int v = fLerParametro(QStringLiteral("EXML"), QStringLiteral("01"), QStringLiteral("0")).trimmed().toInt(&ok);
    // A value that is not a number counts as 2, so the latest-state filter applies only when the
    // parameter reads exactly 1.
    return (ok ? v : 2) == 1;
}

// The latest-state condition: the row is not older than the last finished row of its key.
QString condicaoEstadoAtual(int n)
{
    const auto a = [n](const char* s) { return QStringLiteral("A.") + T::colunaSql(s, n); };
    const auto z = [n](const char* s) { return QStringLiteral("Z.") + T::colunaSql(s, n); };
    // Stands in for a missing date on both sides. Without a finished row both sides may be this
    // date and the row stays in the list. With one received on 10 March, a row of 12 March stays,
    // while an older or undated one drops out.
    const QString padrao = QStringLiteral("Cast('1899-12-30 08:00:00.0000' As Timestamp)");
    QString sql = QStringLiteral(" And Coalesce(%1, %2) >= ( Select Coalesce(Max(Coalesce(%3, %2)), %2) From %4 Z "
                                 "Where %5 = %6 And %7 = 4 And %8 = %9")
                      .arg(a("DTREC"), padrao, z("DTREC"), T::tabelaSql(n), z("AMBIE"), a("AMBIE"), z("STATU"),
                           z("EMPRE"), a("EMPRE"));
    QList<const char*> stems;
    // The reopening flag is left out so that closings and reopenings of one period are measured
    // against each other.
    for (TColunaChave c : T::colunasChave(n))
        if (c != TColunaChave::Reabe)
            stems << T::stem(c);
    // For these two events the competence joins the comparison, so a finished row of another month
    // does not hide this month's.
    if (n == 1295 || n == 1299)
        stems << "COMPE";
    // Rows with different alteration dates are compared apart: a finished alteration of one date
    // does not hide that of another.
    if (T::fContemAtributoDtAltNaTabela(n))
        stems << "DTALT";
    for (const char* s : stems)
        sql += QStringLiteral(" And %1 = %2").arg(z(s), a(s));
    return sql + QStringLiteral(" )");
}

// The columns of every work table the row list reads (the key columns of the event, DtAlt_,
// DtEfr_ and DscAl_ as the table has them).
const char* const camposLista[] = {"EMPRE", "COMPE", "DTOPE", "OPERA", "AMBIE", "SEQUE", "RECIB", "EVENT",
                                   "PROTO", "HASHE", "STATU", "FLUXO", "RESPO", "DTREC", "DTPRO", "DTEST"};

std::optional<int> inteiroOuNulo(const db::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
}

std::optional<QDateTime> dataHoraOuNula(const db::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<QDateTime>(f.asDateTime().toDateTime());
}

}  // namespace

// Builds one Select whose conditions depend on which columns the event's table has, then turns
// each row into a TRegistroTrabalho. Nothing is caught here, so database errors reach the caller.
QList<TRegistroTrabalho> TBaseExportacaoDAO::fListarRegistros(int nAmbiente, int nTabela, int nEmpresa,
                                                              const QString& cApura) const
{
    const int n = nTabela;
    const auto a = [n](const char* s) { return QStringLiteral("A.") + T::colunaSql(s, n); };
    // The columns the list shows, not the stored XMLs: whether an answer is stored is asked of
    // the database (its length), the XML itself is read only when the user opens the row.
    QStringList colunas;
    for (const char* s : camposLista)
        colunas << a(s);
    for (TColunaChave c : T::colunasChave(n))
        colunas << a(T::stem(c));
    if (T::fContemAtributoDtAltNaTabela(n))
        colunas << a("DTALT");
    if (T::fContemAtributoDtEfrNaTabela(n))
        colunas << a("DTEFR") << a("DSCAL");
    // Octet_Length of a null is null, which fails the comparison and falls to Else, so a row
    // without a stored answer gives 0.
    colunas << QStringLiteral("B.Razao_Empr")
            << QStringLiteral("Case When Octet_Length(%1) > 0 Then 1 Else 0 End As Tem_Xmlrt").arg(a("XMLRT"));
    // The inner join drops rows whose company is not in TabGrEmpr. The left join keeps those
    // without a TabGrEmp2 row, until the Esoci_Emp2 condition further down, when it is added,
    // removes them.
    QString sql = QStringLiteral("Select %1 From %2 A Inner Join TabGrEmpr B On B.Codig_Empr = %3 "
                                 "Left Join TabGrEmp2 C On B.Codig_Empr = C.Codig_Emp2 Where 1 = 1")
                      .arg(colunas.join(QStringLiteral(", ")), T::tabelaSql(n), a("EMPRE"));
    const QString compeUso = StrAnoCompe + StrMesCompe;
    // Each flag records that its parameter was put into the SQL. A condition and its flag have to
    // change together, or the binding below no longer fits the text.
    bool usaCompe = false, usaCompeUso = false, usaApura = false, usaEmpresa = false;
    // Event 1299 is exempt from the competence condition that the rest of group 3 gets.
    if (T::getTipoGrupo(n) == 3 && n != 1299) {
        sql += QStringLiteral(" And %1 = :Competencia").arg(a("COMPE"));
        usaCompe = true;
    }
    if (T::fPesquisarDadoComEmpresa(n)) {
        sql += QStringLiteral(" And %1 = :Empresa").arg(a("EMPRE"));
        usaEmpresa = true;
    }
    if (n == 2210 || n == 2250) {
        sql += QStringLiteral(" And %1 = :CompetenciaUso").arg(competenciaDe(a("DTINI")));
        usaCompeUso = true;
    }
    if (n == 2230) {
        sql += QStringLiteral(
                   " And ( ( %1 = 'I' And %2 = :CompetenciaUso ) "
                   "Or ( %1 = 'F' And %3 = 0 And Exists ( Select 1 From TabFpAfas F Where F.Empre_Afas = %4 "
                   "And F.Funci_Afas = %5 And F.DtIni_Afas = %6 And %7 = :CompetenciaUso ) ) "
                   "Or ( %1 = 'F' And %3 = 1 And Exists ( Select 1 From TabFpFeri G Where G.Empre_Feri = %4 "
                   "And G.Funci_Feri = %5 And G.Gozo1_Feri = %6 And %8 = :CompetenciaUso ) ) )")
                   .arg(a("TPENV"), competenciaDe(a("DTINI")), a("TAFAS"), a("FILIA"), a("CODIG"), a("DTINI"),
                        competenciaDe(QStringLiteral("F.DtFin_Afas")), competenciaDe(QStringLiteral("G.Gozo2_Feri")));
        usaCompeUso = true;
    }
    if (T::fContemAtributoResciNaTabela(n)) {
        sql += QStringLiteral(" And %1 = :CompetenciaUso").arg(a("CPRES"));
        usaCompeUso = true;
    }
    if (T::fContemAtributoApuraNaTabela(n)) {
        sql += QStringLiteral(" And %1 = :Apuracao").arg(a("APURA"));
        usaApura = true;
    }
    if (T::fContemAtributoDtAltNaTabela(n)) {
        sql += QStringLiteral(" And %1 = :CompetenciaUso").arg(competenciaDe(a("DTALT")));
        usaCompeUso = true;
    }
    if (fFiltrarEmpresasObrigadas())
        sql += QStringLiteral(" And C.Esoci_Emp2 = 'S'");
    if (apenasEstadoAtual())
        sql += condicaoEstadoAtual(n);
    // Only the companies the logged user may access.
    sql += QStringLiteral(" And ") + fFiltroEmpresasUsuario().sql(a("EMPRE"));
    sql += QStringLiteral(" And %1 = :Ambiente Order By %2, %3, %4").arg(a("AMBIE"), a("EMPRE"), a("DTOPE"), a("DTREC"));

    auto q = CriarQuery(sql);
    if (usaCompe)
        q->param(QStringLiteral("Competencia")).setString(compeUso);
    // The month conditions above all use this one parameter name, so one flag and one binding
    // serve them. The value is compared with the yyyymm text of competenciaDe.
    if (usaCompeUso)
        q->param(QStringLiteral("CompetenciaUso")).setString(StrCompe);
    if (usaEmpresa)
        q->param(QStringLiteral("Empresa")).setInteger(nEmpresa);
    // Text that is not a number becomes 0, so the condition then looks for period 0 and does not
    // fail.
    if (usaApura)
        q->param(QStringLiteral("Apuracao")).setInteger(cApura.trimmed().toInt());
    q->param(QStringLiteral("Ambiente")).setInteger(nAmbiente);
    q->open();

    // Each field's place looked up once for the whole list.
    const auto campo = [&](const char* s) { return q->field(T::nomeColuna(s, n)); };
    const chave::LeitorChaves chaves(*q, n);
    // Asks for a field only when the Select names its column, under the same tests that added the
    // columns above; otherwise the optional stays empty.
    const auto seTiver = [&](bool tem, const char* s) { return tem ? std::optional(campo(s)) : std::nullopt; };
    const auto fDtAlt = seTiver(T::fContemAtributoDtAltNaTabela(n), "DTALT");
    const auto fDtEfr = seTiver(T::fContemAtributoDtEfrNaTabela(n), "DTEFR");
    const auto fDscAl = seTiver(T::fContemAtributoDtEfrNaTabela(n), "DSCAL");
    const db::Field fRecib = campo("RECIB"), fEvent = campo("EVENT"), fProto = campo("PROTO"), fHashe = campo("HASHE");
    const db::Field fStatu = campo("STATU"), fFluxo = campo("FLUXO"), fRespo = campo("RESPO"), fOpera = campo("OPERA");
    const db::Field fDtrec = campo("DTREC"), fDtpro = campo("DTPRO"), fDtest = campo("DTEST");
    const db::Field fRazao = q->field(QStringLiteral("RAZAO_EMPR")), fTemXml = q->field(QStringLiteral("TEM_XMLRT"));
    QList<TRegistroTrabalho> lista;
    lista.reserve(q->recordCount());
    for (q->first(); !q->eof(); q->next()) {
        TRegistroTrabalho r;
        chaves.ler(*q, r.Dados);
        if (fDtAlt)
            r.Dados.DtAlt = fDtAlt->asDate();
        // DTEFR and DSCAL are selected under the same test, so checking the first is enough to
        // read both.
        if (fDtEfr) {
            r.Dados.DtEfr = fDtEfr->asDate();
            r.Dados.DscAl = fDscAl->asString();
        }
        r.Dados.Recib = fRecib.asString().trimmed();
        r.Dados.Event = fEvent.asString().trimmed();
        r.Razao = fRazao.asString().trimmed();
        r.Proto = fProto.asString().trimmed();
        r.Hashe = fHashe.asString().trimmed();
        r.Statu = inteiroOuNulo(fStatu);
        r.Fluxo = inteiroOuNulo(fFluxo);
        r.Respo = inteiroOuNulo(fRespo);
        r.Dtrec = dataHoraOuNula(fDtrec);
        r.Dtpro = dataHoraOuNula(fDtpro);
        r.Dtest = dataHoraOuNula(fDtest);
        r.TemXmlRetorno = fTemXml.asInteger() == 1;
        // A null status counts as 0 and so as open. A null operation is passed as 0, whatever the
        // key reader left in r.Dados.Opera.
        r.Dados.Envio = fOferecidaParaEnvio(r.Statu.value_or(0), fOpera.isNull() ? 0 : r.Dados.Opera);
        lista.append(std::move(r));
    }
    return lista;
}

bool TBaseExportacaoDAO::fOferecidaParaEnvio(int nStatu, int nOpera)
{
    // An exclusion is not in the list of operations, so it is not offered, whatever its status.
    return (nStatu == 0 || nStatu == 1) && (nOpera == opInclusao || nOpera == opAlteracao || nOpera == opCancelar);
}

// Looks for an alteration of the same key that is still open and gives back its key, dates and
// event data. DTOPE and SEQUE are not part of the search, because they are what tells such rows
// apart.
std::optional<rExportacao> TBaseExportacaoDAO::fAlteracaoEmAberto(int nTabela, const rExportacao& rDados) const
{
    const int n = nTabela;
    const QString statu = T::colunaSql("STATU", n);
    QList<const char*> comuns = {"EMPRE", "AMBIE", "OPERA"};
    if (T::getTipoGrupo(n) == 3)
        comuns << "COMPE";
    // Open is narrower here than in condicaoLinha: only null, 0 and 1 count, so a row with status
    // 2 or 3 is passed over. The order makes the earliest row win, and the lowest sequence within
    // the same DTOPE.
    auto q = CriarQuery(QStringLiteral("Select * From %1 Where ( %2 Is Null Or %2 In (0, 1) )").arg(T::tabelaSql(n), statu)
                        + chave::condicoesComuns(n, comuns) + chave::condicoes(n, T::colunasChave(n))
                        + QStringLiteral(" Order By %1, %2").arg(T::colunaSql("DTOPE", n), T::colunaSql("SEQUE", n)));
    rExportacao chaveAlteracao = rDados;
    // The operation condition is bound from this copy, so the search finds alterations even when
    // rDados describes another operation.
    chaveAlteracao.Opera = opAlteracao;
    chave::atribuirComuns(*q, n, chaveAlteracao);
    chave::atribuirChaves(*q, n, T::colunasChave(n), chaveAlteracao);
    q->open();
    if (q->eof())
        return std::nullopt;
    rExportacao r;
    chave::lerChaves(*q, n, r);
    const auto campo = [&](const char* s) { return q->field(T::nomeColuna(s, n)); };
    if (T::fContemAtributoDtAltNaTabela(n))
        r.DtAlt = campo("DTALT").asDate();
    if (T::fContemAtributoDtEfrNaTabela(n)) {
        r.DtEfr = campo("DTEFR").asDate();
        r.DscAl = campo("DSCAL").asString();
    }
    r.Recib = campo("RECIB").asString().trimmed();
    r.Event = campo("EVENT").asString().trimmed();
    return r;
}

// True when another row of the key, with operation 1 or 2 and status 2, 3 or 4, is later than the
// given one. A candidate without DTREC counts as received now, and the given row without one as
// 1899. That is why the row has to be excluded by OPERA, SEQUE and DTOPE: undated, it would
// otherwise be later than itself.
bool TBaseExportacaoDAO::fSubstituida(int nTabela, const rExportacao& rDados) const
{
    const int n = nTabela;
    const auto z = [n](const char* s) { return QStringLiteral("Z.") + T::colunaSql(s, n); };
    const auto a = [n](const char* s) { return QStringLiteral("A.") + T::colunaSql(s, n); };
    QList<const char*> comuns = {"EMPRE", "AMBIE"};
    if (T::getTipoGrupo(n) == 3)
        comuns << "COMPE";
    // The row itself by its whole key (A), the later ones of its key (Z).
    const QString sql =
        QStringLiteral("Select First 1 1 From %1 Z Where %2 In (1, 2) And %3 In (2, 3, 4)").arg(T::tabelaSql(n), z("OPERA"), z("STATU"))
        + chave::condicoesComuns(n, comuns, QStringLiteral("Z.")) + chave::condicoes(n, T::colunasChave(n), QStringLiteral("Z."))
        + QStringLiteral(" And Coalesce(%1, Current_Timestamp) > ( Select Coalesce(Max(%2), Cast('1899-12-30' As Timestamp)) "
                         "From %3 A Where 1 = 1")
              .arg(z("DTREC"), a("DTREC"), T::tabelaSql(n))
        + chave::condicoesComuns(n, {"EMPRE", "COMPE", "DTOPE", "AMBIE", "OPERA", "SEQUE"}, QStringLiteral("A."))
        + chave::condicoes(n, T::colunasChave(n), QStringLiteral("A.")) + QStringLiteral(" )")
        + QStringLiteral(" And Not ( %1 = :%2 And %3 = :%4 And %5 = :%6 )")
              .arg(z("OPERA"), chave::parametro("OPERA", n), z("SEQUE"), chave::parametro("SEQUE", n), z("DTOPE"),
                   chave::parametro("DTOPE", n));
    auto q = CriarQuery(sql);
    // The outer search, the inner one and the exclusion use the same parameter names, so a single
    // binding of the row's key covers the three.
    chave::atribuirComuns(*q, n, rDados);
    chave::atribuirChaves(*q, n, T::colunasChave(n), rDados);
    q->open();
    return !q->eof();
}

bool TBaseExportacaoDAO::fPeriodoFechado(const rExportacao& rDados) const
{
    const int n = 1299;
    // Without a 1299 table no closing can have been stored, so the period counts as open.
    if (!fExisteTabelaNoBanco(T::nomeTabela(n)))
        return false;
    // Only the latest finished row matters: after a closing followed by a reopening, the reopening
    // comes first and the period is open again.
    auto q = CriarQuery(QStringLiteral("Select First 1 %1 From %2 Where %3 = :Empresa And %4 = :Competencia And %5 = "
                                       ":Apuracao And %6 = :Ambiente And %7 = 4 Order By %8 Desc")
                            .arg(T::colunaSql("REABE", n), T::tabelaSql(n), T::colunaSql("EMPRE", n),
                                 T::colunaSql("COMPE", n), T::colunaSql("APURA", n), T::colunaSql("AMBIE", n),
                                 T::colunaSql("STATU", n), T::colunaSql("DTREC", n)));
    q->param(QStringLiteral("Empresa")).setInteger(rDados.Empre);
    q->param(QStringLiteral("Competencia")).setString(rDados.Compe.trimmed());
    // A row without a period number is looked up as period 1.
    q->param(QStringLiteral("Apuracao")).setInteger(rDados.Apura > 0 ? rDados.Apura : 1);
    q->param(QStringLiteral("Ambiente")).setInteger(rDados.Ambie);
    q->open();
    // A value other than "S" in the reopening column, blank included, means closed; no row at all
    // means open.
    return !q->eof() && q->field(0).asString().trimmed().toUpper() != QLatin1String("S");
}

// ---------------------------------------------------------------------------
// Writers

db::Query& TBaseExportacaoDAO::fComando(const QString& cSql) const
{
    // The entry is created empty and filled on first use; if CriarQuery throws, it stays empty and
    // the next call tries again. The reference is good only while FComandos keeps the entry, so
    // callers must not hold it past pEsquecerComandos.
    std::shared_ptr<db::Query>& q = FComandos[cSql];
    if (!q)
        q = std::shared_ptr<db::Query>(CriarQuery(cSql).release());
    return *q;
}

bool TBaseExportacaoDAO::pSalvarXMLEnvioConsulta(const QString& AXML, const rTransmissao& ATransmissao) const
{
    return atualizar(*this, ATransmissao, {{"XMLEN", xml(AXML)}}, avisoXmlEnvio);
}

bool TBaseExportacaoDAO::pSalvarXMLRetornoConsulta(const QString& AXML, const rTransmissao& ATransmissao) const
{
    return atualizar(*this, ATransmissao, {{"XMLRT", xml(AXML)}}, avisoXmlRetorno);
}

bool TBaseExportacaoDAO::pSalvarXMLDoRetornoLote(const QString& AXML, const rTransmissao& ATransmissao) const
{
    // Goes to the same column as pSalvarXMLRetornoConsulta, so whichever of the two ran last is
    // what the row holds.
    return atualizar(*this, ATransmissao, {{"XMLRT", xml(AXML)}}, avisoXmlRetorno);
}

bool TBaseExportacaoDAO::pSalvarDadosDoEnvioConsulta(const QString& AXML, const rTransmissao& ATransmissao,
                                                     int nPosicao) const
{
    // Called once per row of the lot with the same lot: it is read once.
    thread_local QString ultimo;
    thread_local QList<TIdentificacaoEvento> ultimosEventos;
    // The empty test forces a first reading, since ultimo starts out empty and would equal an
    // empty lot.
    if (AXML != ultimo || ultimo.isEmpty()) {
        ultimosEventos = fIdentificacoesEventosLote(AXML.toUtf8());
        ultimo = AXML;
    }
    const QList<TIdentificacaoEvento>& eventos = ultimosEventos;
    // nPosicao counts from 0 in the order of the events in the lot, so rows must be passed in that
    // order. A position outside the list gives an empty Id and digest, and these are still written
    // over the row's values.
    const TIdentificacaoEvento evento =
        nPosicao >= 0 && nPosicao < eventos.size() ? eventos.at(nPosicao) : TIdentificacaoEvento{};
    return pSalvarIdentificacaoEvento(evento.Id, evento.Digest, ATransmissao);
}

bool TBaseExportacaoDAO::pSalvarIdentificacaoEvento(const QString& cEvento, const QString& cHashe,
                                                    const rTransmissao& ATransmissao) const
{
    return atualizar(*this, ATransmissao, {{"EVENT", texto(cEvento)}, {"HASHE", texto(cHashe)}},
                     avisoRetornoConsulta);
}

bool TBaseExportacaoDAO::pSalvarDadosDoRetornoConsulta(const QString& AXML, const rTransmissao& ATransmissao) const
{
    // The values are read before atualizar is called, so a bad code raises to the caller outside
    // its catch, with no warning and no change to the row.
    const QString protocolo = fLerTagXML(QStringLiteral("protocoloEnvio"), AXML).trimmed();
    const QString codigo = fLerPrimeiroCdResposta(AXML);
    const int resposta = codigoEstrito(codigo);  // an unreadable receipt fails here, before any statement
    const std::optional<QDateTime> recepcao = fDataHoraResposta(fLerTagXML(QStringLiteral("dhRecepcao"), AXML));
    return atualizar(*this, ATransmissao,
                     {{"PROTO", texto(protocolo)},
                      {"DTREC", [recepcao](db::ParamRef p) { dataHora(p, recepcao); }},
                      {"RESPO", inteiro(resposta)}},
                     avisoRetornoConsulta);
}

bool TBaseExportacaoDAO::pSalvarDadosDoRetornoLote(const QString& AXML, const rTransmissao& ATransmissao) const
{
    // Unlike the receipt, this answer may lack a code, and RESPO is then set to null; a code that
    // is present but unreadable still raises.
    const std::optional<int> resposta = codigoResposta(fLerPrimeiroCdResposta(AXML));
    const std::optional<QDateTime> recepcao = fDataHoraResposta(fLerTagXML(QStringLiteral("dhRecepcao"), AXML));
    const std::optional<QDateTime> processamento =
        fDataHoraResposta(fLerTagXML(QStringLiteral("dhProcessamento"), AXML));
    const QString recibo = fLerTagXML(QStringLiteral("nrRecibo"), AXML).trimmed();
    return atualizar(*this, ATransmissao,
                     {{"DTREC", [recepcao](db::ParamRef p) { dataHora(p, recepcao); }},
                      {"RESPO",
                       [resposta](db::ParamRef p) {
                           if (resposta)
                               p.setInteger(*resposta);
                           else
                               p.setNull();
                       }},
                      {"RECIB", texto(recibo)},
                      {"DTPRO", [processamento](db::ParamRef p) { dataHora(p, processamento); }}},
                     avisoRetornoLote);
}

bool TBaseExportacaoDAO::pSalvarProtocolo(const QString& cProtocolo, const rTransmissao& ATransmissao) const
{
    return atualizar(*this, ATransmissao, {{"PROTO", texto(cProtocolo.trimmed())}}, avisoProtocolo);
}

bool TBaseExportacaoDAO::pSalvarFluxo(TFluxoExportacao nFluxo, const rTransmissao& ATransmissao) const
{
    return atualizar(*this, ATransmissao, {{"FLUXO", inteiro(static_cast<int>(nFluxo))}}, avisoFluxo);
}

bool TBaseExportacaoDAO::pSalvarStatus(TStatusExportacao nStatus, const rTransmissao& ATransmissao) const
{
    return atualizar(*this, ATransmissao, {{"STATU", inteiro(static_cast<int>(nStatus))}}, avisoStatus);
}

bool TBaseExportacaoDAO::pSalvarStatus(const QString& AXML, const rTransmissao& ATransmissao) const
{
    // More lenient than the two readers above: an unreadable code becomes 0 and
    // fStatusPorCodigoResposta chooses the status for it, so some status is written in that case
    // too.
    const int codigo =
        static_cast<int>(fInteiroSemSinal(fLerCdResposta(AXML), std::numeric_limits<int>::max()).value_or(0));
    return pSalvarStatus(fStatusPorCodigoResposta(codigo), ATransmissao);
}

// ---------------------------------------------------------------------------
// Deleting

bool TBaseExportacaoDAO::pDeletarRegistroDoBanco(const rTransmissao& ATransmissao) const
{
    try {
        const int n = ATransmissao.nTabela;
        // Uses the same condition as the updates, so a finished row is kept, and the answer is
        // still true.
        auto q = CriarQuery(QStringLiteral("Delete From %1").arg(T::tabelaSql(n)) + condicaoLinha(n));
        chave::atribuirComuns(*q, n, ATransmissao.Exportacao);
        chave::atribuirChaves(*q, n, T::colunasChave(n), ATransmissao.Exportacao);
        q->exec();
        confirmar();
        return true;
    } catch (const std::exception&) {
        desfazer();
        plat::messages().warning(avisoDeletar);
        return false;
    }
}

// Each table is deleted and committed by itself, so a failure in one leaves the others deleted;
// the loop goes on and the final answer is false.
bool TBaseExportacaoDAO::pDeletarTodosDadosEmpresaNoBanco(int nEmpresa) const
{
    bool tudo = true;
    for (const QString& codigo : T::getListaTabelaseSocial()) {
        const int n = codigo.toInt();
        if (!T::fTemTabelaTrabalho(n) || !fExisteTabelaNoBanco(T::nomeTabela(n)))
            continue;
        try {
            // Limited to environment 1. The status is not looked at, so finished rows go too,
            // unlike in pDeletarRegistroDoBanco.
            auto q = CriarQuery(QStringLiteral("Delete From %1 Where %2 = :Empresa And %3 = 1")
                                    .arg(T::tabelaSql(n), T::colunaSql("EMPRE", n), T::colunaSql("AMBIE", n)));
            q->param(QStringLiteral("Empresa")).setInteger(nEmpresa);
            q->exec();
            confirmar();
        } catch (const std::exception&) {
            desfazer();
            plat::messages().warning(avisoDeletarTodos);
            tudo = false;
        }
    }
    return tudo;
}

// ---------------------------------------------------------------------------
// Catalogue

bool TBaseExportacaoDAO::fExisteTabelaNoBanco(const QString& cTabela) const
{
    try {
        // The catalogue holds one row for each column of a table, hence the Distinct. Its names
        // may be padded with blanks, so they are trimmed, and both sides are put in upper case.
        auto q = CriarQuery(QStringLiteral("Select Distinct RDB$RELATION_NAME From RDB$RELATION_FIELDS "
                                           "Where RDB$SYSTEM_FLAG = 0 And Upper(Trim(RDB$RELATION_NAME)) = :Tabela"));
        q->param(QStringLiteral("Tabela")).setString(cTabela.trimmed().toUpper());
        q->open();
        return !q->eof();
    } catch (const std::exception&) {
        desfazer();
        plat::messages().warning(avisoTabela);
        return false;
    }
}

QStringList TBaseExportacaoDAO::fExistemTabelasNoBanco(const QStringList& listaTabelas) const
{
    QStringList resultado;
    // An empty list would produce "In ()", which is not valid SQL.
    if (listaTabelas.isEmpty())
        return resultado;
    try {
        QStringList parametros;
        // One numbered parameter for each name, :Tabela0, :Tabela1 and so on; the loop after the
        // query is created fills them by the same index.
        for (int i = 0; i < listaTabelas.size(); ++i)
            parametros << QStringLiteral(":Tabela%1").arg(i);
        auto q = CriarQuery(QStringLiteral("Select Distinct RDB$RELATION_NAME As Tabela From RDB$RELATION_FIELDS "
                                           "Where RDB$SYSTEM_FLAG = 0 And Upper(Trim(RDB$RELATION_NAME)) In (%1)")
                                .arg(parametros.join(QStringLiteral(", "))));
        for (int i = 0; i < listaTabelas.size(); ++i)
            q->param(QStringLiteral("Tabela%1").arg(i)).setString(listaTabelas.at(i).trimmed().toUpper());
        q->open();
        // Names come back as the catalogue spells them and in no promised order, so they are to be
        // matched with the given list by content, not by position.
        for (q->first(); !q->eof(); q->next())
            resultado << q->field(QStringLiteral("Tabela")).asString().trimmed();
    } catch (const std::exception&) {
        desfazer();
        plat::messages().warning(avisoTabelas);
        resultado.clear();
    }
    return resultado;
}

QByteArray TBaseExportacaoDAO::CompactarXML(const QString& AXML)
{
    return TCompactacaoService().compactarXML(AXML);
}

QString TBaseExportacaoDAO::GetXMLBanco(const QByteArray& AXML)
{
    // Plain XML contains "<", which is not in the Base64 alphabet, so the two stored forms can be
    // told apart without a marker; text that is not Base64 is read as UTF-8.
    if (TCompactacaoService::isValidBase64(AXML))
        return TCompactacaoService().descompactarXML(AXML);
    return QString::fromUtf8(AXML);
}

// ---------------------------------------------------------------------------
// A lot that went out and got no answer

namespace {
const char kNotaSemResposta[] = "envioSemResposta";

QString escapar(QString s)
{
    // The ampersand goes first: "a<b" becomes "a&lt;b", whereas replacing it last would turn that
    // into "a&amp;lt;b".
    return s.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}
}  // namespace

QString TBaseExportacaoDAO::NotaEnvioSemResposta(const QString& cEvento, const QDateTime& dhEnvio, const QString& cMotivo)
{
    // All values are filled in by one arg call, so a "%1" inside the reason stays as it is. The
    // root name comes from the constant that EhNotaEnvioSemResposta looks for.
    return QStringLiteral("<%1><evento>%2</evento><dhEnvio>%3</dhEnvio><motivo>%4</motivo></%1>")
        .arg(QString::fromLatin1(kNotaSemResposta), escapar(cEvento), dhEnvio.toString(Qt::ISODate), escapar(cMotivo));
}

QString TBaseExportacaoDAO::NotaFalhaAntesEnvio(const QDateTime& dhFalha, const QString& cMotivo)
{
    // The root differs from that of the other note, so EhNotaEnvioSemResposta answers false and a
    // lot that never left is not taken for one awaiting an answer.
    return QStringLiteral("<falhaAntesDoEnvio><dhFalha>%1</dhFalha><descResposta>%2</descResposta></falhaAntesDoEnvio>")
        .arg(dhFalha.toString(Qt::ISODate), escapar(QStringLiteral("Lote não enviado: ") + cMotivo));
}

bool TBaseExportacaoDAO::EhNotaEnvioSemResposta(const QString& AXML)
{
    // The closing bracket is part of the comparison, so an element whose name merely begins the
    // same way does not match.
    return AXML.trimmed().startsWith(QLatin1Char('<') + QString::fromLatin1(kNotaSemResposta) + QLatin1Char('>'));
}

// Gives back the document of an event that went out without an answer, cut from the stored lot. An
// empty result covers the other cases: no such row, a finished row, another state, or a lot in
// which the event cannot be found.
QByteArray TBaseExportacaoDAO::fEventoEnviadoSemResposta(int nTabela, const rExportacao& rDados) const
{
    const int n = nTabela;
    // Asked for every row of a run: one statement prepared for all of them.
    db::Query& q = fComando(QStringLiteral("Select %1, %2, %3, %4, %5 From %6")
                                .arg(T::colunaSql("XMLEN", n), T::colunaSql("XMLRT", n), T::colunaSql("STATU", n),
                                     T::colunaSql("PROTO", n), T::colunaSql("EVENT", n), T::tabelaSql(n))
                            + condicaoLinha(n));
    // This function leaves the kept query open when it returns, so the previous row's result is
    // closed here before the new key is bound.
    q.close();
    chave::atribuirComuns(q, n, rDados);
    chave::atribuirChaves(q, n, T::colunasChave(n), rDados);
    q.open();
    if (q.eof())
        return {};
    const auto campo = [&](const char* s) { return q.field(T::nomeColuna(s, n)); };
    const QString evento = campo("EVENT").asString().trimmed();
    // The row must have an event Id, status Erro, no protocol and the note as its answer. The note
    // is tested last, so the stored answer is unpacked only for rows that pass the cheaper tests.
    if (evento.isEmpty() || inteiroOuNulo(campo("STATU")).value_or(0) != static_cast<int>(TStatusExportacao::Erro) ||
        !campo("PROTO").asString().trimmed().isEmpty() || !EhNotaEnvioSemResposta(GetXMLBanco(campo("XMLRT").asBytes())))
        return {};
    // The lot as it went out holds each event as <evento Id="..."> document </evento>.
    const QByteArray lote = GetXMLBanco(campo("XMLEN").asBytes()).toUtf8();
    // Matched byte for byte: Id must be the only attribute and stand in double quotes, otherwise
    // the event is not found.
    const QByteArray abertura = "<evento Id=\"" + evento.toUtf8() + "\">";
    const qsizetype inicio = lote.indexOf(abertura);
    if (inicio < 0)
        return {};
    const qsizetype conteudo = inicio + abertura.size();
    const qsizetype fim = lote.indexOf("</evento>", conteudo);
    // The cut runs from just after the opening tag to the next closing one, without the evento
    // element itself; if the closing tag is missing, the result is empty rather than a partial
    // document.
    return fim < 0 ? QByteArray() : lote.mid(conteudo, fim - conteudo).trimmed();
}
