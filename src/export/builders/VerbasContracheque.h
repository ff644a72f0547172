#pragma once
// What the remuneration and the termination write alike from a payslip: its
// pay items and the health plans of the worker and his dependants.
#include "payroll/payslip/Contracheque.h"
#include "payroll/payslip/LeituraContracheque.h"

#include <QList>
#include <functional>

namespace esocial {
class TRubricaCollectionItem;
class TInfoSaudeColet;
}

namespace construtores {

void pRubrica(esocial::TRubricaCollectionItem& item, const payroll::LinhaRubrica& v);

// The health plans grouped by operator: a group starts at the first line and
// at each line that opens an operator; its lines with a dependant's value are
// the dependants of that operator. saude gives the group to fill (made on
// first use); tipoSemValor is called for a dependant whose kind has no code.
void pPlanosSaude(const QList<payroll::LinhaPlano>& linhas, const std::function<esocial::TInfoSaudeColet&()>& saude,
                  const std::function<void()>& tipoSemValor);

}  // namespace construtores
