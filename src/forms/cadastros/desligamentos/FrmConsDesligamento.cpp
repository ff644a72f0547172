/*
 * Describes the termination list as data: a query for one company, the display of its columns, and
 * the answer that the termination screen splits back into employee and competence.
 */
#include "forms/cadastros/desligamentos/FrmConsDesligamento.h"

forms::TDefinicaoLista TFrmConsDesligamento::definicao()
{
    forms::TDefinicaoLista d;
    d.cNome = QStringLiteral("FrmConsDesligamento");
    // The caption the list has always had.
    d.cTitulo = QStringLiteral("Consulta de Aviso Prévio");
    // Only rows with Tipor_Resc = 0 are listed, the same 0 the termination screen uses to read a
    // row. The inner join leaves out terminations whose employee row does not exist.
    d.cSql = QStringLiteral(
        "Select R.Funci_Resc, F.Nomef_Func, R.Compe_Resc, R.Dtres_Resc, R.Cares_Resc, R.Fgtsm_Resc, R.Tpavi_Resc"
        " From TabFpResc R Join TabFpFunc F On F.Empre_Func = R.Empre_Resc And F.Codig_Func = R.Funci_Resc"
        " Where R.Empre_Resc = :Empresa And R.Tipor_Resc = 0 Order By R.Compe_Resc, R.Funci_Resc");
    d.colunas = {
        {QStringLiteral("Código"), QStringLiteral("FUNCI_RESC"), [](const QVariant& v) { return forms::fExibirCodigo(v, 6); }},
        {QStringLiteral("Nome"), QStringLiteral("NOMEF_FUNC")},
        {QStringLiteral("Competência"), QStringLiteral("COMPE_RESC"), &forms::fExibirCompetencia},
        {QStringLiteral("Data Rescisão"), QStringLiteral("DTRES_RESC"), &forms::fExibirData},
        {QStringLiteral("Causa"), QStringLiteral("CARES_RESC")},
        {QStringLiteral("Mov. FGTS"), QStringLiteral("FGTSM_RESC")},
        {QStringLiteral("Aviso Prévio"), QStringLiteral("TPAVI_RESC"), &forms::fExibirTipoAviso},
    };
    // The answer uses the raw values, not the displayed text: employee 000123 in 03/2024 gives
    // "123;202403".
    d.resposta = [](const QVariantMap& linha) {
        return QString::number(linha.value(QStringLiteral("FUNCI_RESC")).toInt()) + u';'
               + linha.value(QStringLiteral("COMPE_RESC")).toString();
    };
    return d;
}
