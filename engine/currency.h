#pragma once

#include <cstdint>
#include <string>

// A level value: a signed 64-bit count of ten-thousandths. Levels and multipliers are held in
// this form so that sums, differences and the products of a level with a multiplier are exact
// (2.2 is 22000 ten-thousandths, not the nearest double). Every operation saturates at the ends
// of the range instead of overflowing: no reachable plan comes near them, but a number typed
// into the level box can.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;
    static constexpr std::int64_t MaxRaw = INT64_MAX;
    static constexpr std::int64_t MinRaw = -INT64_MAX; // symmetric, so negation never overflows

    constexpr Currency() = default;

    static constexpr Currency fromRaw(std::int64_t raw) { return Currency(clampRaw(raw)); }
    static constexpr Currency fromWhole(std::int64_t whole) {
        if (whole > MaxRaw / Scale)
            return Currency(MaxRaw);
        if (whole < MinRaw / Scale)
            return Currency(MinRaw);
        return Currency(whole * Scale);
    }
    // Rounds to four places, half to even; NaN gives 0, values beyond the range saturate.
    static Currency fromDouble(double value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const;
    // The integer part: rounded down, toward minus infinity.
    std::int64_t floor() const;
    // The level text form: "5", "40.5", "-0.25"; no trailing zeros, no point for whole values.
    std::string toText() const;

    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    // Exact product rounded to four places, half to even, as the fixed-point type defines it.
    friend Currency operator*(Currency a, Currency b);
    friend constexpr bool operator==(Currency a, Currency b) { return a.m_raw == b.m_raw; }
    friend constexpr bool operator!=(Currency a, Currency b) { return a.m_raw != b.m_raw; }
    friend constexpr bool operator<(Currency a, Currency b) { return a.m_raw < b.m_raw; }
    friend constexpr bool operator<=(Currency a, Currency b) { return a.m_raw <= b.m_raw; }
    friend constexpr bool operator>(Currency a, Currency b) { return a.m_raw > b.m_raw; }
    friend constexpr bool operator>=(Currency a, Currency b) { return a.m_raw >= b.m_raw; }

private:
    constexpr explicit Currency(std::int64_t raw)
        : m_raw(raw) {}
    static constexpr std::int64_t clampRaw(std::int64_t raw) { return raw < MinRaw ? MinRaw : raw; }

    std::int64_t m_raw = 0;
};

// Parses a literal such as "2.2" at compile time; only for the program's own constants.
consteval Currency operator""_cy(const char *text, std::size_t length) {
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int fractionDigits = -1;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '.') {
            fractionDigits = 0;
            continue;
        }
        if (fractionDigits < 0) {
            whole = whole * 10 + (c - '0');
        } else {
            fraction = fraction * 10 + (c - '0');
            ++fractionDigits;
        }
    }
    for (int i = fractionDigits < 0 ? 0 : fractionDigits; i < 4; ++i)
        fraction *= 10;
    return Currency::fromRaw(whole * Currency::Scale + fraction);
}
