// The registry's codes: text forms of the tables, operations and environments
// and the fresh container.
#include <gtest/gtest.h>

#include "panel/codes/PCDados.h"
#include "support/QtPrint.h"

using namespace panel;

// Checks the plain conversions and default values, with no database open. The table cases go from
// code to text and back through the same row, so one row covers three text forms and the parser.
// The operation and environment cases tie texts to ordinals. The last test follows one list inside
// a new container from empty through adding, replacing and clearing.
TEST(RegistroCodigos, TableTexts)
{
    struct Caso {
        TEsocialTabelas tabela;
        const char* nome;
        const char* hifen;
        const char* digitos;
    } casos[] = {
        {TEsocialTabelas::S1000, "S1000", "S-1000", "1000"},
        {TEsocialTabelas::S1070, "S1070", "S-1070", "1070"},
        {TEsocialTabelas::S2230, "S2230", "S-2230", "2230"},
        {TEsocialTabelas::S2306, "S2306", "S-2306", "2306"},
        {TEsocialTabelas::S2399, "S2399", "S-2399", "2399"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(EsocialTabelasToStr(c.tabela), QString::fromLatin1(c.nome));
        EXPECT_EQ(EsocialTabelasToStr(c.tabela, {TOpcaoTabelaStr::toComHifen}), QString::fromLatin1(c.hifen));
        EXPECT_EQ(EsocialTabelasToStr(c.tabela, {TOpcaoTabelaStr::toSomenteNumeros}), QString::fromLatin1(c.digitos));
        EXPECT_EQ(StrToEsocialTabelas(QString::fromLatin1(c.nome)), c.tabela);
        // Only the plain form can be read back: "S2230" gives S2230, but "S-2230" gives an empty
        // optional, not an exception.
        EXPECT_FALSE(StrToEsocialTabelas(QString::fromLatin1(c.hifen)).has_value());
    }
    EXPECT_EQ(fTodasTabelas().size(), 21);
    EXPECT_FALSE(StrToEsocialTabelas(QStringLiteral("S1035")).has_value());
}

TEST(RegistroCodigos, OperationAndEnvironmentTextsAndOrdinals)
{
    EXPECT_EQ(TpAmbienteToStr(TTpAmbiente::tpHomologacao, true), QStringLiteral("HOMOLOGAÇÃO"));
    EXPECT_EQ(TpAmbienteToStr(TTpAmbiente::tpHomologacao, false), QStringLiteral("Homologação"));
    EXPECT_EQ(TpAmbienteToStr(TTpAmbiente::tpOficial, true), QStringLiteral("OFICIAL"));
    const char* operacoes[] = {"Inserir", "Alterar", "Excluir", "Cancelar"};
    // The cast relies on the enumerator order matching the array: Inserir is 0 and Cancelar is 3.
    // Reordering the enum would also change the meaning of the operation numbers stored in rows.
    for (int i = 0; i < 4; ++i) {
        const auto op = static_cast<TPcOperacao>(i);
        EXPECT_EQ(PcOperacaoToStr(op, false), QString::fromLatin1(operacoes[i]));
        EXPECT_EQ(PcOperacaoToStr(op, true), QString::fromLatin1(operacoes[i]).toUpper());
        EXPECT_EQ(PcOperacaoToInt(op), i);
    }
    EXPECT_EQ(IntToTpAmbiente(1), TTpAmbiente::tpHomologacao);
    EXPECT_EQ(TpAmbienteToInt(IntToTpAmbiente(0)), 0);
    // Only 0 and 1 name an environment; the first number past them throws instead of falling back
    // to a default.
    EXPECT_THROW(IntToTpAmbiente(2), std::invalid_argument);
    EXPECT_EQ(StatusExportacaoToInt(TStatusExportacao::Finalizado), 4);
}

TEST(RegistroCodigos, FreshContainerAndLists)
{
    TPCDados dados;
    EXPECT_EQ(dados.Esocial.Ambiente, TTpAmbiente::tpOficial);
    EXPECT_EQ(dados.Esocial.Tabela, TEsocialTabelas::S1000);
    EXPECT_TRUE(dados.Esocial.S1010Lista.isEmpty());
    EXPECT_EQ(dados.Esocial.ChavesPrimariasSequencia.Empre, 0);
    EXPECT_TRUE(dados.Esocial.ChavesPrimariasSequencia.Compe.isEmpty());

    // New() returns a reference into the list, so writing Codig_Even here fills the stored item.
    // The reference is not used again after the next New().
    T1010& item = dados.Esocial.S1010Lista.New();
    item.Codig_Even = 7;
    dados.Esocial.S1010Lista.New().Codig_Even = 8;
    EXPECT_EQ(dados.Esocial.S1010Lista.Count(), 2);
    EXPECT_EQ(dados.Esocial.S1010Lista.GetItem(0).Codig_Even, 7);
    // SetItem replaces the whole item at index 0; the second value of the braces is the one read
    // back as Empre_1010.
    dados.Esocial.S1010Lista.SetItem(0, T1010{9, 1});
    EXPECT_EQ(dados.Esocial.S1010Lista.GetItem(0).Empre_1010, 1);
    dados.Esocial.S1010Lista.Clear();
    EXPECT_TRUE(dados.Esocial.S1010Lista.isEmpty());

    EXPECT_EQ(TTelaDeFuncionario::getCategoriasTrabSemVinculo(),
              QStringLiteral("(201,202,305,308,401,410,701,711,712,721,722,723,731,734,738,741,751,761,771,781,901,902,903,904,905)"));
}
