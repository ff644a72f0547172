#pragma once
// The routine groups that make pending rows (operation 0, sequence 0, no
// state) in the event work tables for the payroll facts not yet reported in
// the user's environment. Each group publishes its routines by name
// ("pS" + event code) in a table, so that adding a routine to a group makes it
// reachable by the dispatcher (TBaseAddDadosExportacaoDAO) without touching it.
#include "foundation/data/CustomDAO.h"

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

protected:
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
    // The head offices to scan; false (after the warning) when they cannot be read.
    bool fMatrizes(QList<int>& matrizes) const;
    // Runs a selection for each head office and inserts a row per fact,
    // committing each one.
    void pInserirFatos(const TSelecaoFatos& selecao);
    // One pending row; false (after the warning and the rollback) when the insert fails.
    bool fInserirPendente(int nTabela, int nEmpresa, int nFilial, int nCodigo, const QString& cProcesso,
                          bool bLocal1020, bool bConfirmar);
    void pLimparLocaisS1020();
};

// Non-periodic events S-2190 to S-2399 (routines added with their events).
class TAddDadosExportacaoTabNaoPeriodicosDAO : public TAddDadosGrupoDAO {
public:
    using TAddDadosGrupoDAO::TAddDadosGrupoDAO;
    bool fExecutarRotina(const QString& cNome) override;
    QStringList fRotinas() const override;
};

// Periodic events S-1200 to S-1299 (routines added with their events).
class TAddDadosExportacaoTabPeriodicosDAO : public TAddDadosGrupoDAO {
public:
    using TAddDadosGrupoDAO::TAddDadosGrupoDAO;
    bool fExecutarRotina(const QString& cNome) override;
    QStringList fRotinas() const override;
};
