#include "CustomDAO.h"

#include "Conexao.h"
#include "DataModule.h"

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
