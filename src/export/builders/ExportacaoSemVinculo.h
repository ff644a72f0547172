#pragma once
// Builders of the events of a worker without employment bond: the start of
// the activity (S-2300), the change of its contract (S-2306) and its end
// (S-2399). Each adds one event per row, in row order, to the component's
// non-periodic container.
//
// A row whose payroll fact is gone (the worker, the termination, the change
// date of the row) is not built: its event stays empty and the row is listed
// with the worker, so the lot is not signed.
#include "export/builders/ExportacaoOcorrencias.h"

// What the three builders do alike, beside what they share with the
// builders of a worker's occurrences (the worker's key, refusals, tables).
class TConstrutorSemVinculo : public TConstrutorOcorrencia {
protected:
    // Whether the worker of the row was found; if not, the row is refused.
    bool fTrabalhadorEncontrado(const TTabFpFunc& trabalhador);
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
