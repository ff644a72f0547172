#pragma once
// The login context's company filter (StrFiltroEmpresas, built by
// fFiltroEmpresasUsuario: " <> 0 ", " In ( 1,2 ) ", " Not In ( 3 ) " or, for long
// lists, an IN over a subquery of short lists) as a clause to put after a
// company-code column. The text is checked against those forms, so nothing but
// their fixed words and whole numbers reaches a statement.
#include <QString>

namespace payroll {

// The clause for the current StrFiltroEmpresas. A filter that is empty (no one
// logged in) or not of those forms admits no company: the clause is " Is Null "
// (company codes are keys, never NULL).
QString companyFilterClause();
// The same for a given filter text.
QString companyFilterClause(const QString& filter);

}  // namespace payroll
