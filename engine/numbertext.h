#pragma once

#include "currency.h"

#include <optional>
#include <string_view>

// The two readers of numbers in texts. Every plan operation goes through them, so the range
// tests and the level adopted from one text always agree.
//
// The written form they accept is deliberately small: an optional sign ("+" or "-"), ASCII
// digits, and at most one "." as the decimal point, with at least one digit in all ("7", "-6",
// "40.5", "0045", "5.", ".5"). No blanks, exponents, digit grouping, hexadecimal or other
// digits: "1e3", " 5", "1,000" and "٣" are not numbers.
//
// The value is kept exactly enough for every use: truncated to four decimal places, plus what
// the dropped digits amounted to. That decides comparisons with any level exactly (5.00001 is
// above 5) and rounds to four places half to even. A number whose magnitude lies beyond the
// fixed-point range saturates at the range's end and compares as beyond it.
class TextNumber {
public:
    enum class Tail { Zero, BelowHalf, Half, AboveHalf };

    TextNumber() = default;
    TextNumber(bool negative, std::int64_t magnitude, Tail tail, double asDouble)
        : m_negative(negative)
        , m_magnitude(magnitude)
        , m_tail(tail)
        , m_double(asDouble) {}

    // The value as a level, rounded to four places, half to even.
    Currency toCurrency() const;
    // The value as a double, read directly from the digits (correctly rounded).
    double toDouble() const { return m_double; }
    // The exact comparison of the value with a level: negative, zero or positive.
    int compare(Currency level) const;

    bool operator==(Currency level) const { return compare(level) == 0; }

private:
    bool m_negative = false;
    std::int64_t m_magnitude = 0; // ten-thousandths, truncated
    Tail m_tail = Tail::Zero;
    double m_double = 0.0;
};

// The number of a text: the text is a number when the whole of it has the form above.
std::optional<TextNumber> numberOfText(std::string_view text);

// The leading number of a text: the longest start of the text that has the form above, or 0
// when the text does not begin with one. For a text that is a number it is that number.
TextNumber leadingNumber(std::string_view text);
