#pragma once
// The pay-item importer (evtTabRubrica): the rubric code is translated into a
// payroll pay item through the code relation table; "Validar Códigos" only
// reports the documents whose code has no pay item, "Importar" also writes
// the rubric's eSocial attributes into the pay item.
#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "import/base/OpcoesImportacao.h"
#include "payroll/records/TableRecords.h"

class TImportacaoXMLTab1010 : public TBaseImportacaoXMLController {
public:
    QStringList fImportarXMLTab1010(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab1010& rTab1010);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtTabRubrica"); }
    void pProcessar(const TCampos& evento) override;

private:
    rImportacaoXMLTab1010 FrTab1010;
};

class TImportacaoXML1010DAO : public TImportacaoXMLDAO {
public:
    bool Importar(const TTabFpEven& Obj) const;
};
