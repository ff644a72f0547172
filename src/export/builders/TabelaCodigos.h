#pragma once
// The small tables through which the builders turn payroll codes into the
// layout's enumerations: each row a stored value and the code it is written
// as. A stored value outside a table has no member; the builder lists the
// field instead of writing it (TConstrutorEvento::pCampoSemValor).
#include "esocial/events/CodeTables.gen.h"
#include "payroll/codes/CodigosTrabalhador.h"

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

// The member of E written as the layout code escrito; nothing when E has none.
template <class E>
std::optional<E> fMembro(const QString& escrito)
{
    const esocial::CodeTable& t = esocial::codeTableOf<E>();
    for (std::size_t i = 0; i < t.codes.size(); ++i)
        if (t.codes[i] == escrito)
            return static_cast<E>(i);
    return std::nullopt;
}

// The member of E written as the code that the table gives the stored value;
// nothing when the value is not in the table.
template <class E>
std::optional<E> fValor(const TabelaCodigos& tabela, int armazenado)
{
    for (const Codigo& c : tabela)
        if (c.armazenado == armazenado)
            return fMembro<E>(QString::fromLatin1(c.escrito));
    return std::nullopt;
}

// The member of E written as the code that a payroll table gives the stored
// value (its code for values it does not list); nothing when that code is
// none or not one of E's.
template <class E>
std::optional<E> fValor(const codigos::Mapa& tabela, int armazenado)
{
    return fMembro<E>(codigos::esocial(tabela, QString::number(armazenado)));
}

// A stored text read as a whole number for a table; 0 when it is not one.
inline int fInteiroOuZero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Tables that several events share.
// Nature of the activity: urban or rural.
inline const TabelaCodigos tabNatAtividade{{1, "1"}, {2, "2"}};
// Unit of the fixed pay (PRAIS_FUNC): the payroll's own table, which the
// import reads the other way; any other value: not applicable ("7").
inline const codigos::Mapa& tabUndSalFixo = codigos::UndSalFixo();
// Reason of a leave (2, 4, 9 and 32 have none).
inline const TabelaCodigos tabMotivoAfastamento{
    {1, "01"},  {3, "03"},  {5, "05"},  {6, "06"},  {7, "07"},  {8, "08"},  {10, "10"}, {11, "11"},
    {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"},
    {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"},
    {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {33, "33"}, {34, "34"}};
// Kind of inscription of an establishment.
inline const TabelaCodigos tabInscricao{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
// Degree of exposure to harmful agents.
inline const TabelaCodigos tabGrauExp{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
// Contribution of an employer of the simple regime.
inline const TabelaCodigos tabIndSimples{{1, "1"}, {2, "2"}, {3, "3"}};
// Income-tax incidences of a pay item, written as stored.
inline const TabelaCodigos tabIncIRRF{{0, "00"},  {1, "01"},  {9, "09"},  {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
                               {15, "15"}, {31, "31"}, {32, "32"}, {33, "33"}, {34, "34"}, {35, "35"}, {41, "41"},
                               {42, "42"}, {43, "43"}, {44, "44"}, {46, "46"}, {47, "47"}, {51, "51"}, {52, "52"},
                               {53, "53"}, {54, "54"}, {55, "55"}, {61, "61"}, {62, "62"}, {63, "63"}, {64, "64"},
                               {70, "70"}, {71, "71"}, {72, "72"}, {73, "73"}, {74, "74"}, {75, "75"}, {76, "76"},
                               {77, "77"}, {78, "78"}, {79, "79"}, {81, "81"}, {82, "82"}, {83, "83"}, {91, "91"},
                               {92, "92"}, {93, "93"}, {94, "94"}, {95, "95"}};

inline bool fContem(std::initializer_list<int> lista, int valor)
{
    for (int v : lista)
        if (v == valor)
            return true;
    return false;
}

}  // namespace construtores
