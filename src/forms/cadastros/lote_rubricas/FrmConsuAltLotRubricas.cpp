/*
 * Describes the query list of the stored rules as data for the shared list base: one SQL
 * statement, two columns and the function that builds the answer from the chosen row. Both the
 * content column and the answer go through fConteudo, so the code returned is the one shown.
 */
#include "forms/cadastros/lote_rubricas/FrmConsuAltLotRubricas.h"

#include "foundation/cadastro/CodigosCadastro.h"

namespace {

// The value's line (code, " - ", text) in its column's list; empty when the list lacks it.
QString fConteudo(const QVariantMap& linha)
{
    return fDescricaoCodigoRubrica(linha.value(QStringLiteral("CAMPO_1010")).toInt(),
                                   linha.value(QStringLiteral("CONTE_1010")).toString());
}

}  // namespace

forms::TDefinicaoLista TFrmConsuAltLotRubricas::definicao()
{
    forms::TDefinicaoLista d;
    d.cNome = QStringLiteral("FrmConsuAltLotRubricas");
    d.cTitulo = QStringLiteral("Consulta");
    d.cSql = QStringLiteral(" Select Campo_1010, Conte_1010 From TabEs1010 Order By Campo_1010, Conte_1010");
    d.colunas = {
        {QStringLiteral("Campo"), QStringLiteral("CAMPO_1010"),
         [](const QVariant& v) { return fAtributoRubrica(v.toString(), false); }},
        {QStringLiteral("Conteúdo"), QStringLiteral("CONTE_1010"), {}, &fConteudo},
    };
    // Keeps what stands before the first hyphen, so column 3 with the line "11 - text" answers
    // "3;11". A value its column's list lacks answers with nothing after the semicolon.
    d.resposta = [](const QVariantMap& linha) {
        return linha.value(QStringLiteral("CAMPO_1010")).toString() + u';'
               + fConteudo(linha).section(u'-', 0, 0).trimmed();
    };
    return d;
}
