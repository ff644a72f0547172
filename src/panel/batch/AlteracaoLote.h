#pragma once
// Batch change of one column: "Alterar em lote" on a field of the posts,
// establishments, lotação or pay-items screen writes the value the field
// shows into that column of every row of its table where the column is still
// empty (null or blank, 0 or -1 where those mean "not informed"), for the
// companies the logged user may access.
//
// The field's name only picks a row of a fixed table {field -> table,
// column, empty rule}: no identifier comes from a widget or from the user,
// and a field outside the table is refused. The value is bound with the
// column's type.
#include "foundation/data/CustomDAO.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace panel {

// What besides null counts as empty in a column (and what an empty combo box writes).
enum class TRegraVazio { Branco, Zero, Negativo };

struct TCampoLote {
    const char* campo;          // the field's object name
    const char* tabela;         // catalogue name of the table
    const char* coluna;         // catalogue name of the column
    TRegraVazio regra;
    bool inteiro;               // the column holds integers (else text)
    const char* colunaEmpresa;  // the table's company column, or nullptr for shared tables
    bool primeiroCaractere;     // only the first character of the value is written
};

// The fields that offer the batch change.
const QList<TCampoLote>& fCamposLote();
// The row of a field name, or nullptr.
const TCampoLote* fCampoLote(const QString& cCampo);

// The record handed to the data-access object.
struct rDadosGravarEmLote {
    QVariant Valor;
    QString CampoDB;
    QString TabelaDB;
    QWidget* FormularioPai = nullptr;
};

class TAlteracaoLoteDAO : public TCustomDAO {
public:
    // The TABFP / TABGR tables that have the column, by name; after the
    // warning "Não foi possível localizar qual tabela é o campo no banco de
    // dados !" the names read so far.
    QStringList getTabelasNoBanco(const QString& cColuna) const;
    // The update of the field's empty rows; commits. False after the warning
    // "Não foi possível alterar os registros" (and a rollback).
    bool Gravar(const TCampoLote& campo, const rDadosGravarEmLote& dados) const;

    // Membership in the two fixed lists of columns (0 / -1 also count as empty).
    static bool fCampoQueValorZeroEVazio(const QString& cColuna);
    static bool fCampoQueValorNegativoEVazio(const QString& cColuna);
};

class TAlteracaoLoteController {
public:
    // The whole change for the field; true when the update ran. A field
    // outside the fixed table, a column found in another or in more than one
    // table, or a value the column cannot take answers false.
    bool fAlterar(QWidget* campo);

    // The value the field shows, as the batch change writes it (text).
    static QString fValorCampo(QWidget* campo, const TCampoLote& regra);
    // The screen that holds the field.
    static QWidget* getFormulario(QWidget* campo);

private:
    TAlteracaoLoteDAO FDao;
};

}  // namespace panel
