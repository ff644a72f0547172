#include "ImportacaoXMLTab1210.h"

QStringList TImportacaoXMLTab1210::fImportarXMLTab1210(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab1210& rTab1210)
{
    FrTab1210 = rTab1210;
    return fExecutar(cPath, flbArquivos);
}

bool TImportacaoXMLTab1210::fLerItens(const TCampos& detalhe, const QString& cGrupo)
{
    FTag = cGrupo;
    for (const TCampos& item : detalhe.repeticoes(cGrupo))
        if (!fAdicionarItem(item))
            return false;
    return true;
}

void TImportacaoXMLTab1210::pProcessar(const TCampos& evento)
{
    if (!fIdentificar(evento, FrTab1210.bXml, FrTab1210.nEmpresa, QStringLiteral("ideBenef"),
                      QStringLiteral("cpfBenef")))
        return;
    const TCampos beneficiario = evento.grupo(QStringLiteral("ideBenef"));
    FTag = QStringLiteral("infoPgto");
    for (const TCampos& pgto : beneficiario.repeticoes(QStringLiteral("infoPgto"))) {
        for (const char* const nome : {"detPgtoFl", "detPgtoBenPr"}) {
            const QString grupo = QString::fromLatin1(nome);
            FTag = grupo;
            for (const TCampos& detalhe : pgto.repeticoes(grupo)) {
                FTag = grupo;
                if (!fPagamentoDoDemonstrativo(detalhe.texto(QStringLiteral("ideDmDev"))) ||
                    !fLerItens(detalhe, QStringLiteral("retPgtoTot")) ||
                    !fLerItens(detalhe, QStringLiteral("infoPgtoParc")))
                    return;
            }
        }
        FTag = QStringLiteral("detPgtoFer");
        for (const TCampos& ferias : pgto.repeticoes(QStringLiteral("detPgtoFer"))) {
            FTag = QStringLiteral("detPgtoFer");
            pNovoPagamento(fRetornarTipoDePagamento(QStringLiteral("FE")), 0,
                           fConverteStrXMLeSocialToDate(ferias.texto(QStringLiteral("dtIniGoz"))));
            if (!fLerItens(ferias, QStringLiteral("detRubrFer")))
                return;
        }
    }
    pGravarPagamentos();
}
