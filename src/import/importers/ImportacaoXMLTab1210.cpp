/*
 * Builds payslips from a payment document, covering ordinary payments, benefit payments and
 * vacations. For each payment, pProcessar opens a payslip and then adds the items found under it,
 * so the opening call must come before fLerItens. Vacations take another path: pPagamentoDeFerias
 * looks for a stored vacation to learn which payslip the payment belongs to. The write happens
 * once, after the last payment.
 */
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
    // One refused item ends the reading, and the false result makes pProcessar drop out before
    // pGravarPagamentos.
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
        // These two groups are read through the same fields and item groups, so one loop serves
        // both; vacations differ and are handled after it.
        for (const char* const nome : {"detPgtoFl", "detPgtoBenPr"}) {
            const QString grupo = QString::fromLatin1(nome);
            FTag = grupo;
            for (const TCampos& detalhe : pgto.repeticoes(grupo)) {
                FTag = grupo;
                // The payslip of the period the payment refers to ("2018-10").
                const QString perRef = detalhe.texto(QStringLiteral("perRef")).remove(u'-');
                // "2018-10" becomes "201810" and is passed on; a reference without a month, such
                // as "2018", has four characters and goes as an empty text. The tests run left to
                // right, so no item is read unless the payslip was accepted.
                if (!fPagamentoDoDemonstrativo(detalhe.texto(QStringLiteral("ideDmDev")),
                                               perRef.size() == 6 ? perRef : QString()) ||
                    !fLerItens(detalhe, QStringLiteral("retPgtoTot")) ||
                    !fLerItens(detalhe, QStringLiteral("infoPgtoParc")))
                    return;
            }
        }
        FTag = QStringLiteral("detPgtoFer");
        for (const TCampos& ferias : pgto.repeticoes(QStringLiteral("detPgtoFer"))) {
            FTag = QStringLiteral("detPgtoFer");
            // The start date belongs to the vacation, the payment date to the payment around it,
            // so several vacations in one payment share that date.
            pPagamentoDeFerias(fConverteStrXMLeSocialToDate(ferias.texto(QStringLiteral("dtIniGoz"))),
                               fConverteStrXMLeSocialToDate(pgto.texto(QStringLiteral("dtPgto"))));
            if (!fLerItens(ferias, QStringLiteral("detRubrFer")))
                return;
        }
    }
    pGravarPagamentos(false);
}

void TImportacaoXMLTab1210::pPagamentoDeFerias(TDateTime dtInicio, TDateTime dtPagamento)
{
    // The payslip of the stored vacation of that start keeps its item and
    // competence; another one is item 0 of the document's competence.
    auto ferias = CriarQuery(QStringLiteral("Select First 1 Itemf_Feri, Compe_Feri From TabFpFeri"
                                            " Where Empre_Feri = :EMPRESA And Funci_Feri = :FUNCIONARIO"
                                            " And Gozo1_Feri = :INICIO Order By Itemf_Feri"));
    ferias->param(QStringLiteral("EMPRESA")).setInteger(FEmpresa);
    ferias->param(QStringLiteral("FUNCIONARIO")).setInteger(FFuncionario);
    ferias->param(QStringLiteral("INICIO")).setDate(dtInicio);
    // At most one row comes back: the lowest item number if several vacations of the worker have
    // this start date.
    ferias->open();
    // Taken before the fields are read, as both reads below are allowed only when there is a row.
    const bool guardadas = !ferias->eof();
    const QString competencia =
        guardadas ? ferias->field(QStringLiteral("COMPE_FERI")).asString().trimmed() : QString();
    // A stored vacation passes its own item, any other passes 0. A stored competence that is not
    // six characters long is passed as an empty text, just as when nothing was found.
    pNovoPagamento(fRetornarTipoDePagamento(QStringLiteral("FE")),
                   guardadas ? ferias->field(QStringLiteral("ITEMF_FERI")).asInteger() : 0, dtPagamento,
                   competencia.size() == 6 ? competencia : QString());
}
