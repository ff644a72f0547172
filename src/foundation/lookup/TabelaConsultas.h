#pragma once
// The lookups of the lookup dialog, as data: one entry per table key with its
// title, window size, statement, grid columns and the form of the key it
// gives back. The statements are fixed texts; the search text, the companies
// and the caller's parameter are always bound as parameters:
//   :Pesquisa      "%" + search text (upper case or as typed, per entry) + "%"
//   :Texto         the search text as typed (the stored-procedure lookups)
//   :Empresa       the caller's company (IntEmpresa)
//   :EmpresaAtual  the login company (IntEmpresaAtual)
//   :Param         the caller's StrParam
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Query;
}

// How the search text enters :Pesquisa.
enum class TTextoPesquisa {
    Maiusculas,   // S: the search box's text in upper case
    ComoDigitado, // T: the text as typed
};

struct TColunaConsulta {
    QString cLegenda;  // grid caption
    QString cCampo;    // field of the statement
};

// One part of the key given back: the focused row's value of a field, written
// with nDigitos zero-padded digits (0: the value as stored).
struct TParteChave {
    QString cCampo;
    int nDigitos = 0;
};

struct TDefinicaoConsulta {
    QString cChave;     // "TABFPEVEN"
    QString cTitulo;    // window caption
    int nLargura = 0;
    int nAltura = 0;
    bool bAgrupar = false;  // the grid's group-by area is shown
    QString cSelect;        // statement up to and including its conditions
    QString cOrdem;         // " Order By ..." or empty
    TTextoPesquisa eTexto = TTextoPesquisa::Maiusculas;
    bool bFiltroEmpresas = false;  // the logged user's company filter and the eSocial filter (TABGREMPR)
    QList<TColunaConsulta> aColunas;
    QList<TParteChave> aChave;  // joined by ";"
};

// Longest search text (the statements take it as VarChar(100) plus the "%" signs).
inline constexpr int TamanhoMaximoPesquisa = 100;

// Caption and size of the dialog for a key that is not in the table.
inline constexpr const char* TituloConsultaPadrao = "Consulta";
inline constexpr int LarguraConsultaPadrao = 500;
inline constexpr int AlturaConsultaPadrao = 350;

class TTabelaConsultas {
public:
    // Every lookup, in the order of the table.
    static const QList<TDefinicaoConsulta>& todas();
    // The entry of a key (compared in upper case); nullptr for an unknown key.
    static const TDefinicaoConsulta* definicao(const QString& cChave);
};

// The values a lookup runs with.
struct TParametrosConsulta {
    int IntEmpresa = 0;
    QString StrParam;
};

// Sets the statement of the lookup on the dataset (closing it first), binds
// the search text and the other values and opens it. Database errors reach
// the caller.
void pExecutarConsulta(const TDefinicaoConsulta& def, db::Query& dataset, const QString& cPesquisa,
                       const TParametrosConsulta& params);

// The key of the dataset's current row as the lookup gives it back.
QString fChaveConsulta(const TDefinicaoConsulta& def, const db::Query& dataset);
