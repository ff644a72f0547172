#pragma once
// The worker-without-bond importer (evtTSVInicio): one worker of the payroll
// with complements, dependants, internship and the leave or vacation in
// progress at the start. The worker's code is the attribute Matricula of the
// group `trabalhador`.
#include "import/base/OpcoesImportacao.h"
#include "import/importers/ImportacaoXMLTrabalhador.h"

class TImportacaoXMLTab2300 : public TImportacaoXMLTrabalhador {
public:
    QStringList fImportarXMLTab2300(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab2300& rTab2300);

    // A street written as "type street": the word before the first blank
    // (empty when there is none) and the rest (the whole text then).
    static QPair<QString, QString> fSepararLogradouro(const QString& cDscLograd);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtTSVInicio"); }
    void pProcessar(const TCampos& evento) override;
    int fEmpresaEscolhida() const override { return FrTab2300.bXml ? 0 : FrTab2300.nEmpresa; }

private:
    void pLerInicio(const TCampos& evento);
    void pLerEstagio(const TCampos& complementares);

    rImportacaoXMLTab2300 FrTab2300;
};
