#pragma once
// Builders of the preliminary admission (S-2190) and of the exclusion of an
// event already accepted (S-3000). Both add their events to the component's
// non-periodic container, one per row, in row order.
#include "export/builders/ConstrutorEvento.h"

// S-2190 from the worker of each row (Filia, Codig).
class TExportacaoTab2190 : public TConstrutorEvento {
public:
    bool fAddDadosTab2190(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2190(QzeSocial1, rDados);
    }
};

// S-3000 for rows that exclude an event of table nTabela: the kind of the
// event, its receipt (the row's Recib) and, as the kind asks, the worker and
// the payroll period. An event that the exclusion cannot carry (closing,
// reopening and totalisation of the periodic events, or a code this system
// does not know) has no kind: the row is listed and the lot is not signed.
class TExportacaoTab3000 : public TConstrutorEvento {
public:
    bool fAddDadosTab3000(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int nTabela);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int nTabela) override
    {
        return fAddDadosTab3000(QzeSocial1, rDados, nTabela);
    }

private:
    int FTabela = 0;  // the excluded event's table, for the duration of a call
};
