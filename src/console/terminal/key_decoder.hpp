#pragma once

// Turns the bytes a terminal sends into key presses: UTF-8 characters
// mapped to code page 437, control bytes, and the escape sequences of the
// editing and function keys in their several encodings. Bytes may arrive
// split over any number of reads; the keys come out the same.

#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace torvo {

class KeyDecoder {
public:
    // Decodes what it can; keys are appended in the order typed.
    void feed(std::string_view bytes, std::vector<Key>& keys);
    // An Esc or an unfinished sequence waits for more bytes.
    bool waiting() const;
    // No further byte came within the short Esc delay: what waits is taken
    // as typed (a lone Esc is the Esc key).
    void timeout(std::vector<Key>& keys);

private:
    // FIXME: the decoder's state goes here.
};

}  // namespace torvo
