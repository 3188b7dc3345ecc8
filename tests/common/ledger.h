#pragma once

#include "currency.h"

#include <cstdint>

// The ledger's oracle, independent of the engine: what a climb from 5 grants, and what a line
// has cost, computed exactly.
namespace ledger {

inline std::int64_t grantsUpTo(Currency level, Currency m) {
    std::int64_t total = 0;
    for (Currency l = "6"_cy; l <= level && l <= "40"_cy; l = l + "1"_cy)
        total += (l * m).floor();
    for (Currency l = "40.5"_cy; l <= level; l = l + "0.5"_cy) {
        const bool half = (l.raw() % Currency::Scale) != 0;
        total += half ? ((l - "0.5"_cy) * m).raw() / (2 * Currency::Scale) : (l * m).floor();
    }
    return total;
}

// A line at v has cost 2 + 3 + ... + v.
inline std::int64_t spentOn(int v) {
    return std::int64_t{v} * (v + 1) / 2 - 1;
}

} // namespace ledger
