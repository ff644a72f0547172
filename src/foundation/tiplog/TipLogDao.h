#pragma once
// Street types (table TabGrLogr): one row read and written for the
// address-type screen, and the registration of the employees' street types
// missing from the table.
#include <QString>
#include <memory>

#include "foundation/data/CustomDAO.h"

namespace db {
class Database;
}

// One row of TabGrLogr. (The payroll library's record class of the same
// table sits above this library; this plain row is the screen's own.)
struct TRegistroLogradouro {
    QString CODIG_LOGR;  // payroll street type (key)
    QString DESCR_LOGR;
    QString ESOCI_LOGR;  // eSocial code
    QString LGNIS_LOGR;  // NIS code
};

// Modes of Gravar.
enum : int {
    TipoInclusao = 2,   // the row is new: insert
    TipoAlteracao = 3,  // the row exists: update
};

class TTipLogDao : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    // The row of cCodigo (CODIG_LOGR is cCodigo; the other fields empty when
    // there is no row). The caller owns the result.
    std::unique_ptr<TRegistroLogradouro> Obter(const QString& cCodigo) const;
    // nTipo 2 inserts the four columns; any other value updates the row.
    // Commits and returns true; on an error warns "Não foi possível alterar o
    // registro", rolls back and returns false.
    bool Gravar(const TRegistroLogradouro& Obj, int nTipo) const;
    // Whether the street type has a row (SpGrLogr_Uni).
    bool fExiste(const QString& cCodigo) const;

    // The distinct street types of the employees that have no row yet.
    QStringList fTiposSemCadastro() const;
    // Registers one street type found on an employee: trimmed as the key, the
    // value itself as its description, empty codes; nothing when it is blank
    // or already registered. True when a row was inserted.
    bool fCadastrarTipoFuncionario(const QString& cTipo) const;

private:
    db::Database& banco() const;
};

// Registers every employee street type missing from TabGrLogr, with the
// progress window "Cadastrando Logradouros dos Funcionários. Aguarde...",
// and commits. Returns the number of rows inserted.
int fCadastrarLogradourosFuncionarios();
