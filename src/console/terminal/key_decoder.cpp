#include "console/terminal/key_decoder.hpp"

namespace torvo {

// FIXME: not built yet.
void KeyDecoder::feed(std::string_view, std::vector<Key>&) {}
bool KeyDecoder::waiting() const { return false; }
void KeyDecoder::timeout(std::vector<Key>&) {}

}  // namespace torvo
