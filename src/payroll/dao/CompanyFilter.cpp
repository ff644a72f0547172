#include "CompanyFilter.h"

#include <QRegularExpression>

#include "foundation/LoginContext.h"

namespace payroll {

QString companyFilterClause()
{
    return companyFilterClause(StrFiltroEmpresas);
}

QString companyFilterClause(const QString& filter)
{
    // The forms the login builds: " <> 0 ", " In ( 1,2 ) ", " Not In ( 1,2 ) ",
    // and for long lists " In ( Select F.Codig_Empr From TabGrEmpr F Where
    // F.Codig_Empr In ( ... ) Or F.Codig_Empr In ( ... ) ) ". Anything else
    // (text that is not made of these words and numbers) admits no company.
    static const QRegularExpression forms(
        QStringLiteral("^\\s*(?:"
                       "<>\\s*0"
                       "|(?:Not\\s+)?In\\s*\\(\\s*-?\\d+(?:\\s*,\\s*-?\\d+)*\\s*\\)"
                       "|(?:Not\\s+)?In\\s*\\(\\s*Select\\s+F\\.Codig_Empr\\s+From\\s+TabGrEmpr\\s+F\\s+Where\\s+"
                       "F\\.Codig_Empr\\s+In\\s*\\(\\s*-?\\d+(?:\\s*,\\s*-?\\d+)*\\s*\\)"
                       "(?:\\s+Or\\s+F\\.Codig_Empr\\s+In\\s*\\(\\s*-?\\d+(?:\\s*,\\s*-?\\d+)*\\s*\\))*"
                       "\\s*\\)"
                       ")\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!forms.match(filter).hasMatch())
        return QStringLiteral(" Is Null ");
    return QLatin1Char(' ') + filter.trimmed() + QLatin1Char(' ');
}

}  // namespace payroll
