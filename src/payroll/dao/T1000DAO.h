#pragma once
// The employer: a company with its eSocial complement and its fiscal data of
// the login competence, read into one TTabGrEmpr and written back.
#include <memory>

#include "foundation/data/CustomDAO.h"
#include "payroll/records/CompanyRecords.h"

// The name the messages give PASCT_EMP2.
inline constexpr const char* NomeSenhaCertificadoEmpresa = "Senha do certificado da empresa (PASCT_EMP2)";

class T1000DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    // The company cCodigo (within the user's company filter) with its TABGREMP2
    // and its TABFIEMPR of the login competence (StrCompe), with the columns
    // that the event builders, the certificate lookup and the employer screen
    // use; the other columns stay empty and are never read. Always a record with
    // both sub-records: a company that does not exist or lies outside the filter
    // gives empty values, with -1 in the nullable complement integers
    // (CONST, COOPE, REGIS, ISNDU, REGPT, CONAP, CONDF). PASCT_EMP2 comes back in
    // clear; a stored password that cannot be opened comes back empty, with the
    // warning that asks for it to be typed again. Database errors pass to the caller.
    std::unique_ptr<TTabGrEmpr> Obter(int cCodigo) const;

    // Writes the company's edited columns, its complement (stored when the
    // company has no complement row yet) and its fiscal data of the login
    // competence, one committed statement each; a failing one shows
    // "Não foi possível alterar o registro", is rolled back, and the next still
    // runs. True when all three succeeded. Obj stays the caller's.
    bool Gravar(const TTabGrEmpr& Obj) const;
};
