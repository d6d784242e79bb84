#pragma once

// How a finished input line becomes a text or a number. Both conversions
// are pure: the console writes "Redo from start" (and "Overflow") and asks
// again when one of them refuses the line.

#include <optional>
#include <string>
#include <string_view>

namespace torvo {

// The text of a line: leading blanks skipped, a quoted text taken up to the
// closing quote, an unquoted one up to a comma with its trailing blanks cut.
// Anything but blanks after the text refuses the line.
std::optional<std::string> convertToText(std::string_view line);

struct NumberConversion {
    enum class Outcome { Accepted, Refused, Overflow };
    Outcome outcome = Outcome::Refused;
    float value = 0.0f;

    friend bool operator==(const NumberConversion&, const NumberConversion&) = default;
};

// The number of a line: blanks ignored everywhere, an optional sign, digits
// with one point, an E or D exponent, &H hexadecimal, &O or & octal, one
// type suffix (! # % &). An empty line reads as 0.
//
// A number needs at least one digit ("." and "+" alone are refused), and so
// does an exponent ("1e" is refused). The sign may stand before &H and &O
// too. The suffix leaves the value as it is. Decimal and whole numbers alike
// are rounded to the nearest float, ties to even; Overflow is a number that
// rounds beyond the largest float, while one that rounds below the smallest
// subnormal reads as 0. A line that is no number at all is refused, even if
// its number part would overflow.
NumberConversion convertToNumber(std::string_view line);

}  // namespace torvo
