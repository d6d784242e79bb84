#pragma once

// The text that printNumber writes for a single-precision value: the sign
// position ("-" or a blank), seven significant digits rounded half up on the
// exact value, the plain or the exponent form, and one blank at the end.
// Minus zero prints as " 0 ". The game never makes an infinity or a NaN;
// they print as " Inf ", "-Inf " and " NaN ".

#include <string>

namespace torvo {

std::string formatNumber(float value);

}  // namespace torvo
