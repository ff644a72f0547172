#pragma once
// The remuneration importer (evtRemun): one payslip per payment type of the
// worker's demonstratives, with the items of every establishment and period.
#include "import/base/OpcoesImportacao.h"
#include "import/importers/ImportacaoXMLPagamentos.h"

class TImportacaoXMLTab1200 : public TImportacaoXMLPagamentos {
public:
    QStringList fImportarXMLTab1200(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab1200& rTab1200);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtRemun"); }
    void pProcessar(const TCampos& evento) override;
    int fEmpresaEscolhida() const override { return FrTab1200.bXml ? 0 : FrTab1200.nEmpresa; }

private:
    bool fLerItens(const TCampos& remuneracao);
    rImportacaoXMLTab1200 FrTab1200;
};
