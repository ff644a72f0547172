#pragma once
// The employer importer (evtInfoEmpregador): one company and its eSocial
// complement per document; an employer already held is left alone.
#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "import/base/OpcoesImportacao.h"
#include "payroll/records/CompanyRecords.h"

class TImportacaoXMLTab1000 : public TBaseImportacaoXMLController {
public:
    QStringList fImportarXMLTab1000(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab1000& rTab1000);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtInfoEmpregador"); }
    void pProcessar(const TCampos& evento) override;

private:
    rImportacaoXMLTab1000 FrTab1000;
};

class TImportacaoXML1000DAO : public TImportacaoXMLDAO {
public:
    // The company (TABGREMPR) and its complement (its TABGREMP2).
    bool Importar(const TTabGrEmpr& Obj) const;
};
