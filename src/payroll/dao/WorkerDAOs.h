#pragma once
// The data-access objects of the worker events: the employee reader shared by
// the admission family (T2200DAO), the preliminary admission (T2190DAO), the
// alteration data of the S-2205, S-2206 and S-2306 work-table rows (T2205DAO,
// T2206DAO, T2306DAO) and the worker without bond (T2300DAO). All only read;
// the worker's and the dependants' readers select the columns their users
// read (an old column nobody uses never stops a read); database errors pass
// to the caller.
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

#include "foundation/data/CustomDAO.h"
#include "foundation/records/ExportRecords.h"
#include "payroll/records/EmployeeRecords.h"
#include "payroll/records/TableRecords.h"

namespace payroll {

// What an employee reader joins to the employee row.
enum class PartesFuncionario {
    Complementos,            // TABFPFUN2 and TABFPFUN3
    ComplementosEEstagio,    // and TABFPESTG
    EstagioComMunicipios,    // and the municipalities of the school and of the agent
};

// Employee cCodigo of company nEmpresa with the records the parts say, each
// present (and empty) when its row is missing; an all-empty record when the
// employee does not exist.
std::unique_ptr<TTabFpFunc> lerFuncionario(const TCustomDAO& dao, int nEmpresa, int cCodigo, PartesFuncionario partes);
// The employees of company nEmpresa read together, with one statement per
// block of workers: one record per code asked for, each as lerFuncionario
// gives it (which reads a set of one).
std::map<int, std::unique_ptr<TTabFpFunc>> lerFuncionarios(const TCustomDAO& dao, int nEmpresa,
                                                           const QList<int>& codigos, PartesFuncionario partes);
// The dependants of the employees of company nEmpresa, one statement per
// block of workers; each employee's in the order of their item, none for an
// employee without dependants.
std::map<int, TObjectList<TTabFpDepe>> lerDependentes(const TCustomDAO& dao, int nEmpresa, const QList<int>& codigos);

// The dependants' columns their readers use and their writer writes.
const QStringList& colunasDependente();

// The receipt of the worker's newest finished row (status 4) of the user's
// environment in the work table of the event ("2190" or "2200"); empty when none.
QString reciboMaisRecente(const TCustomDAO& dao, const QString& evento, int nEmpresa, int nFilial, int nFunci);

}  // namespace payroll

// The employees of one company that a lot's worker events need, read
// together when made (their dependants on the first that asks for them):
// each event is then filled from memory. The DAO must outlive the set.
class T2200Conjunto {
public:
    T2200Conjunto(const TCustomDAO& dao, int nEmpresa, const QList<int>& funcionarios,
                  payroll::PartesFuncionario partes = payroll::PartesFuncionario::Complementos);
    // The employee nFunci, one of the set; an all-empty record (code 0) when
    // he does not exist.
    const TTabFpFunc& Funcionario(int nFunci) const { return *m_funcionarios.at(nFunci); }
    // His dependants in the order of their item; the first call reads those
    // of the whole set.
    const TObjectList<TTabFpDepe>& Dependentes(int nFunci);

private:
    const TCustomDAO& m_dao;
    int m_empresa;
    QList<int> m_codigos;
    std::map<int, std::unique_ptr<TTabFpFunc>> m_funcionarios;
    std::optional<std::map<int, TObjectList<TTabFpDepe>>> m_dependentes;
};

class T2200DAO : public TCustomDAO {
public:
    T2200DAO() = default;
    // nEmpresa below 1: the login company.
    std::unique_ptr<TTabFpFunc> ObterFuncionario(int cCodigo, int nEmpresa) const;
    // The employees cCodigos read together; nEmpresa below 1: the login company.
    T2200Conjunto ObterFuncionarios(const QList<int>& cCodigos, int nEmpresa) const;
    const TObjectList<TTabFpDepe>& ObterListaDependentes(int nEmpresa, int nFunci);
    const TObjectList<TTabFpHorj>& ObterListaJornadas(int nHorario);
    // Only a work place reported as an establishment (S1005_LOCA "1"); null otherwise.
    std::unique_ptr<TTabFpLoca> ObterLocalDeTrabalho(int nEmpresa, int nCodigLocalDeTrabalho) const;
    // The union's CNPJ; empty when there is no such union.
    QString ObterSindicato(int nSindicato) const;
    QString ObterCnpjSindicato(int nSindicato) const;
    QString ObterReciboS2190(int nEmpresa, int nFilial, int nFunci) const;
    QString ObterReciboS2200(int nEmpresa, int nFilial, int nFunci) const;

private:
    TObjectList<TTabFpDepe> FResultadoObterListaDependentes;
    TObjectList<TTabFpHorj> FResultadoObterListaJornadas;
};

class T2190DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // The employee row alone (no sub-records).
    std::unique_ptr<TTabFpFunc> Obter(int nEmpresa, int cCodigo) const;
};

// The alteration data of an S-2206 work-table row.
struct rDadosAlteracao {
    TDateTime DtAlt;
    TDateTime DtEfr;
    QString DscAl;
};

class T2205DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // DTALT_2205 of the row with the key of rDados; -1 when there is none.
    TDateTime ObterDataAlteracao(const rExportacao& rDados) const;
};

class T2306DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // DTALT_2306 of the row with the key of rDados; -1 when there is none.
    TDateTime ObterDataAlteracao(const rExportacao& rDados) const;
};

class T2206DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // Zero dates and an empty text when there is no row.
    rDadosAlteracao ObterDadosAlteracao(const rExportacao& rDados) const;
};

class T2300DAO : public TCustomDAO {
public:
    T2300DAO() = default;
    // With the internship data and its two municipalities; nEmpresa below 1: the login company.
    std::unique_ptr<TTabFpFunc> ObterFuncionario(int cCodigo, int nEmpresa) const;
    // The same of the employees cCodigos, read together.
    T2200Conjunto ObterFuncionarios(const QList<int>& cCodigos, int nEmpresa) const;
    const TObjectList<TTabFpDepe>& ObterListaDependentes(int nEmpresa, int nFunci);

private:
    TObjectList<TTabFpDepe> FResultadoObterListaDependentes;
};
