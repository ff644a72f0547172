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

#include "esocial/events/CodeTables.gen.h"

class TTabFpEstg;

namespace esocial {
class TRemuneracao;
class TcargoFuncao;
class TinfoEstagiario;
}

// What the three builders do alike, beside what they share with the
// builders of a worker's occurrences (the worker's key, refusals, tables).
class TConstrutorSemVinculo : public TConstrutorOcorrencia {
protected:
    // Whether the worker of the row was found; if not, the row is refused.
    bool fTrabalhadorEncontrado(const TTabFpFunc& trabalhador);
    // The nature of the activity, for a category that has one (URBAN_FUN3
    // 1 urban, 2 rural; another value is listed as campo).
    void pNatAtividade(esocial::tpNatAtividade& natureza, const TTabFpFunc& trabalhador, const char* campo);
    // The fixed pay (SALAR_FUNC) in its unit (PRAIS_FUNC); 0 when the unit
    // does not apply.
    static void pRemuneracao(esocial::TRemuneracao& remuneracao, const TTabFpFunc& trabalhador);
    // Post (CARGO_FUNC in four digits) and, for an appointment to a
    // commissioned post (PROVI_FUN3 2), the same as function.
    static void pCargoFuncao(esocial::TcargoFuncao& cargo, const TTabFpFunc& trabalhador);
    // The internship: nature, level, policy, grant, school, integration
    // agent and supervisor.
    void pEstagio(esocial::TinfoEstagiario& estagio, const TTabFpEstg& dados);
};

// S-2300 from the worker of the row (Filia, Codig) and his dependants: the
// personal data by the worker rules, whether it is an initial registration,
// the category's complementary information and the leave running on the
// company's obligation date.
class TExportacaoTab2300 : public TConstrutorSemVinculo {
public:
    bool fAddDadosTab2300(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2300(QzeSocial1, rDados);
    }
};

// S-2306 from the worker of the row (Filia, Codig) as he is now and the date
// of the change the row carries.
class TExportacaoTab2306 : public TConstrutorSemVinculo {
public:
    bool fAddDadosTab2306(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados);
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int) override
    {
        return fAddDadosTab2306(QzeSocial1, rDados);
    }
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
