#include "console/terminal/tone_output.hpp"

namespace torvo {

namespace {

class SilentToneOutput final : public ToneOutput {
public:
    void start(int, Duration) override {}
};

}  // namespace

// FIXME: no audio device yet; every tone is silent.
std::unique_ptr<ToneOutput> ToneOutput::open() { return std::make_unique<SilentToneOutput>(); }

}  // namespace torvo
