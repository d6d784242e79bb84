/*
 * Supplies a tone output that discards each tone, so start returns at once.
 */
#include "hosts/audio/tone_output.hpp"

namespace torvo {

namespace {

class SilentToneOutput final : public ToneOutput {
public:
    void start(int, Duration) override {}
};

}  // namespace

std::unique_ptr<ToneOutput> silentToneOutput() { return std::make_unique<SilentToneOutput>(); }

}  // namespace torvo
