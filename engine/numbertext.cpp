/*
 * Reads a number in two passes: scan finds how far it reaches, then evaluate turns those
 * characters into a magnitude in ten-thousandths, a tail for the dropped digits and a double.
 * numberOfText insists that the scan covers the whole text, while leadingNumber takes whatever
 * prefix it found. Rounding and comparison use only the integer magnitude, sign and tail, never
 * the double.
 */
#include "numbertext.h"

#include "decimaltext.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Scan {
    std::size_t length = 0; // characters that form the number; 0 when there is none
    bool negative = false;
    std::size_t digitsBegin = 0;
};

// Finds the longest number at the start of the text.
Scan scan(std::string_view text) {
    Scan result;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    result.digitsBegin = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    // The point is tried with a separate index and kept only if a digit stands on either side:
    // "5." has length 2, while "-." leaves the length 0.
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && isDigit(text[j])) {
            ++j;
            ++digits;
        }
        if (digits > 0)
            i = j;
    }
    if (digits > 0)
        result.length = i;
    return result;
}

TextNumber evaluate(std::string_view text, const Scan &s) {
    if (s.length == 0)
        return TextNumber();
    const std::string_view body = text.substr(s.digitsBegin, s.length - s.digitsBegin);
    constexpr std::int64_t maxWhole = Currency::MaxRaw / Currency::Scale;
    constexpr std::int64_t maxFraction = Currency::MaxRaw % Currency::Scale;

    std::int64_t whole = 0;
    bool beyond = false;
    std::size_t i = 0;
    for (; i < body.size() && body[i] != '.'; ++i) {
        // Adding stops once the maximum is passed, so a digit string of any length cannot
        // overflow; the loop still runs on to find the point.
        if (!beyond) {
            whole = whole * 10 + (body[i] - '0');
            if (whole > maxWhole)
                beyond = true;
        }
    }
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    int firstDropped = -1;
    bool restNonZero = false;
    if (i < body.size())
        ++i; // the point
    for (; i < body.size(); ++i) {
        const int d = body[i] - '0';
        if (fractionDigits < 4) {
            fraction = fraction * 10 + d;
            ++fractionDigits;
        } else if (firstDropped < 0) {
            firstDropped = d;
        } else if (d != 0) {
            restNonZero = true;
        }
    }
    // Pads to four places, so "40.5" gives fraction 5000 and magnitude 405000.
    for (; fractionDigits < 4; ++fractionDigits)
        fraction *= 10;

    // 5.00005 is Half, 5.000051 AboveHalf, and 5.000001 BelowHalf although its first dropped digit
    // is 0.
    TextNumber::Tail tail = TextNumber::Tail::Zero;
    if (firstDropped > 5 || (firstDropped == 5 && restNonZero))
        tail = TextNumber::Tail::AboveHalf;
    else if (firstDropped == 5)
        tail = TextNumber::Tail::Half;
    else if (firstDropped > 0 || restNonZero)
        tail = TextNumber::Tail::BelowHalf;

    std::int64_t magnitude = 0;
    // Tested before multiplying, which could overflow; the AboveHalf tail makes compare place the
    // value beyond even the largest level.
    if (beyond || (whole == maxWhole && fraction > maxFraction)) {
        magnitude = Currency::MaxRaw;
        tail = TextNumber::Tail::AboveHalf;
    } else {
        magnitude = whole * Currency::Scale + fraction;
    }

    // The digits read correctly rounded, without locale, exponent or hexadecimal; a magnitude
    // past the double range becomes infinity.
    double asDouble =
        decimaltext::read(body).value_or(static_cast<double>(magnitude) / Currency::Scale);
    if (s.negative)
        asDouble = -asDouble;

    // "-0" loses its sign and equals zero, but "-0.00001" keeps it and compares below zero despite
    // its magnitude of 0.
    const bool negative = s.negative && (magnitude != 0 || tail != TextNumber::Tail::Zero);
    return TextNumber(negative, magnitude, tail, asDouble);
}

} // namespace

Currency TextNumber::toCurrency() const {
    std::int64_t rounded = m_magnitude;
    // On a tie an odd magnitude goes up: 5.00015 becomes 50002 raw, while 5.00005 stays at 50000.
    const bool up = m_tail == Tail::AboveHalf || (m_tail == Tail::Half && m_magnitude % 2 != 0);
    if (up && rounded < Currency::MaxRaw)
        ++rounded;
    return Currency::fromRaw(m_negative ? -rounded : rounded);
}

int TextNumber::compare(Currency level) const {
    const std::int64_t truncated = m_negative ? -m_magnitude : m_magnitude;
    if (truncated != level.raw() || m_tail == Tail::Zero) {
        if (m_tail == Tail::Zero)
            return truncated < level.raw() ? -1 : (truncated > level.raw() ? 1 : 0);
        // The dropped digits put the value strictly between the truncated value and the next
        // step of ten-thousandths away from zero, so no level lies between the two.
        if (m_negative)
            return truncated <= level.raw() ? -1 : 1;
        return truncated >= level.raw() ? 1 : -1;
    }
    // Equal after truncation but with digits dropped: 5.00001 is above 5, and -5.00001 is below
    // -5.
    return m_negative ? -1 : 1;
}

std::optional<TextNumber> numberOfText(std::string_view text) {
    const Scan s = scan(text);
    // The zero test matters for empty text, whose length would otherwise match and pass as a
    // number.
    if (s.length == 0 || s.length != text.size())
        return std::nullopt;
    return evaluate(text, s);
}

TextNumber leadingNumber(std::string_view text) {
    return evaluate(text, scan(text));
}
