#pragma once

// A file's bytes whole, as the tests of logs and their files read them back.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace torvo::testing {

inline std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace torvo::testing
