#include "console/number_format.hpp"

namespace torvo {

// FIXME: not built yet.
std::string formatNumber(float) { return " 0 "; }

}  // namespace torvo
