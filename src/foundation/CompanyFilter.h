#pragma once
// Which companies a statement may touch: every company, the companies of a
// list, every company but those of a list, or one company. The logged user's
// filter (StrFiltroEmpresas, built by fFiltroEmpresasUsuario) is one of these,
// and so is a reader's "this company only". Made of integers only, it renders
// its own condition on a company-code column; nothing else reaches SQL.
//
//   const foundation::CompanyFilter f = foundation::CompanyFilter::in({1, 2});
//   sql += " And " + f.sql("A.Codig_Empr");   // "A.Codig_Empr In (1,2)"
#include <QList>
#include <QString>

namespace foundation {

class CompanyFilter {
public:
    enum class Kind {
        All,    // every company: the code is not 0
        In,     // the companies listed (none when the list is empty)
        NotIn,  // every company but those listed
        Equal,  // one company
    };

    // Admits no company (the state before a login).
    CompanyFilter() = default;

    static CompanyFilter all();
    static CompanyFilter in(QList<int> codes);
    static CompanyFilter notIn(QList<int> codes);
    static CompanyFilter equal(int code);

    Kind kind() const { return FKind; }
    // The codes listed (In, NotIn) or the one code (Equal); empty for All.
    const QList<int>& codes() const { return FCodes; }

    // Whether the filter lets the company through.
    bool admits(int code) const;

    // The condition on the column: "A.Codig_Empr <> 0", "A.Codig_Empr In (1,2)",
    // "A.Codig_Empr Not In (3)", "A.Codig_Empr = 4", and "1 = 0" when nothing is
    // admitted. Lists longer than the server accepts in one IN are split into
    // several joined by Or (In) or And (Not In), in parentheses. The column must
    // be a name such as "Empre_Loca", "A.Codig_Empr" or A."EMPRE_1000"
    // (std::invalid_argument otherwise).
    QString sql(const QString& column) const;

    bool operator==(const CompanyFilter&) const = default;

private:
    CompanyFilter(Kind kind, QList<int> codes);

    Kind FKind = Kind::In;
    QList<int> FCodes;
};

// Literals per IN list (the server refuses longer lists).
inline constexpr int TamanhoListaFiltro = 1000;

}  // namespace foundation
