#pragma once

// Where a recorded game's log goes: a file on the desktop, the browser's
// local storage in the page, a string in the tests.

#include <string_view>

namespace torvo {

class LogWriter {
public:
    virtual ~LogWriter() = default;
    // Appends a line and hands it on to where it is kept before it returns,
    // so that a program killed after it keeps the line. False when it could
    // not.
    virtual bool append(std::string_view line) = 0;
};

}  // namespace torvo
