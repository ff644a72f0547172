#pragma once
// The importers' writers. Each writer keeps its statements as data: per
// table, its record class and the columns it writes with their NULL rules;
// one walker (payroll::executar) runs them as "Update Or Insert" statements
// matched on the table's key, or as the deletes and inserts of detail rows.
// The writes join the document's transaction, which the importer commits at
// the document's end; a writer answers false on any failure and shows nothing.
#include <QString>
#include <vector>

#include "foundation/data/CustomDAO.h"
#include "payroll/dao/RecordWriter.h"

class TImportacaoXMLDAO : public TCustomDAO {
public:
    TImportacaoXMLDAO() = default;

protected:
    // Runs the tasks; false when a value does not fit or a statement fails.
    bool fExecutar(const std::vector<payroll::WriteTask>& tarefas) const;
};

// A step writing the listed columns of a record by the table's whole key.
payroll::WriteStep passoGravar(const payroll::RecordMeta& meta, const QList<payroll::ColumnWrite>& colunas);

// The union of a CNPJ, created when there is none.
class TImportacaoXMLSindDAO : public TCustomDAO {
public:
    // The code of the union of that CNPJ; a new union (the CNPJ as its
    // description, in the caller's transaction) when none has it; -1 when it
    // cannot be created: the import shows no dialog during a run, the caller
    // reports the failure as its document's line.
    int Importar(const QString& cCnpjSindicato) const;
};
