/*
 * Decides whether a beep sounds; a refused one changes nothing, so it never prolongs the wait.
 */
#include "hosts/common/audio/beep.hpp"

namespace torvo {

bool BeepLimiter::allow(TimePoint now) {
    if (beepedThisFrame_) return false;
    if (last_ && now - *last_ < kInterval) return false;
    last_ = now;
    beepedThisFrame_ = true;
    return true;
}

}  // namespace torvo
