#pragma once
// The registry's rule for leaves (which here also cover vacations). A leave
// is registered by its start ("I") and, once it has one, by its end ("F"):
// an insertion writes the row of a start or end not yet registered in the
// environment (whatever its status); an exclusion deletes the open rows, of
// both environments, whose leave or vacation no longer exists in the payroll.
// From the employee and leave screens the registration walks the worker's
// leaves of the eSocial period (the fan-out list); from the calculation it
// registers the container's own leave.
#include "panel/registry/PCBaseController.h"

namespace panel {

class TPC2230Controller : public TPCBaseController {
public:
    using TPCBaseController::TPCBaseController;
    TEsocialTabelas Tabela() const override { return TEsocialTabelas::S2230; }

    bool RegistrarOperacao(TPCDados& dados, TPcOperacao operacao) override;
    bool ContemRegistroNoBanco(TPCDados& dados) override;
    void pPreencherLista(TPCDados& dados) override;

    // The worker's (key record's Filia, Codig) leaves that start or end in
    // the eSocial period of the head office, unless the worker was terminated
    // before the branch's; with "F" only leaves with an end. Each gives
    // (start, end or an empty date).
    QList<QPair<QDate, QDate>> ObterAfastamentos(const TPCDados& dados) const;
    bool fVerificarExisteRegistroInsersao(const TPCDados& dados) const;

private:
    bool fRegistrar(TPCDados& dados, TPcOperacao operacao);
    bool RegistrarInsercao(TPCDados& dados);
    bool fExcluir(const TPCDados& dados, bool bFerias);
};

}  // namespace panel
