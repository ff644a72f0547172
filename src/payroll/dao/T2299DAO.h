#pragma once
// Terminations: the eSocial columns of a termination row of TABFPRESC, read
// and written for the terminations screen, the import and the builders.
#include <QString>
#include <memory>

#include "foundation/data/CustomDAO.h"
#include "payroll/records/EmployeeRecords.h"

class T2299DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // The termination of the four keys; an empty record when there is none.
    std::unique_ptr<TTabFpResc> Obter(int nEmpresa, int nFuncionario, const QString& cCompetencia,
                                      int nTipoResc) const;
    // Reason (NULL at 0 or below), termination and projected dates (NULL at -1
    // or below), notice kind (NULL when blank) and death certificate.
    bool Gravar(const TTabFpResc& Obj) const;
};
