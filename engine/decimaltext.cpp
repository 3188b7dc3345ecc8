#include "decimaltext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <version>

namespace decimaltext {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isFixedForm(std::string_view text) {
    bool point = false;
    bool digit = false;
    for (const char c : text) {
        if (isDigit(c))
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// Digits d1 d2 ... dn standing for d1.d2...dn times ten to the exponent; no leading zero but in
// zero itself.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The value of the digits, through strtod on a form with no decimal point (the point becomes an
// exponent), so that the locale's own point never takes part.
double valueOf(const Decimal &d) {
    std::string text = d.digits;
    text += 'e';
    text += std::to_string(d.exponent - (static_cast<int>(d.digits.size()) - 1));
    return std::strtod(text.c_str(), nullptr);
}

// printf's "%.*e" of a non-negative finite value, read back digit by digit: whatever the
// locale's decimal point is, it is neither a digit nor an 'e'.
Decimal nearestDecimal(double magnitude, int precision) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, magnitude);
    Decimal d;
    const char *e = std::strrchr(buffer, 'e');
    for (const char *p = buffer; p != e; ++p) {
        if (isDigit(*p))
            d.digits += *p;
    }
    d.exponent = std::atoi(e + 1);
    return d;
}

// The next decimal of as many digits up (+1) or down (-1).
Decimal neighbour(Decimal d, int step) {
    std::size_t i = d.digits.size();
    while (i-- > 0) {
        char &c = d.digits[i];
        if (step > 0 && c == '9') {
            c = '0';
        } else if (step < 0 && c == '0') {
            c = '9';
        } else {
            c = static_cast<char>(c + step);
            break;
        }
    }
    if (step > 0 && d.digits.front() == '0') { // 999 became 000
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
    } else if (d.digits.size() > 1 && d.digits.front() == '0') { // 100 became 099
        d.digits.erase(d.digits.begin());
        --d.exponent;
    }
    return d;
}

Decimal shortest(double magnitude) {
    Decimal found{"0", 0};
    if (magnitude == 0.0)
        return found;
    for (int precision = 1; precision <= std::numeric_limits<double>::max_digits10; ++precision) {
        const Decimal nearest = nearestDecimal(magnitude, precision);
        if (valueOf(nearest) == magnitude) {
            found = nearest;
            break;
        }
        // Just above a power of two the doubles below lie twice as close as those above, so the
        // neighbour on the far side can read back where the nearest does not.
        const Decimal down = neighbour(nearest, -1);
        const Decimal up = neighbour(nearest, +1);
        if (valueOf(down) == magnitude) {
            found = down;
            break;
        }
        if (valueOf(up) == magnitude) {
            found = up;
            break;
        }
    }
    while (found.digits.size() > 1 && found.digits.back() == '0')
        found.digits.pop_back();
    return found;
}

} // namespace

std::optional<double> readPortable(std::string_view digits) {
    if (!isFixedForm(digits))
        return std::nullopt;
    Decimal d;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (const char c : digits) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint)
            ++fractionDigits;
        if (!d.digits.empty() || c != '0')
            d.digits += c;
    }
    if (d.digits.empty())
        return 0.0;
    // Texts of more digits than an int counts are no concern: no level box holds them.
    d.exponent = static_cast<int>(d.digits.size()) - 1 - fractionDigits;
    return valueOf(d);
}

std::string writePortable(double value) {
    std::string out = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (std::isnan(value))
        return out + "nan";
    if (std::isinf(value))
        return out + "inf";

    const Decimal d = shortest(magnitude);
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (std::abs(e) >= 100 ? 3 : 2);
    const int fixedLength = e >= 0 ? (n <= e + 1 ? e + 1 : n + 1) : n + 1 - e;
    if (fixedLength > scientificLength) {
        out += d.digits.front();
        if (n > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += e < 0 ? "e-" : "e+";
        if (std::abs(e) < 10)
            out += '0';
        out += std::to_string(std::abs(e));
    } else if (e >= n - 1) {
        // A whole number in fixed form shows all its digits, as printf does, not the shortest
        // ones padded with zeros (123456789012345683968, not ...680000).
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        out += buffer;
    } else if (e >= 0) {
        out.append(d.digits, 0, static_cast<std::size_t>(e) + 1);
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(e) + 1);
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-e - 1), '0');
        out += d.digits;
    }
    return out;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::optional<double> read(std::string_view digits) {
    if (!isFixedForm(digits))
        return std::nullopt;
    double value = 0.0;
    const char *first = digits.data();
    const char *last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Past the largest double when a digit before the point is not zero, else below the
        // smallest.
        const std::string_view whole = digits.substr(0, digits.find('.'));
        const bool overflow = whole.find_first_not_of('0') != std::string_view::npos;
        return overflow ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::string write(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

#else

std::optional<double> read(std::string_view digits) {
    return readPortable(digits);
}

std::string write(double value) {
    return writePortable(value);
}

#endif

} // namespace decimaltext
