#pragma once
// The post and function importers (evtTabCargo, evtTabFuncao): both write
// the post table; a function is marked as such.
#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "import/base/OpcoesImportacao.h"
#include "payroll/records/TableRecords.h"

class TImportacaoXMLTab1030 : public TBaseImportacaoXMLController {
public:
    QStringList fImportarXMLTab1030(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab1030& rTab1030);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtTabCargo"); }
    void pProcessar(const TCampos& evento) override;

private:
    rImportacaoXMLTab1030 FrTab1030;
    QString FCodigo;  // the activity code built from the document's post code
};

class TImportacaoXMLTab1040 : public TBaseImportacaoXMLController {
public:
    QStringList fImportarXMLTab1040(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab1040& rTab1040);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtTabFuncao"); }
    void pProcessar(const TCampos& evento) override;

private:
    rImportacaoXMLTab1040 FrTab1040;
};

class TImportacaoXML1030DAO : public TImportacaoXMLDAO {
public:
    bool Importar(const TTabFpCarg& Obj) const;
};

class TImportacaoXML1040DAO : public TImportacaoXMLDAO {
public:
    bool Importar(const TTabFpCarg& Obj) const;
};
