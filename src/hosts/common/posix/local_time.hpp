#pragma once

// The local time of day as every POSIX host tells it (the terminal, the
// window, the browser): the wall clock in the zone the C library was given.

#include "console/host.hpp"

namespace torvo {

TimeOfDay localTimeOfDay();

}  // namespace torvo
