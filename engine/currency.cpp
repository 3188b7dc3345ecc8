/*
 * Does the level arithmetic on scaled integers: sums, differences and products are formed in 128
 * bits, where they cannot overflow, then cut to the 64-bit range by one shared helper. Doubles
 * appear only in the conversions in and out.
 */
#include "currency.h"

#include <cmath>

namespace {

__extension__ typedef __int128 Int128;

std::int64_t saturate(Int128 value) {
    if (value > Currency::MaxRaw)
        return Currency::MaxRaw;
    if (value < Currency::MinRaw)
        return Currency::MinRaw;
    return static_cast<std::int64_t>(value);
}

} // namespace

Currency Currency::fromDouble(double value) {
    // NaN would pass both range tests below, and casting it to an integer is undefined.
    if (std::isnan(value))
        return Currency();
    const double scaled = value * static_cast<double>(Scale);
    // 2^63 is exactly representable; anything at or beyond it saturates.
    if (scaled >= 9223372036854775808.0)
        return Currency(MaxRaw);
    if (scaled <= -9223372036854775808.0)
        return Currency(MinRaw);
    // nearbyint rounds half to even under the default rounding mode.
    return fromRaw(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

double Currency::toDouble() const {
    // One correctly rounded division: 2.2 becomes the double nearest to 2.2.
    return static_cast<double>(m_raw) / static_cast<double>(Scale);
}

std::int64_t Currency::floor() const {
    std::int64_t whole = m_raw / Scale;
    // Division truncates toward zero, so -0.25 (raw -2500) gives 0 with remainder -2500 and steps
    // down to -1.
    if (m_raw % Scale < 0)
        --whole;
    return whole;
}

std::string Currency::toText() const {
    const bool negative = m_raw < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-m_raw) : static_cast<std::uint64_t>(m_raw);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / Scale);
    std::uint64_t fraction = magnitude % Scale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Puts back the leading zeros: for 1.05 the fraction 500 becomes 0500, then 05 once the
        // trailing zeros go.
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += '.';
        text += digits;
    }
    return text;
}

Currency operator+(Currency a, Currency b) {
    return Currency(saturate(static_cast<Int128>(a.m_raw) + b.m_raw));
}

Currency operator-(Currency a, Currency b) {
    return Currency(saturate(static_cast<Int128>(a.m_raw) - b.m_raw));
}

Currency operator*(Currency a, Currency b) {
    const Int128 product = static_cast<Int128>(a.m_raw) * b.m_raw;
    Int128 quotient = product / Currency::Scale;
    const Int128 remainder = product % Currency::Scale;
    const Int128 twice = remainder < 0 ? -2 * remainder : 2 * remainder;
    // An exact half goes to the even neighbour: raw 3 times 5000 is one and a half and gives 2,
    // raw 5 times 5000 is two and a half and stays 2. The sign comes from the product, as a
    // quotient of 0 has none.
    if (twice > Currency::Scale || (twice == Currency::Scale && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return Currency(saturate(quotient));
}
