/*
 * Forwards the warning text and the execute-and-commit calls to TCustomDAO; a db::Query is first
 * wrapped in a step, so statements and steps take the same route.
 */
#include "DaoSupport.h"

#include "foundation/data/CustomDAO.h"
#include "platform/db/Query.h"

namespace payroll {

QString msgNaoFoiPossivelAlterar()
{
    return TCustomDAO::MsgNaoFoiPossivelAlterar();
}

bool executarEConfirmar(const TCustomDAO& dao, db::Query& query, const QString& aviso)
{
    return executarEConfirmar(dao, [&query] { query.exec(); }, aviso);
}

bool executarEConfirmar(const TCustomDAO& dao, const std::function<void()>& passo, const QString& aviso)
{
    return dao.fExecutarEConfirmar(passo, aviso);
}

bool executarEConfirmar(const TCustomDAO& dao, const std::function<void()>& passo,
                        const std::function<QString()>& aviso)
{
    // The warning function is handed on uncalled, leaving its evaluation to fExecutarEConfirmar.
    return dao.fExecutarEConfirmar(passo, aviso);
}

}  // namespace payroll
