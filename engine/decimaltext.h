#pragma once

#include <optional>
#include <string>
#include <string_view>

// Doubles to and from decimal text, the same to the last bit on every build and in every process
// locale: a decimal comma set by the user's environment never changes a number the engine reads
// or writes.
//
// Where the standard library has the floating-point std::from_chars and std::to_chars they do
// the work; elsewhere (the web build's library lacks them) the C library's strtod and snprintf
// do it, used only in ways that never meet the locale's decimal point. Both forms are always
// compiled, so that the desktop's tests can hold the second to the first.
namespace decimaltext {

// The value of unsigned fixed-point digits, "40.5", "5.", ".5", "0045": correctly rounded,
// infinity past the largest double, zero below the smallest. Nothing when the text has any other
// form (a sign, a blank, an exponent, no digit).
std::optional<double> read(std::string_view digits);

// The shortest text that reads back as the same double, in the "C" locale's printf style: fixed
// or scientific, whichever is shorter, fixed on a tie ("4", "-0.7", "1e+20", "1e-05", "inf").
std::string write(double value);

// The forms built on strtod and snprintf alone, whatever the library has.
std::optional<double> readPortable(std::string_view digits);
std::string writePortable(double value);

} // namespace decimaltext
