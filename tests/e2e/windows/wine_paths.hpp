#pragma once

// A path of this machine as the game under Wine names it: through Wine's
// Z: drive, with Windows' separators.

#include <algorithm>
#include <filesystem>
#include <string>

namespace torvo::testing {

inline std::string windowsPath(const std::filesystem::path& path) {
    std::string text = "Z:" + path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

}  // namespace torvo::testing
