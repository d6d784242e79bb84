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
NumberConversion convertToNumber(std::string_view line);

}  // namespace torvo
