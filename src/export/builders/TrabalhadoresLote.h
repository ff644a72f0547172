#pragma once
// The employees of a lot's rows, read together when a worker-event builder
// starts: one set per company (and competence, assessment) of the rows, each
// with the employees of its rows; every event then takes its employee, and
// his dependants, from memory.
#include "export/builders/FolhaLote.h"
#include "payroll/dao/WorkerDAOs.h"

namespace construtores {

// dao must outlive the result.
inline TFolhaLote<T2200Conjunto> fTrabalhadoresDoLote(const T2200DAO& dao, const TArrExportacao& rDados)
{
    return TFolhaLote<T2200Conjunto>(rDados, [&dao](int filial, const QList<int>& funcionarios, const QString&, int) {
        return dao.ObterFuncionarios(funcionarios, filial);
    });
}

}  // namespace construtores
