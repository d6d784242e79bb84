// The key decoder on arbitrary bytes: never crashes, and gives the same keys
// whether the bytes come at once or split where the input says.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "hosts/terminal/key_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses how the rest is split into reads, and the
    // terminal's character set.
    const std::size_t chunk = data[0] % 7 + 1;
    const auto charset = static_cast<torvo::Charset>(data[0] / 7 % torvo::kCharsetCount);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    torvo::KeyDecoder whole(charset);
    std::vector<torvo::Key> wholeKeys;
    whole.feed(bytes, wholeKeys);
    whole.timeout(wholeKeys);

    torvo::KeyDecoder split(charset);
    std::vector<torvo::Key> splitKeys;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) split.feed(bytes.substr(at, chunk), splitKeys);
    split.timeout(splitKeys);

    if (wholeKeys != splitKeys) std::abort();
    if (whole.waiting() || split.waiting()) std::abort();
    return 0;
}
