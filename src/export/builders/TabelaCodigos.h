#pragma once
// The small tables through which the builders turn payroll codes into the
// layout's enumerations: each row a stored value and the code it is written
// as. A stored value outside a table has no member; the builder lists the
// field instead of writing it (TConstrutorEvento::pCampoSemValor).
#include "esocial/events/CodeTables.gen.h"

#include <QString>
#include <initializer_list>
#include <optional>

namespace construtores {

// A payroll code and the layout code it is written as.
struct Codigo {
    int armazenado;
    const char* escrito;
};
using TabelaCodigos = std::initializer_list<Codigo>;

// The member of E written as the code that the table gives the stored value;
// nothing when the value is not in the table.
template <class E>
std::optional<E> fValor(const TabelaCodigos& tabela, int armazenado)
{
    for (const Codigo& c : tabela) {
        if (c.armazenado != armazenado)
            continue;
        const esocial::CodeTable& t = esocial::codeTableOf<E>();
        const QString escrito = QString::fromLatin1(c.escrito);
        for (std::size_t i = 0; i < t.codes.size(); ++i)
            if (t.codes[i] == escrito)
                return static_cast<E>(i);
        return std::nullopt;
    }
    return std::nullopt;
}

// A payroll code read as a whole number (blanks around it allowed); 0 when
// the text is not one.
inline int fInteiroOuZero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Tables that several events share.
// Kind of inscription of an establishment.
inline const TabelaCodigos tabInscricao{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
// Degree of exposure to harmful agents.
inline const TabelaCodigos tabGrauExp{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
// Contribution of an employer of the simple regime.
inline const TabelaCodigos tabIndSimples{{1, "1"}, {2, "2"}, {3, "3"}};

inline bool fContem(std::initializer_list<int> lista, int valor)
{
    for (int v : lista)
        if (v == valor)
            return true;
    return false;
}

}  // namespace construtores
