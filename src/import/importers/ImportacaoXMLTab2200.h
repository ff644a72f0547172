#pragma once
// The admission importer (evtAdmissao): one worker of the payroll with its
// complements, dependants, working schedule and the leave or vacation in
// progress at admission. The worker's code is the contract's matricula.
#include "import/base/OpcoesImportacao.h"
#include "import/importers/ImportacaoXMLTrabalhador.h"

class TImportacaoXMLTab2200 : public TImportacaoXMLTrabalhador {
public:
    QStringList fImportarXMLTab2200(const QString& cPath, const QStringList& flbArquivos,
                                    const rImportacaoXMLTab2200& rTab2200);

protected:
    QString fTagRaiz() const override { return QStringLiteral("evtAdmissao"); }
    void pProcessar(const TCampos& evento) override;
    int fEmpresaEscolhida() const override { return FrTab2200.bXml ? 0 : FrTab2200.nEmpresa; }

private:
    void pLerVinculo(const TCampos& evento);
    void pLerContrato(const TCampos& vinculo);
    void pLerRegime(const TCampos& vinculo);
    void pLerHorario(const TCampos& horContratual);

    rImportacaoXMLTab2200 FrTab2200;
    THorarios rHorarios;
    QString FJornadaXMLErro;
    QString FCnpjSindicato;
};
