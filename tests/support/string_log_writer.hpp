#pragma once

// A recorded game's log kept in a string, for the tests that record games
// and read their logs back.

#include <string>
#include <string_view>

#include "replay/log_writer.hpp"

namespace torvo::testing {

struct StringLogWriter : LogWriter {
    bool append(std::string_view line) override {
        text += line;
        return true;
    }
    std::string text;
};

}  // namespace torvo::testing
