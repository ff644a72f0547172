/*
 * Describes a lookup list as data: one query, the columns that show its rows and a function that
 * turns the chosen row into the answer text. The column names and the keys read by that function
 * have to match the fields of the Select.
 */
#include "forms/cadastros/aviso/FrmConsAvisoPrevio.h"

#include "platform/TDateTime.h"

forms::TDefinicaoLista TFrmConsAvisoPrevio::definicao()
{
    forms::TDefinicaoLista d;
    d.cNome = QStringLiteral("FrmConsAvisoPrevio");
    d.cTitulo = QStringLiteral("Consulta de Aviso Prévio");
    // The inner join drops a notice whose employee has no row in TabFpFunc for the same company.
    d.cSql = QStringLiteral(
        "Select A.Funci_Avis, F.Nomef_Func, A.Dataa_Avis, A.Datad_Avis, A.Datac_Avis, A.Tipoa_Avis"
        " From TabFpAvis A Join TabFpFunc F On F.Empre_Func = A.Empre_Avis And F.Codig_Func = A.Funci_Avis"
        " Where A.Empre_Avis = :Empresa Order By A.Funci_Avis, A.Dataa_Avis");
    d.colunas = {
        {QStringLiteral("Código"), QStringLiteral("FUNCI_AVIS"), [](const QVariant& v) { return forms::fExibirCodigo(v, 6); }},
        {QStringLiteral("Nome"), QStringLiteral("NOMEF_FUNC")},
        {QStringLiteral("Data Aviso"), QStringLiteral("DATAA_AVIS"), &forms::fExibirData},
        {QStringLiteral("Desligamento"), QStringLiteral("DATAD_AVIS"), &forms::fExibirData},
        {QStringLiteral("Cancelamento"), QStringLiteral("DATAC_AVIS"), &forms::fExibirData},
        {QStringLiteral("Tipo Aviso"), QStringLiteral("TIPOA_AVIS"), &forms::fExibirTipoAviso},
    };
    // Built from the raw row, not the displayed cells, so the code carries no padding: employee
    // 123 with a notice of 5 March 2024 gives "123;05/03/2024". TFrmTabAvisoPrevio::pConsultar
    // splits it at the semicolon.
    d.resposta = [](const QVariantMap& linha) {
        return QString::number(linha.value(QStringLiteral("FUNCI_AVIS")).toInt()) + u';'
               + forms::fExibirData(linha.value(QStringLiteral("DATAA_AVIS")));
    };
    return d;
}
