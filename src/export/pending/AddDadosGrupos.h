#pragma once
// The routine groups that make pending rows (operation 0, sequence 0, no
// state) in the event work tables for the payroll facts not yet reported in
// the user's environment. Each group publishes its routines by name
// ("pS" + event code) in a table, so that adding a routine to a group makes it
// reachable by the dispatcher (TBaseAddDadosExportacaoDAO) without touching it.
#include "foundation/data/CustomDAO.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// A group of pending-row routines for one company (0 = all companies).
class TAddDadosGrupoDAO : public TCustomDAO {
public:
    explicit TAddDadosGrupoDAO(int nEmpresa) : FEmpresa(nEmpresa) {}
    virtual ~TAddDadosGrupoDAO() = default;

    // Runs the routine of that name; false when the group has none.
    virtual bool fExecutarRotina(const QString& cNome) = 0;
    // Names of the group's routines.
    virtual QStringList fRotinas() const = 0;

    // The routines that insert many rows move the progress window one step
    // per row (its maximum the rows of each selection) instead of leaving the
    // steps to the caller.
    bool ProgressoPorLinha = false;

    // The warnings of a failed insert and of a failed selection.
    static QString AvisoInserir() { return QStringLiteral("Não foi possível inserir o registro"); }
    static QString AvisoConsultar() { return QStringLiteral("Não foi possível consultar o dado !"); }

protected:
    // The values of one pending row besides the common ones (operation 0,
    // sequence 0, today's date, the user's environment). Columns the event's
    // table lacks are left out.
    struct TLinhaPendente {
        int nEmpresa = 0;
        int nFilial = 0;
        int nCodigo = 0;
        QString cProcesso;
        bool bLocal1020 = false;
        QString cCompetencia;  // empty: the month of today's date
        int nApura = 0;        // 0: no period column
        QString cReabe;        // empty: no reopening column
        // Columns of the worker events, written where the table has them.
        QDate dDtIni;          // start of the fact (accident, leave, vacation, notice)
        int nTAfas = 0;        // 0 leave, 1 vacation
        QString cTpEnv;        // "I" start, "F" end
        QString cCpRes;        // termination competence
        int nTpRes = 0;        // termination type
        QDate dDtOpe;          // invalid: today's date
        int nOpera = 0;        // 0 inclusion, 3 cancellation
    };
    static TLinhaPendente Linha(int nEmpresa, int nFilial, int nCodigo, const QString& cProcesso = QString(),
                                bool bLocal1020 = false)
    {
        TLinhaPendente l;
        l.nEmpresa = nEmpresa;
        l.nFilial = nFilial;
        l.nCodigo = nCodigo;
        l.cProcesso = cProcesso;
        l.bLocal1020 = bLocal1020;
        return l;
    }

    // The head offices to scan (those passing the obligation filter; only
    // FEmpresa when it is set, unless bTodas); false, after the warning,
    // when they cannot be read.
    bool fMatrizes(QList<int>& matrizes, bool bTodas = false) const;
    // Inserts one pending row and, with bConfirmar, commits it; false (after
    // the warning and the rollback) when the insert fails.
    bool fInserirPendente(int nTabela, const TLinhaPendente& linha, bool bConfirmar) const;

    int FEmpresa;
};

// Helper: a group's table from routine name to member function.
template <class Grupo>
struct TRotinaGrupo {
    const char* nome;
    void (Grupo::*rotina)();
};

template <class Grupo, std::size_t N>
bool fExecutarPorNome(Grupo& grupo, const TRotinaGrupo<Grupo> (&tabela)[N], const QString& cNome)
{
    for (const TRotinaGrupo<Grupo>& r : tabela)
        if (cNome == QLatin1String(r.nome)) {
            (grupo.*(r.rotina))();
            return true;
        }
    return false;
}

template <class Grupo, std::size_t N>
QStringList fNomesRotinas(const TRotinaGrupo<Grupo> (&tabela)[N])
{
    QStringList nomes;
    for (const TRotinaGrupo<Grupo>& r : tabela)
        nomes << QString::fromLatin1(r.nome);
    return nomes;
}

