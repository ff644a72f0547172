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

// One row of TabGrLogr, the street types; the text setters drop leading and
// trailing blanks.
class TTabGrLogr {
public:
    QString CODIG_LOGR() const { return FCODIG_LOGR; }  // payroll street type (key)
    void setCODIG_LOGR(const QString& v) { FCODIG_LOGR = v.trimmed(); }
    QString DESCR_LOGR() const { return FDESCR_LOGR; }
    void setDESCR_LOGR(const QString& v) { FDESCR_LOGR = v.trimmed(); }
    QString ESOCI_LOGR() const { return FESOCI_LOGR; }  // eSocial code
    void setESOCI_LOGR(const QString& v) { FESOCI_LOGR = v.trimmed(); }
    QString LGNIS_LOGR() const { return FLGNIS_LOGR; }  // NIS code
    void setLGNIS_LOGR(const QString& v) { FLGNIS_LOGR = v.trimmed(); }

private:
    QString FCODIG_LOGR, FDESCR_LOGR, FESOCI_LOGR, FLGNIS_LOGR;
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
    std::unique_ptr<TTabGrLogr> Obter(const QString& cCodigo) const;
    // nTipo 2 inserts the four columns; any other value updates the row.
    // Commits and returns true; on an error warns "Não foi possível alterar o
    // registro", rolls back and returns false.
    bool Gravar(const TTabGrLogr& Obj, int nTipo) const;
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
