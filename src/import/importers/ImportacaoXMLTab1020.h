#pragma once
// The tax allotment importer (evtTabLotacao): one allotment of the employer's
// company (from the document with "Sim", from the screen with "Não").
#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "import/base/OpcoesImportacao.h"
#include "payroll/records/TableRecords.h"

class TImportacaoXMLTab1020 : public TBaseImportacaoXMLController {
public:
    QStringList fImportarXMLTab1020(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab1020& rTab1020);

    // The allotment code of the document: a number, or the export's
    // "company.code" form, whose code part is taken.
    static int fCodigoLotacao(const QString& cCodigo);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtTabLotacao"); }
    void pProcessar(const TCampos& evento) override;
    int fEmpresaEscolhida() const override { return FrTab1020.bXml ? 0 : FrTab1020.nEmpresa; }

private:
    rImportacaoXMLTab1020 FrTab1020;
};

class TImportacaoXML1020DAO : public TImportacaoXMLDAO {
public:
    // An allotment already held keeps its description.
    bool Importar(const TTabFpLota& Obj, bool bExiste) const;
};
