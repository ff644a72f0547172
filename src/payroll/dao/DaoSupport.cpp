#include "DaoSupport.h"

#include <exception>

#include "foundation/data/CustomDAO.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"

namespace payroll {

bool executarEConfirmar(const TCustomDAO& dao, db::Query& query, const QString& aviso)
{
    return executarEConfirmar(dao, [&query] { query.exec(); }, aviso);
}

bool executarEConfirmar(const TCustomDAO& dao, const std::function<void()>& passo, const QString& aviso)
{
    try {
        passo();
        dao.confirmar();
        return true;
    } catch (const std::exception&) {
        plat::messages().warning(aviso);
        try {
            dao.desfazer();
        } catch (const std::exception&) {
            // The transaction is gone with the failure; nothing left to undo.
        }
        return false;
    }
}

}  // namespace payroll
