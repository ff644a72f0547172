#pragma once
// Builders of the periodic events: remuneration (S-1200), payments (S-1210),
// acquisition of rural production (S-1250), totalisation for contingency
// (S-1295), reopening (S-1298, from S-1299 rows marked as reopenings) and
// closing (S-1299) of a period. Each adds one event per row, in row order,
// to the component's periodic container, from the payroll facts of the row's
// competence. Exclusions of these events are built by the S-3000 builder.
#include "export/builders/ConstrutorEvento.h"
#include "export/builders/IdentificacaoEvento.h"

namespace esocial {
class TIdeEmpregador;
class TIdeEvento2;
}
class TTabGrEmpr;

// What the periodic builders do alike.
class TConstrutorPeriodico : public TConstrutorEvento {
protected:
    // Both identifications of the event, its rectification (events that
    // carry one) and its period by nApura; the employer record is returned.
    template <class Ide>
    const TTabGrEmpr& pIdentificar(esocial::TIdeEmpregador& empregador, Ide& ide, const rExportacao& rDados,
                                   int nApura);
    // The period of the event from the row's competence: 1 monthly
    // ("yyyy-mm"), 2 annual ("yyyy"); another value is listed.
    template <class Ide>
    void pPeriodo(Ide& ide, const rExportacao& rDados, int nApura);
    // indRetif and, for a rectification, the row's receipt.
    static void pRetificacao(esocial::TIdeEvento2& ide, const rExportacao& rDados);
    // The row as the user knows it in the list of fields without value.
    static QString fChave(const rExportacao& rDados, bool bTrabalhador);
};

class TExportacaoTab1200 : public TConstrutorPeriodico {
public:
    bool fAddDadosTab1200(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1200(QzeSocial1, rDados);
    }
};

class TExportacaoTab1210 : public TConstrutorPeriodico {
public:
    bool fAddDadosTab1210(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1210(QzeSocial1, rDados);
    }
};

class TExportacaoTab1250 : public TConstrutorPeriodico {
public:
    bool fAddDadosTab1250(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1250(QzeSocial1, rDados);
    }
};

class TExportacaoTab1295 : public TConstrutorPeriodico {
public:
    bool fAddDadosTab1295(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1295(QzeSocial1, rDados);
    }
};

class TExportacaoTab1298 : public TConstrutorPeriodico {
public:
    bool fAddDadosTab1298(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1298(QzeSocial1, rDados);
    }
};

class TExportacaoTab1299 : public TConstrutorPeriodico {
public:
    bool fAddDadosTab1299(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab1299(QzeSocial1, rDados);
    }
};
