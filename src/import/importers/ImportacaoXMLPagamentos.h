#pragma once
// What the remuneration and payment importers share: the payslips of one
// document (one header per payment type, its items summed per pay item), the
// company, competence and worker every such document names, and the payslip
// writer.
#include <vector>

#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "payroll/records/EmployeeRecords.h"

// One payslip: its header and its items.
struct rPagamentos {
    std::unique_ptr<TTabFpFicc> ObjFpFicc;
    TObjectList<TTabFpFici> ListaItens;
};
using TArrPagamentos = std::vector<rPagamentos>;

class TImportacaoXMLPagamentos : public TBaseImportacaoXMLController {
protected:
    // The company (by the employer's inscription, or the one chosen), the
    // competence of perApur and the worker: the document's first matricula, or
    // its CPF when the matricula is not a number (with the company taken from
    // the document, in any company of that employer). False after the
    // document's line when one of them is not found.
    bool fIdentificar(const TCampos& evento, bool bXml, int nEmpresa, const QString& cGrupoTrabalhador,
                      const QString& cCampoCpf);
    // The payslip of a demonstrative: the one already gathered for its key, or
    // a new one. cIdeDmDev gives the payment type and date: in the export's own
    // form "TT-cccc.ffffff.ii-dd/mm/yyyy" the payroll's type, payslip item and
    // date; otherwise the type code at characters 19-20 (mapped to the
    // payroll's) and the date "yyyymmdd" at 21-28. False after the document's
    // line for a type outside the map.
    // cCompetencia: the payslip's own competence (yyyymm) when the document
    // names it (a payment of an earlier competence); else the document's.
    bool fPagamentoDoDemonstrativo(const QString& cIdeDmDev, const QString& cCompetencia = QString());
    // The payslip of that key (the document's competence unless one is given).
    void pNovoPagamento(const QString& cTipo, int nItem, TDateTime dtPagamento, const QString& cCompetencia = {});
    // Adds the item's value and reference to the current payslip's pay item;
    // False after the document's line when the rubric has no pay item.
    bool fAdicionarItem(const TCampos& item);
    // Writes the payslips: a remuneration gives each payslip's whole list of
    // items; a payment names only the items it pays, so the payslip's other
    // items stay.
    void pGravarPagamentos(bool bTodosOsItens);

    TArrPagamentos ListaPagamentos;
    int FEmpresa = 0;
    int FFuncionario = 0;
    QString FCompetencia;
    int FPosicao = -1;
};

class TImportacaoXML1200DAO : public TImportacaoXMLDAO {
public:
    // Each payslip's header, and its items in place of the stored ones.
    bool Importar(const TArrPagamentos& ListaPagamentos) const;
};

class TImportacaoXML1210DAO : public TImportacaoXMLDAO {
public:
    // Each payslip's header, and its items over those of the same pay item.
    bool Importar(const TArrPagamentos& ListaPagamentos) const;
};
