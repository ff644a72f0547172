/*
 * Gathers the pay items of a worker's remuneration document and writes them as payslips.
 * pProcessar identifies the company and worker, then for each demonstrative opens its payment
 * before adding items, since items carry no demonstrative of their own here. A refusal at any step
 * ends the document, and the one write comes last.
 */
#include "ImportacaoXMLTab1200.h"

QStringList TImportacaoXMLTab1200::fImportarXMLTab1200(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab1200& rTab1200)
{
    FrTab1200 = rTab1200;
    return fExecutar(cPath, flbArquivos);
}

bool TImportacaoXMLTab1200::fLerItens(const TCampos& remuneracao)
{
    FTag = QStringLiteral("itensRemun");
    // Stops at the first refused item; pProcessar then returns without reaching the write.
    for (const TCampos& item : remuneracao.repeticoes(QStringLiteral("itensRemun")))
        if (!fAdicionarItem(item))
            return false;
    return true;
}

void TImportacaoXMLTab1200::pProcessar(const TCampos& evento)
{
    if (!fIdentificar(evento, FrTab1200.bXml, FrTab1200.nEmpresa, QStringLiteral("ideTrabalhador"),
                      QStringLiteral("cpfTrab")))
        return;
    FTag = QStringLiteral("dmDev");
    for (const TCampos& dmDev : evento.repeticoes(QStringLiteral("dmDev"))) {
        // Set again on each round, because fLerItens leaves FTag at the item group of the
        // demonstrative before.
        FTag = QStringLiteral("dmDev");
        if (!fPagamentoDoDemonstrativo(dmDev.texto(QStringLiteral("ideDmDev"))))
            return;
        // Items of the period itself, then of earlier periods, in document order.
        const TCampos perApur = pLerGrupo(dmDev, QStringLiteral("infoPerApur"));
        for (const TCampos& estab : perApur.repeticoes(QStringLiteral("ideEstabLot")))
            for (const TCampos& remun : estab.repeticoes(QStringLiteral("remunPerApur")))
                if (!fLerItens(remun))
                    return;
        const TCampos perAnt = pLerGrupo(dmDev, QStringLiteral("infoPerAnt"));
        for (const TCampos& adc : perAnt.repeticoes(QStringLiteral("ideADC")))
            for (const TCampos& periodo : adc.repeticoes(QStringLiteral("idePeriodo")))
                for (const TCampos& estab : periodo.repeticoes(QStringLiteral("ideEstabLot")))
                    for (const TCampos& remun : estab.repeticoes(QStringLiteral("remunPerAnt")))
                        if (!fLerItens(remun))
                            return;
    }
    // Reached only when all demonstratives and items were accepted, so a late refusal does not
    // leave this call half the document.
    pGravarPagamentos(true);
}