// Table events S-1000 to S-1070.
class TAddDadosExportacaoTabIniciaisDAO : public TAddDadosGrupoDAO {
public:
    using TAddDadosGrupoDAO::TAddDadosGrupoDAO;
    bool fExecutarRotina(const QString& cNome) override;
    QStringList fRotinas() const override;

    // Every head office (passing the obligation filter) without a TabFp1000
    // row in the user's environment gets one. The company argument is not
    // used: all companies are scanned.
    void pS1000();

    // The other table events scan the head offices (the requested one, or
    // all of them for company 0), each with its group of establishments, and
    // insert one row per fact not yet in the event's work table for the
    // user's environment. An insert that fails is reported and skipped; a
    // selection that fails ends the routine.
    void pS1005();  // establishments, and work places reported as establishments
    // Pay items and calculation bases. One commit at the end: a failing
    // insert or selection undoes the whole run.
    void pS1010();
    void pS1020();  // tax allotments (work-place rows never sent are cleared first)
    void pS1030();  // posts held by active employees
    void pS1040();  // posts that are functions, held by active employees
    void pS1050();  // working hours of the schedules of active employees
    void pS1060();  // work environments
    void pS1070();  // processes

    // A selection of facts of one head office and how its rows are inserted.
    struct TSelecaoFatos;

private:
    // Runs a selection for each head office and inserts a row per fact,
    // committing each one.
    void pInserirFatos(const TSelecaoFatos& selecao);
    void pLimparLocaisS1020();
};

// Non-periodic events that payroll facts make by themselves: preliminary
// admission, admission, work accident, leaves and vacations, prior notice,
// termination, start and end of workers without employment bond. Each routine
// scans the head offices (the requested one, or all of them for company 0),
// each with its group of establishments, so an establishment's employee is
// counted once, under the head office; and inserts one pending row per fact
// not yet in the event's work table for the user's environment. An insert
// that fails is reported and skipped; a selection that fails ends the routine.
class TAddDadosExportacaoTabNaoPeriodicosDAO : public TAddDadosGrupoDAO {
public:
    using TAddDadosGrupoDAO::TAddDadosGrupoDAO;
    bool fExecutarRotina(const QString& cNome) override;
    QStringList fRotinas() const override;

    void pS2190();  // active employees marked for a preliminary admission, not terminated
    void pS2200();  // active employees (or paid after their termination) with the default registration
    void pS2210();  // work accidents of the competence in use
    // Leaves, then vacations: their start in the competence in use, and their
    // end (also of a leave begun before the obligation) in it.
    void pS2230();
    // Notices given or cancelled in the competence in use: the notice and its
    // cancellation are each looked for on their own, so a cancellation entered
    // after the notice's row gets its row at the next run.
    void pS2250();
    void pS2299();  // terminations of the competence in use of employees
    void pS2300();  // active workers without employment bond, not terminated
    void pS2399();  // terminations of the competence in use of workers without bond

    // A selection of facts of one head office and the row each fact gets.
    struct TSelecaoNaoPeriodica;

private:
    // False when a selection failed (after its warning): the routine ends.
    bool pInserirFatos(const TSelecaoNaoPeriodica& selecao);
};

// Periodic events of the competence in use: remuneration, payments,
// acquisition of rural production, totalisation for contingency and closing.
// Each routine scans the head offices (the requested one, or all of them for
// company 0; payments always all of them), each with its group of
// establishments, and inserts one pending row of the competence in use per
// fact not yet in the event's work table for the user's environment. An
// insert that fails is reported and skipped; a selection that fails ends the
// routine.
class TAddDadosExportacaoTabPeriodicosDAO : public TAddDadosGrupoDAO {
public:
    using TAddDadosGrupoDAO::TAddDadosGrupoDAO;
    bool fExecutarRotina(const QString& cNome) override;
    QStringList fRotinas() const override;

    // Per employee with payslip items: the monthly row (period 1) and, in
    // December, the 13th-salary row (period 2); each period is checked apart.
    void pS1200();
    void pS1210();  // per employee paid within the competence, pay items with IRRF incidence
    void pS1250();  // per establishment that bought from rural producers
    void pS1295();  // per head office and period (the annual one in December)
    void pS1299();  // idem, not a reopening

    // A selection of facts of one head office and the row each fact gets.
    struct TSelecaoPeriodica;

private:
    void pInserirFatos(const TSelecaoPeriodica& selecao);
};
