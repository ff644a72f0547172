#pragma once
// The establishments importer (evtTabEstab): a head office or a branch in the
// company tables (with the twelve monthly fiscal rows of the login
// competence's year), or a work place.
#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "import/base/OpcoesImportacao.h"
#include "payroll/records/TableRecords.h"

class TImportacaoXMLTab1005 : public TBaseImportacaoXMLController {
public:
    QStringList fImportarXMLTab1005(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab1005& rTab1005);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtTabEstab"); }
    void pProcessar(const TCampos& evento) override;
    int fEmpresaEscolhida() const override { return FrTab1005.bXml ? 0 : FrTab1005.nEmpre; }

private:
    rImportacaoXMLTab1005 FrOpcoes;   // as the screen gave them
    rImportacaoXMLTab1005 FrTab1005;  // this document's (worked out from it with "Sim")
};

class TImportacaoXML1005DAO : public TImportacaoXMLDAO {
public:
    // A head office or branch: its company row, its complement and its fiscal
    // rows. A company already held keeps its name and fiscal flags.
    bool ImportarEmpresa(const TTabGrEmpr& Obj, const TObjectList<TTabFiEmpr>& Fiscais, bool bExiste) const;
    bool ImportarLocal(const TTabFpLoca& Obj) const;
};
