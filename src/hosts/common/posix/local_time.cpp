/*
 * Reads the wall clock once, so that the hundredths belong to the same second as the hours,
 * minutes and seconds.
 */
#include "hosts/common/posix/local_time.hpp"

#include <time.h>

#include <ctime>

namespace torvo {

TimeOfDay localTimeOfDay() {
    timespec wall {};
    clock_gettime(CLOCK_REALTIME, &wall);
    std::tm local {};
    localtime_r(&wall.tv_sec, &local);
    return TimeOfDay {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(wall.tv_nsec / 10'000'000)};
}

}  // namespace torvo
