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
    // its CPF when the matricula is not a number. False after the document's
    // line when one of them is not found.
    bool fIdentificar(const TCampos& evento, bool bXml, int nEmpresa, const QString& cGrupoTrabalhador,
                      const QString& cCampoCpf);
    // The payslip of a demonstrative: the one already gathered for its key, or
    // a new one. cIdeDmDev gives the payment type and date: in the export's own
    // form "TT-cccc.ffffff.ii-dd/mm/yyyy" the payroll's type, payslip item and
    // date; otherwise the type code at characters 19-20 (mapped to the
    // payroll's) and the date "yyyymmdd" at 21-28. False after the document's
    // line for a type outside the map.
    bool fPagamentoDoDemonstrativo(const QString& cIdeDmDev);
    void pNovoPagamento(const QString& cTipo, int nItem, TDateTime dtPagamento);
    // Adds the item's value and reference to the current payslip's pay item;
    // False after the document's line when the rubric has no pay item.
    bool fAdicionarItem(const TCampos& item);
    void pGravarPagamentos();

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

// The payment importer writes with the same statements.
class TImportacaoXML1210DAO : public TImportacaoXML1200DAO {};
