#pragma once
// The termination importer (evtDeslig): the worker's termination of the month
// of dtDeslig, with its reason, notice and death certificate.
#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "import/base/OpcoesImportacao.h"
#include "payroll/records/EmployeeRecords.h"

class TImportacaoXMLTab2299 : public TBaseImportacaoXMLController {
public:
    QStringList fImportarXMLTab2299(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab2299& rTab2299);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtDeslig"); }
    void pProcessar(const TCampos& evento) override;
    int fEmpresaEscolhida() const override { return FrTab2299.bXml ? 0 : FrTab2299.nEmpresa; }

private:
    rImportacaoXMLTab2299 FrTab2299;
};

class TImportacaoXML2299DAO : public TImportacaoXMLDAO {
public:
    bool Importar(const TTabFpResc& Obj) const;
};
