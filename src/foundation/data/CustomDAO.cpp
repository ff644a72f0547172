/*
 * Ties queries, commit and rollback to one choice of connection: the private one when Conexao is
 * set, else the data module's, in which case Dm must exist. Queries from CriarQuery therefore run
 * in the transaction that confirmar and desfazer end. On the data module's connection that
 * transaction is shared, so ending it also ends the work of its other users.
 */
#include "CustomDAO.h"

#include "Conexao.h"
#include "DataModule.h"
#include "platform/Messages.h"

#include <exception>

std::unique_ptr<db::Query> TCustomDAO::CriarQuery(const QString& sql) const
{
    std::unique_ptr<db::Query> query;
    if (Conexao) {
        Conexao->conectar();
        query = std::make_unique<db::Query>(Conexao->IBDatabase, &Conexao->IBTransaction);
    } else {
        query = std::make_unique<db::Query>(Dm->IdbKorven, &Dm->ItrKorven);
    }
    if (!sql.trimmed().isEmpty())
        query->setSql(sql);
    return query;
}

db::Transaction& TCustomDAO::transacao() const
{
    return Conexao ? Conexao->IBTransaction : Dm->ItrKorven;
}

void TCustomDAO::confirmar() const
{
    db::Transaction& t = transacao();
    if (t.inTransaction())
        t.commit();
}

void TCustomDAO::desfazer() const
{
    db::Transaction& t = transacao();
    if (t.inTransaction())
        t.rollback();
}

QString TCustomDAO::MsgNaoFoiPossivelAlterar()
{
    return QStringLiteral("Não foi possível alterar o registro");
}

bool TCustomDAO::fExecutarEConfirmar(const std::function<void()>& passo, const QString& aviso) const
{
    // The lambda holds aviso by reference, which works because it is called before this function
    // returns.
    return fExecutarEConfirmar(passo, [&aviso] { return aviso; });
}

bool TCustomDAO::fExecutarEConfirmar(const std::function<void()>& passo, const std::function<QString()>& aviso) const
{
    try {
        passo();
        // Inside the try, so a failing commit is handled like a failing statement.
        confirmar();
        return true;
    } catch (const std::exception&) {
        plat::messages().warning(aviso());
        try {
            desfazer();
        } catch (const std::exception&) {
            // The transaction is gone with the failure; nothing left to undo.
        }
        return false;
    }
}
