#include "console/line_conversion.hpp"

namespace torvo {

// FIXME: not built yet.
std::optional<std::string> convertToText(std::string_view line) { return std::string(line); }
NumberConversion convertToNumber(std::string_view) { return {NumberConversion::Outcome::Accepted, 0.0f}; }

}  // namespace torvo
