#pragma once
// Default filling before the analysis: fills empty eSocial columns of the
// companies, employees, dependants and pay items with values the payroll
// already implies. Each step is one row of data (table, target columns with
// their values, the empty predicate, the company column) rendered into one
// update; every step runs in one transaction of the filling's own, so a
// failure leaves the data as it was. The shared transaction is never
// committed or undone with pending changes: while it holds any, the filling
// is not done and the user is told why; otherwise (reads only) it is ended
// after the filling, so that the next reads see the filled values.
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include "foundation/CompanyFilter.h"
#include "foundation/data/CustomDAO.h"

struct TPassoPreenchimento {
    QString cTexto;          // progress text shown before the step ("" keeps the current one)
    QString cTabela;
    QList<QPair<QString, QString>> aValores;  // column, SQL value (ordered Case conditions)
    QString cVazio;          // the rows to fill
    QString cColunaEmpresa;  // "" for every row (pay items)
};

// The fifteen steps in their order.
const QList<TPassoPreenchimento>& fPassosPreenchimento();

class TUpAnaliDAO : public TCustomDAO {
public:
    // The statement of a step for the companies of the filter.
    static QString fSql(const TPassoPreenchimento& passo, const foundation::CompanyFilter& filtro);
    // Runs every step for the companies of the filter, with the progress
    // window owned by Parente. A database error rolls the filling back and is
    // raised to the caller. With changes pending in the shared transaction it
    // fills nothing and shows (and logs) MensagemAlteracoesPendentes.
    void Atualizar(const foundation::CompanyFilter& StrEmpUsr, QWidget* Parente) const;

    static const QString MensagemAlteracoesPendentes;
};
