#pragma once
// The initial registration of workers: the registration screen loads an
// employee with its two complements and internship data, and a dependant, and
// writes back the eSocial fields.
#include <memory>

#include "foundation/data/CustomDAO.h"
#include "payroll/records/EmployeeRecords.h"

class T2100DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    // Employee cCodigo of the login company with TABFPFUN2, TABFPFUN3 and
    // TABFPESTG (each empty when its row is missing). EMPRE_FUNC and
    // CODIG_FUNC are those asked for, even when the employee does not exist.
    std::unique_ptr<TTabFpFunc> ObterFunc(int cCodigo) const;
    // Dependant nCodigo of the employee, keys included.
    std::unique_ptr<TTabFpDepe> ObterDepe(int nEmpresa, int nFunci, int nCodigo) const;

    // The employee's four rows in one transaction: the employee row must
    // exist; the rows of TABFPFUN2, TABFPFUN3 and TABFPESTG are inserted when
    // missing. True when everything was stored; on a failure nothing is.
    bool GravarFunc(const TTabFpFunc& Obj) const;
    bool GravarDepe(const TTabFpDepe& Obj) const;
};
