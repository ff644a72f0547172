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
#include "export/builders/MapeamentoTrabalhador.h"
#include "export/builders/TrabalhadoresLote.h"

// What the worker-event builders share: the employees of the lot, read
// together, the employee of a row and the listing of the fields of its event.
class TConstrutorTrabalhador : public TConstrutorEvento {
protected:
    struct TLinhaTrabalhador {
        const TTabFpFunc* funcionario = nullptr;  // an all-empty record when the employee is gone
        construtores::TCampoSemValor semValor;    // lists a field of the row's event
    };
    // Takes the employee of the row whose event is being filled; the listing
    // is keyed by the employee's registration when bChaveMatricula, else by
    // the event's position. An employee that is gone is listed (cEvento names
    // what cannot be sent) and the result's employee has code 0.
    TLinhaTrabalhador fLerLinha(TFolhaLote<T2200Conjunto>& trabalhadores, const rExportacao& r, bool bChaveMatricula,
                                const QString& cEvento);
};

class TExportacaoTab2200 : public TConstrutorTrabalhador {
public:
    bool fAddDadosTab2200(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2200(QzeSocial1, rDados);
    }
};

class TExportacaoTab2205 : public TConstrutorTrabalhador {
public:
    bool fAddDadosTab2205(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2205(QzeSocial1, rDados);
    }
};

class TExportacaoTab2206 : public TConstrutorTrabalhador {
public:
    bool fAddDadosTab2206(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2206(QzeSocial1, rDados);
    }
};
