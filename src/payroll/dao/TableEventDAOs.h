#pragma once
// The data-access objects of the table events: work places (T1005DAO), pay
// items and calculation bases (T1010DAO), tax allotments (T1020DAO), posts
// (T1030DAO), functions (T1040DAO), working hours with their intervals
// (T1050DAO), work environments with their risk factors (T1060DAO) and
// processes with their suspensions (T1070DAO).
//
// Readers return a new record (the caller owns it), empty when the key finds
// no row; a list reader empties the DAO's own list, refills it and returns it
// (valid until the next call of that reader or the DAO's end; the caller never
// frees it). Readers select every column of their records and let database
// errors pass. Writers store everything or nothing (payroll::gravar): on a
// failure they show the warning and answer false.
#include <QString>
#include <memory>

#include "foundation/data/CustomDAO.h"
#include "payroll/records/TableRecords.h"

namespace payroll {

// The company a work place or allotment reader looks in: cEmpresa when above
// 0, otherwise the login company.
int empresaOuAtual(int cEmpresa);

}  // namespace payroll

class T1005DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    std::unique_ptr<TTabFpLoca> ObterLocal(int cCodigo, int cEmpresa) const;
    bool GravarLocal(const TTabFpLoca& Obj) const;
};

class T1010DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // IINSS, IFGTS, IIRRF and ISIND read NULL (and a missing row) as -1.
    std::unique_ptr<TTabFpEven> Obter(int cCodigo) const;
    std::unique_ptr<TTabFpBasu> ObterBasu(int nCodigo) const;
    // The incidences are written as held (-1 stays -1).
    bool Gravar(const TTabFpEven& Obj) const;
};

class T1020DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // The allotment data of a work place.
    std::unique_ptr<TTabFpLoca> Obter(int cCodigo, int cEmpresa) const;
    std::unique_ptr<TTabFpLota> ObterLota(int cCodigo, int cEmpresa) const;
    bool GravarLota(const TTabFpLota& Obj) const;
    // The allotment columns of a work place (nothing calls it yet).
    bool Gravar(const TTabFpLoca& Obj) const;
};

class T1030DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    std::unique_ptr<TTabFpCarg> Obter(int cCodigo) const;
    bool Gravar(const TTabFpCarg& Obj) const;
};

class T1040DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    std::unique_ptr<TTabFpCarg> Obter(int cCodigo) const;
    // Code, description and CBO only (S1040_CARG stays as stored).
    bool Gravar(const TTabFpCarg& Obj) const;
};

class T1050DAO : public TCustomDAO {
public:
    T1050DAO() = default;
    // TEMPO_JOR1 reads NULL as 0.
    std::unique_ptr<TTabFpJor1> ObterJor1(int cCodigo) const;
    // The intervals of the schedule; CODIG, SEQUE, INTER and TEMPO read NULL as -1.
    const TObjectList<TTabFpJor2>& ObterJor2(int cCodigo);
    // The schedule and its intervals (ListaJor2 replaces the stored ones; the
    // items' own CODIG_JOR2 is not used).
    bool Gravar(const TTabFpJor1& ObjJor1, const TObjectList<TTabFpJor2>& ListaJor2) const;

private:
    TObjectList<TTabFpJor2> FResultObterJor2;
};

class T1060DAO : public TCustomDAO {
public:
    T1060DAO() = default;
    // cEmpresa is used as given (0 is company 0).
    std::unique_ptr<TTabFpAmb1> ObterAmb1(int cCodigo, int cEmpresa) const;
    const TObjectList<TTabFpAmb2>& ObterAmb2(int cCodigo, int cEmpresa);

private:
    TObjectList<TTabFpAmb2> FResultObterAmb2;
};

class T1070DAO : public TCustomDAO {
public:
    T1070DAO() = default;
    // The process cNumer of company nEmpre or of a branch whose head office is
    // nEmpre (nEmpre's own first), with its court's municipality.
    std::unique_ptr<TTabFpProc> ObterProcesso(int nEmpre, const QString& cNumer) const;
    // The suspensions stored under company nEmpre itself.
    const TObjectList<TTabFpSusp>& ObterListaSuspensoes(int nEmpre, const QString& cNProc);
    // The process and its suspensions (ListaSusp replaces the stored ones,
    // under the process's keys).
    bool Gravar(const TTabFpProc& ObjProc, const TObjectList<TTabFpSusp>& ListaSusp) const;

private:
    TObjectList<TTabFpSusp> FResultadoObterListaSuspensoes;
};
