#pragma once
// Fills a payroll database built with the demo data with a large staff for
// measurements: employees of the demo's two companies, each with its two
// complements, one or two dependants, and a regular share of empty eSocial
// fields for the analyser to find.
#include "platform/db/Database.h"

#include <QStringList>

namespace geradorfolha {

// Adds nFuncionarios employees (codes from 1001 on) and commits.
void gerarFuncionarios(db::Database& database, int nFuncionarios);

// Gives the first nFuncionarios generated employees a monthly payslip (salary
// and INSS, paid on the competence's last day) in each competence ("yyyymm")
// and commits.
void gerarContracheques(db::Database& database, int nFuncionarios, const QStringList& competencias);

}  // namespace geradorfolha
