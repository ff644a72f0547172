#pragma once
// The amount texts every reader of amounts from outside is checked with: the
// exact value (scaled by 10,000) or a refusal naming the field. Two and four
// decimals are exact; more than four are rounded half away from zero at the
// fourth, as Currency rounds everywhere; garbage, an exponent and an amount
// past Currency's range are refused.
#include <cstdint>
#include <optional>

namespace testsupport {

struct TextoDeValor {
    const char* texto;
    std::optional<std::int64_t> bruto;  // the exact value scaled by 10,000, or a refusal
};

inline constexpr TextoDeValor kTextosDeValores[] = {
    {"1234.56", 12345600},
    {"0.1234", 1234},
    {"1234,56", 12345600},
    {"-0.01", -100},
    {"0.12345", 1235},
    {"-1.00005", -10001},
    {"0.000049", 0},
    {"abc", std::nullopt},
    {"1e400", std::nullopt},
    {"1.5E2", std::nullopt},
    {"99999999999999999999.99", std::nullopt},
    {"12.34.56", std::nullopt},
    {"0x10", std::nullopt},
};

}  // namespace testsupport
