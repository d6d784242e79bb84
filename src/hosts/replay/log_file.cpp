/*
 * Writes a log line by line through a C stream and reads one back whole. A FileLogWriter owns its
 * stream from open until its destructor closes it, and readLogFile closes its own on each way out.
 * Neither looks at what the lines say.
 */
#include "hosts/replay/log_file.hpp"

#include <cerrno>
#include <cstring>

#include "hosts/replay/utf8_system.hpp"

namespace torvo {
namespace {

// A game of hours is a few hundred kilobytes of keys.
constexpr std::size_t kLongestLogBytes = 16 * 1024 * 1024;

}  // namespace

std::optional<FileLogWriter> FileLogWriter::open(const std::string& path, Mode mode, std::string& error) {
    std::FILE* file = openFile(path, mode == Mode::Append ? "ab" : "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return FileLogWriter(file);
}

FileLogWriter::~FileLogWriter() {
    if (file_ != nullptr) std::fclose(file_);
}

bool FileLogWriter::append(std::string_view line) {
    // A writer that has been moved from has no stream.
    if (file_ == nullptr) return false;
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
    // The flush stands first so that it runs even after a short write.
    return std::fflush(file_) == 0 && written;
}

std::optional<std::string> readLogFile(const std::string& path, std::string& error) {
    std::FILE* file = openFile(path, "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, count);
        if (text.size() > kLongestLogBytes) {
            std::fclose(file);
            error = "far too long for a log";
            return std::nullopt;
        }
        // A short count means the end or an error, and only ferror, asked before fclose, tells
        // which.
        if (count < sizeof buffer) break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace torvo
