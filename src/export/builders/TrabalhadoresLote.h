#pragma once
// The employees of a lot's rows, read together when a worker-event builder
// starts: one set per company (and competence, assessment) of the rows, each
// with the employees of its rows; every event then takes its employee, and
// his dependants, from memory.
#include "export/builders/FolhaLote.h"
#include "payroll/dao/WorkerDAOs.h"

namespace construtores {

// The employees as dao.ObterFuncionarios reads them (T2200DAO with both
// complements, T2300DAO with the internship too); dao must outlive the result.
template <class Dao>
TFolhaLote<T2200Conjunto> fTrabalhadoresDoLote(const Dao& dao, const TArrExportacao& rDados)
{
    return TFolhaLote<T2200Conjunto>(rDados, [&dao](int filial, const QList<int>& funcionarios, const QString&, int) {
        return dao.ObterFuncionarios(funcionarios, filial);
    });
}

}  // namespace construtores
