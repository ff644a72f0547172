#pragma once
// The leave importer (evtAfastTemp): the start of a leave with its medical
// certificates, or of a vacation (reason 15), and the end of the worker's
// leave or vacation still open. The leave writer also stores the leave or
// vacation an admission document carries.
#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "import/base/OpcoesImportacao.h"
#include "payroll/records/EmployeeRecords.h"

enum class TTipoAfastamento { taAfastamento, taFerias };

class TImportacaoXMLTab2230 : public TBaseImportacaoXMLController {
public:
    QStringList fImportarXMLTab2230(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab2230& rTab2230);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtAfastTemp"); }
    void pProcessar(const TCampos& evento) override;
    int fEmpresaEscolhida() const override { return FrTab2230.bXml ? 0 : FrTab2230.nEmpresa; }

private:
    rImportacaoXMLTab2230 FrTab2230;
};

class TImportacaoXML2230DAO : public TImportacaoXMLDAO {
public:
    // The leave, and its certificates in place of the stored ones.
    bool ImportarAfastamento(const TTabFpAfas& Obj, const TObjectList<TTabFpAtaf>& ListaAtestados) const;
    // The vacation's start (acquisition and enjoyment), and its end when it has one.
    bool ImportarFerias(const TTabFpFeri& Obj) const;
    // The end of a stored leave (and the rectification data when bRetificacao);
    // its reason, notes and certificates stay.
    bool EncerrarAfastamento(const TTabFpAfas& Obj, bool bRetificacao) const;
    // The end of a stored vacation.
    bool EncerrarFerias(const TTabFpFeri& Obj) const;
    // The item of the worker's vacation that starts on that day; a vacation
    // not yet stored takes the worker's highest item plus 1 (0 for the first).
    int fItemFerias(int nEmpre, int nFunci, TDateTime dtInicio) const;
};
