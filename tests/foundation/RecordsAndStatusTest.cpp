/*
 * Checks how numeric codes become row states and display texts, and that the export records copy
 * by value. The code tests go through fixed tables that include values outside the known ones. The
 * record tests change a copy and then look at the source, where shared data would show.
 */
#include <gtest/gtest.h>

#include "foundation/records/ExportRecords.h"
#include "foundation/records/ExportStatus.h"
#include "support/QtPrint.h"

TEST(ExportStatus, AnswerCodesGiveTheRowState)
{
    struct Case {
        int code;
        TStatusExportacao status;
    };
    // The hundreds do not decide the state: 409, 410, 502 and 606 lie among codes that give Erro
    // and still give Nenhum.
    const Case cases[] = {
        {101, TStatusExportacao::Aguardando}, {201, TStatusExportacao::Finalizado},
        {202, TStatusExportacao::Finalizado}, {301, TStatusExportacao::Erro},
        {401, TStatusExportacao::Erro},       {402, TStatusExportacao::Erro},
        {405, TStatusExportacao::Erro},       {408, TStatusExportacao::Erro},
        {409, TStatusExportacao::Nenhum},     {410, TStatusExportacao::Nenhum},
        {411, TStatusExportacao::Erro},       {501, TStatusExportacao::Erro},
        {502, TStatusExportacao::Nenhum},     {504, TStatusExportacao::Erro},
        {604, TStatusExportacao::Erro},       {605, TStatusExportacao::Erro},
        {606, TStatusExportacao::Nenhum},     {607, TStatusExportacao::Erro},
        {0, TStatusExportacao::Nenhum},       {100, TStatusExportacao::Nenhum},
        {203, TStatusExportacao::Nenhum},     {-1, TStatusExportacao::Nenhum},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fStatusPorCodigoResposta(c.code), c.status) << c.code;
}

TEST(ExportStatus, DisplayTexts)
{
    // The position in the list is the numeric value of the state, so the order matters.
    const QStringList status{"Nenhum", "Erro", "Aguardando", "Consultar", "Finalizado"};
    for (int i = 0; i < status.size(); ++i)
        EXPECT_EQ(fDescricaoStatus(i), status[i]);
    EXPECT_EQ(fDescricaoStatus(5), QString());
    EXPECT_EQ(fDescricaoFluxo(0), "Sem operação");
    EXPECT_EQ(fDescricaoFluxo(1), "Envio do Lote");
    EXPECT_EQ(fDescricaoFluxo(2), "Retorno Eventos");
    EXPECT_EQ(fDescricaoFluxo(3), QString());
    EXPECT_EQ(fDescricaoFluxo(-1), QString());
    EXPECT_EQ(fDescricaoAmbiente(0), "1 - Produção ( Ambiente Oficial )");
    EXPECT_EQ(fDescricaoAmbiente(1), "2 - Produção Restrita ( Ambiente de Teste )");
    EXPECT_EQ(fDescricaoAmbiente(2), QString());
    // Text that is no number falls back to restricted production, while the unknown number 2 gives
    // an empty text.
    EXPECT_EQ(fDescricaoAmbiente(QString("x")), "2 - Produção Restrita ( Ambiente de Teste )");
    // Turns the internal 0 and 1 into the 1 and 2 that open the texts above.
    EXPECT_EQ(fCodigoAmbiente(0), 1);
    EXPECT_EQ(fCodigoAmbiente(1), 2);
}

TEST(ExportRecords, CopyingAConsultCopiesItsSendRow)
{
    rConsulta source;
    source.Proto = "1.2.201807.0000000000000000001";
    source.aSoap.Event = "ID1123456780000002018070112000000001";
    source.aSoap.Empre = 1;
    rConsulta copy = source;
    copy.aSoap.Event = "outro";
    copy.aSoap.Empre = 2;
    EXPECT_EQ(source.aSoap.Event, "ID1123456780000002018070112000000001");
    EXPECT_EQ(source.aSoap.Empre, 1);
    EXPECT_FALSE(copy == source);

    // The list has to be independent too: changing a row in the copy must leave the original row's
    // Seque at 0.
    rTransmissao t;
    t.aExportacoes.append(source.aSoap);
    rTransmissao t2 = t;
    t2.aExportacoes[0].Seque = 9;
    EXPECT_EQ(t.aExportacoes[0].Seque, 0);
}
