#pragma once
// The payment importer (evtPgtos): one payslip per payment detail of the
// beneficiary (payroll payments by their demonstrative, vacation payments as
// type "03" of the vacation that starts then), dated when paid, with the items
// paid.
#include "import/base/OpcoesImportacao.h"
#include "import/importers/ImportacaoXMLPagamentos.h"

class TImportacaoXMLTab1210 : public TImportacaoXMLPagamentos {
public:
    QStringList fImportarXMLTab1210(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab1210& rTab1210);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtPgtos"); }
    void pProcessar(const TCampos& evento) override;
    int fEmpresaEscolhida() const override { return FrTab1210.bXml ? 0 : FrTab1210.nEmpresa; }

private:
    bool fLerItens(const TCampos& detalhe, const QString& cGrupo);
    void pPagamentoDeFerias(TDateTime dtInicio, TDateTime dtPagamento);
    rImportacaoXMLTab1210 FrTab1210;
};
