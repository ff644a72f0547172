#pragma once
// Base of the data-access objects: hands out query objects bound to a private
// connection when one is set, else to the data module's main connection.
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/Query.h"

class TConexao;

class TCustomDAO {
public:
    TCustomDAO() = default;
    explicit TCustomDAO(TConexao* AConexao) : Conexao(AConexao) {}

    // A new query that the caller owns, in the default transaction of the
    // chosen connection; a blank text leaves the statement unset.
    std::unique_ptr<db::Query> CriarQuery(const QString& sql = QString()) const;

    // The connection used by this object (not owned; none means the data module).
    TConexao* Conexao = nullptr;

    // The transaction the queries of this object run in.
    db::Transaction& transacao() const;
    // Commits that transaction (rows already read stay readable: results are
    // buffered); the next statement starts it again.
    void confirmar() const;
    // Undoes what was not committed.
    void desfazer() const;

    // The warning a failing write shows.
    static QString MsgNaoFoiPossivelAlterar();
    // Runs a write (binding and running its statements) and commits. When
    // either raises: shows the warning, rolls the transaction back and
    // answers false.
    bool fExecutarEConfirmar(const std::function<void()>& passo,
                             const QString& aviso = MsgNaoFoiPossivelAlterar()) const;
    // The same, with the warning asked for only when something failed (a write
    // of several steps shows the one of the step that failed).
    bool fExecutarEConfirmar(const std::function<void()>& passo, const std::function<QString()>& aviso) const;
};
