#pragma once
// The snapshot of a screen's rows: the field names (display names, trimmed,
// upper case), whether each field is compared as text, and the rows' values.
// Taken when the screen loads a record and compared with the same query after
// a save, so that the registry sees whether the record changed.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {
class Query;
}

namespace panel {

class TConjuntoLinhas {
public:
    // Gives the set the structure of the queries' fields, in order, dropping
    // the rows it held: integer, Boolean, floating-point and date or time
    // fields keep their kind, every other field is compared as text.
    void AddColunasDinamicamente(const std::vector<db::Query*>& queries);
    // Appends the rows of each query from its current row to its end; the
    // fields of a query start after those of the earlier queries. A field
    // whose name differs from the set's raises ERegistro "O nome do campo do
    // clientDataSet está diferente do campo da query!".
    void AddDadosNasColunas(const std::vector<db::Query*>& queries);
    // Both, from one query.
    void Copiar(db::Query& query);

    int Linhas() const { return static_cast<int>(FLinhas.size()); }
    const QStringList& Nomes() const { return FNomes; }
    bool Texto(int campo) const { return FTexto.at(campo); }
    const QVariant& Valor(int linha, int campo) const { return FLinhas.at(linha).at(campo); }

    // The value of a query field as the set keeps it (null as an invalid QVariant).
    static QVariant fValor(const db::Query& query, int campo);
    static bool fCampoTexto(const db::Query& query, int campo);
    static QString fNome(const db::Query& query, int campo);

private:
    QStringList FNomes;
    QList<bool> FTexto;
    QList<QList<QVariant>> FLinhas;
};

// An extra condition of the comparison: true ends it with "changed".
using TCondicoes = std::function<bool(const db::Query& query, const TConjuntoLinhas& linhas, int linha)>;

// Whether the query's rows differ from the snapshot: another number of rows,
// or any field of any row differing (texts compared trimmed; a null and a
// value differ, two nulls are equal). The query is read from its first row.
// Fields named differently raise ERegistro "Os nomes dos campos dos
// clientDataSet estão diferentes!".
bool ContemAlteracaoRegistros(db::Query& query, const TConjuntoLinhas& linhas, const TCondicoes& condicao = {});

}  // namespace panel
