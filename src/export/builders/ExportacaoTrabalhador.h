#pragma once
// Builders of the worker's registration events: the admission and initial
// registration of a bond (S-2200), the change of the worker's registration
// data (S-2205) and the change of the employment contract (S-2206). They read
// the employee's current data; the two changes take their dates from the
// work-table rows the operations registry writes.
//
// A row that cannot become an event (its employee, or its change, is no
// longer in the payroll) is listed naming the worker, so the lot is refused
// before signing; a payroll code outside a table is listed the same way.
#include "export/builders/ConstrutorEvento.h"

class TExportacaoTab2200 : public TConstrutorEvento {
public:
    bool fAddDadosTab2200(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2200(QzeSocial1, rDados);
    }
};

class TExportacaoTab2205 : public TConstrutorEvento {
public:
    bool fAddDadosTab2205(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2205(QzeSocial1, rDados);
    }
};

class TExportacaoTab2206 : public TConstrutorEvento {
public:
    bool fAddDadosTab2206(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2206(QzeSocial1, rDados);
    }
};
