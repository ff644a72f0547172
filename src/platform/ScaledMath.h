#pragma once
// Integer helpers for scaled decimal values (NUMERIC columns, Currency).
#include <cstdint>

namespace plat {

constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// value / divisor, rounded half away from zero (divisor > 0).
constexpr std::int64_t divRoundHalfAway(std::int64_t value, std::int64_t divisor)
{
    std::int64_t q = value / divisor;
    std::int64_t r = value % divisor;
    if ((r < 0 ? -r : r) * 2 >= divisor)
        q += (value < 0) ? -1 : 1;
    return q;
}

}  // namespace plat
