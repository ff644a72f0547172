#pragma once
// What the builders of pay statements copy alike from the payslip reader: a
// rubric line, and the health plans of a statement grouped by operator.
#include "payroll/payslip/LeituraContracheque.h"

#include <QList>
#include <functional>

namespace esocial {
class TRubricaCollectionItem;
class TInfoSaudeColet;
}

namespace construtores {

// Code, table, the three figures of the rubric and its amount.
void pRubrica(esocial::TRubricaCollectionItem& item, const payroll::LinhaRubrica& linha);

// The health plans of one statement: an operator starts at the first line and
// at each line that opens one; every line of the operator (the opening one
// included) with a dependant's amount is a dependant of it, its kind mapped by
// the dependants' table. saude gives the group the plans go into (made only
// when there is a line). The result is false when a dependant's kind is
// outside the table (that dependant keeps no kind; the caller lists it).
bool fPlanosSaude(const std::function<esocial::TInfoSaudeColet&()>& saude, const QList<payroll::LinhaPlano>& linhas);

}  // namespace construtores
