/*
 * Exercises two hooks that forms reach through static or free functions: correction handlers
 * looked up by screen code, and a single notice callback. Both outlive a test, so each test undoes
 * its own registration.
 */
#include "forms/comum/AvisosCampos.h"
#include "forms/comum/CorrecaoCampos.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

TEST(CorrecaoCampos, CodeWithoutScreenHasNoCorrectionAndRegisteredOneAnswers)
{
    EXPECT_FALSE(TCorrecaoCampos::corrigir(1030, nullptr, {12, 0, "DESCR_CARG"}).has_value());

    TPedidoCorrecao recebido;
    TCorrecaoCampos::registrar(1030, "TFrmTabCargosPublicos", [&](QWidget*, const TPedidoCorrecao& p) {
        recebido = p;
        return p.cCampo == "DESCR_CARG";
    });
    EXPECT_EQ(TCorrecaoCampos::classeTela(1030), "TFrmTabCargosPublicos");
    EXPECT_EQ(TCorrecaoCampos::corrigir(1030, nullptr, {12, 0, "DESCR_CARG"}), std::optional<bool>(true));
    EXPECT_EQ(recebido.nEvento, 12);
    // False is the handler's own refusal of this field; an empty optional would mean that no
    // handler is registered.
    EXPECT_EQ(TCorrecaoCampos::corrigir(1030, nullptr, {12, 0, "CBO_CARG"}), std::optional<bool>(false));

    TCorrecaoCampos::remover(1030);
    EXPECT_FALSE(TCorrecaoCampos::disponivel(1030));
}

TEST(AvisosCampos, NothingHappensUntilInstalledThenEveryKeyReachesIt)
{
    const TAvisosCampos anterior = pInstalarAvisosCampos({});
    fMostrarAvisosCamposeSocial(1000, 1, 0, 0); // no implementation: no effect, no crash

    std::vector<std::array<int, 4>> chamadas;
    pInstalarAvisosCampos([&](int t, int e, int emp, int item) { chamadas.push_back({t, e, emp, item}); });
    fMostrarAvisosCamposeSocial(2201, 15, 3, 2);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0], (std::array<int, 4>{2201, 15, 3, 2}));
    // The lambda holds chamadas by reference, so it must be replaced before that vector is
    // destroyed.
    pInstalarAvisosCampos(anterior);
}
