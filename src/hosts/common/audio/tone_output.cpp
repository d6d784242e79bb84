/*
 * Decides whether a tone joins the sound still queued, and supplies the silent output.
 */
#include "hosts/common/audio/tone_output.hpp"

namespace torvo {

namespace {

class SilentToneOutput final : public ToneOutput {
public:
    void start(int, Duration) override {}
};

}  // namespace

ToneStart toneStartAfter(Duration queued) {
    // The upper limit is 20 + 60 = 80 ms: 80 still follows on, 81 starts afresh.
    if (queued > Duration::zero() && queued <= kToneLeadIn + kToneLateLimit) return {.followOn = true, .leadIn = {}};
    return {.followOn = false, .leadIn = kToneLeadIn};
}

std::unique_ptr<ToneOutput> silentToneOutput() { return std::make_unique<SilentToneOutput>(); }

}  // namespace torvo
