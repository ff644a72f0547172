#pragma once
// The data-access objects of a worker's occurrences: work accidents with the
// body parts hit and the causing agents (T2210DAO), leaves with their medical
// certificates (T2230DAO) and notices of dismissal (T2250DAO). Readers select
// every column of their records and let database errors pass; writers store
// everything or nothing (payroll::gravar).
#include <memory>

#include "foundation/data/CustomDAO.h"
#include "payroll/records/EmployeeRecords.h"

class T2210DAO : public TCustomDAO {
public:
    T2210DAO() = default;
    // The keys come from the arguments, also when there is no such report.
    std::unique_ptr<TTabFpCat1> Obter(int nEmpresa, int nFuncionario, TDateTime dtDataC) const;
    const TObjectList<TTabFpCat2>& ObterListaCat2(int nEmpresa, int nFunci, TDateTime dtDatac);
    const TObjectList<TTabFpCat3>& ObterListaCat3(int nEmpresa, int nFunci, TDateTime dtDatac);

private:
    TObjectList<TTabFpCat2> FResultadoObterListaCat2;
    TObjectList<TTabFpCat3> FResultadoObterListaCat3;
};

class T2230DAO : public TCustomDAO {
public:
    T2230DAO() = default;
    std::unique_ptr<TTabFpAfas> ObterAfas(TDateTime cDataInicio, int cFuncionario, int cEmpresa) const;
    const TObjectList<TTabFpAtaf>& ObterAtaf(TDateTime cDataInicio, int cFuncionario, int cEmpresa);
    // The vacation of the worker that starts on cDataInicio; null when there is none.
    std::unique_ptr<TTabFpFeri> ObterFerias(TDateTime cDataInicio, int cFuncionario, int cEmpresa) const;
    // The leave and its certificates (ListaAtaf replaces the stored ones, under
    // the leave's own keys whatever keys the items hold). TPINI_AFAS and
    // TPFIN_AFAS are not written.
    bool Gravar(const TTabFpAfas& ObjAfas, const TObjectList<TTabFpAtaf>& ListaAtaf) const;

private:
    TObjectList<TTabFpAtaf> FResultadoObterAtaf;
};

class T2250DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    std::unique_ptr<TTabFpAvis> Obter(int nEmpresa, int cCodigo, TDateTime cData) const;
    // Dismissal and cancellation data; a date of -1 is stored as NULL.
    bool Gravar(const TTabFpAvis& Obj) const;
};
