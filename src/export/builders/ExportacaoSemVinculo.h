#pragma once
// Builders of the events of a worker without employment bond: the start of
// the activity (S-2300), the change of its contract (S-2306) and its end
// (S-2399). Each adds one event per row, in row order, to the component's
// non-periodic container.
//
// A row whose payroll fact is gone (the worker, the termination, the change
// date of the row) is not built: its event stays empty and the row is listed
// with the worker, so the lot is not signed.
#include "export/builders/ConstrutorEvento.h"

class TTabFpFunc;

namespace esocial {
class TIdeEvento2;
}

// What the three builders do alike.
class TConstrutorSemVinculo : public TConstrutorEvento {
protected:
    // indRetif from the operation and, for a rectification, the row's receipt.
    static void pRetificacao(esocial::TIdeEvento2& ide, const rExportacao& rDados);
    // The worker as the user knows it in the list: "company/code name".
    static QString fChave(const rExportacao& rDados, const TTabFpFunc& trabalhador);
    // Whether the worker of the row was found; if not, the row is listed.
    bool fTrabalhadorEncontrado(const rExportacao& rDados, const TTabFpFunc& trabalhador);

    int FEvento = 0;  // position of the event being filled, from 1
};

// S-2399 from the termination of the row (Filia, Codig, CpRes, TpRes): the
// end date, the reason for directors and the termination payslips.
class TExportacaoTab2399 : public TConstrutorSemVinculo {
public:
    bool fAddDadosTab2399(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2399(QzeSocial1, rDados);
    }
};
