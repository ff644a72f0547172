#pragma once
// The working-hours importer (evtTabHorTur): a schedule known by its
// description (the document's schedule code) with its break intervals.
#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "import/base/OpcoesImportacao.h"
#include "payroll/records/TableRecords.h"

class TImportacaoXMLTab1050 : public TBaseImportacaoXMLController {
public:
    QStringList fImportarXMLTab1050(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab1050& rTab1050);

    // "0800" -> "08:00".
    static QString fFormatarHora(const QString& cHora);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtTabHorTur"); }
    void pProcessar(const TCampos& evento) override;

private:
    rImportacaoXMLTab1050 FrTab1050;
};

class TImportacaoXML1050DAO : public TImportacaoXMLDAO {
public:
    // The schedule, and its intervals in place of the stored ones.
    bool Importar(const TTabFpJor1& Obj, const TObjectList<TTabFpJor2>& ListaJor2) const;
};
