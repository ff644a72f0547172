// The groups made on first read: a fresh holder has none of them, its
// ...Existente accessors never make one, and reading the getter makes exactly
// that group.
#include "esocial/events/shared/Remuneracao.h"
#include "esocial/events/tabelas/S1000.h"

#include <gtest/gtest.h>

using namespace esocial;

TEST(PartesSobDemanda, OnlyTheGetterMakesAGroup)
{
    TideEstabLotCollection lista;
    TideEstabLotItem& item = lista.Add();
    EXPECT_EQ(item.detVerbas.Count(), 0);

    const TideEstabLotItem& leitura = item;
    EXPECT_EQ(leitura.infoSaudeColetExistente(), nullptr);
    EXPECT_EQ(leitura.infoAgNocivoExistente(), nullptr);
    EXPECT_EQ(leitura.infoSimplesExistente(), nullptr);
    EXPECT_FALSE(item.infoSaudeColetInst() || item.infoAgNocivoInst() || item.infoSimplesInst());

    (void)item.infoSimples();  // read, nothing set
    EXPECT_TRUE(item.infoSimplesInst());
    EXPECT_EQ(leitura.infoSimplesExistente(), &item.infoSimples());
    EXPECT_FALSE(item.infoSaudeColetInst() || item.infoAgNocivoInst());

    TVerbasResc verbas;
    EXPECT_EQ(static_cast<const TVerbasResc&>(verbas).infoMVExistente(), nullptr);
    EXPECT_FALSE(verbas.infoMVInst() || verbas.procJudTrabInst());
    verbas.infoMV().indMV = imvSobrelimite;
    EXPECT_TRUE(verbas.infoMVInst());
    EXPECT_FALSE(verbas.procJudTrabInst());

    // The employer's groups follow the same rule.
    TInfoEmpregador info;
    EXPECT_EQ(static_cast<const TInfoEmpregador&>(info).infoCadastroExistente(), nullptr);
    EXPECT_FALSE(info.infoCadastroInst());
    info.infoCadastro().InfoComplementares.SituacaoPF();
    EXPECT_TRUE(info.infoCadastroInst());
    EXPECT_NE(info.infoCadastroExistente()->InfoComplementares.SituacaoPFExistente(), nullptr);
    EXPECT_EQ(info.infoCadastroExistente()->InfoComplementares.SituacaoPJExistente(), nullptr);
}
