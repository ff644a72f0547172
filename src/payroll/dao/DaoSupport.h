#pragma once
// What the writers of the payroll data-access objects share.
#include <QString>
#include <functional>

class TCustomDAO;

namespace db {
class Query;
}

namespace payroll {

// The warning a failing write shows.
QString msgNaoFoiPossivelAlterar();

// Runs the statement and commits the DAO's transaction. When either raises:
// shows the warning (warning icon, OK button), rolls the transaction back and
// answers false.
bool executarEConfirmar(const TCustomDAO& dao, db::Query& query, const QString& aviso = msgNaoFoiPossivelAlterar());
// The same for a step that binds and runs its statement(s) itself: whatever it
// raises (a binding, a statement) is handled like a failing statement.
bool executarEConfirmar(const TCustomDAO& dao, const std::function<void()>& passo,
                        const QString& aviso = msgNaoFoiPossivelAlterar());

// The same with the warning chosen when the step failed.
bool executarEConfirmar(const TCustomDAO& dao, const std::function<void()>& passo,
                        const std::function<QString()>& aviso);

}  // namespace payroll
