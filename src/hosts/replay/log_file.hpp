#pragma once

// Logs in files, for the desktop hosts: a writer that hands every line to
// the system before it returns, and the whole text of a log to read.

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "hosts/replay/log_writer.hpp"

namespace torvo {

class FileLogWriter : public LogWriter {
public:
    enum class Mode : std::uint8_t { Replace, Append };

    // Opens the file; nothing, with the reason in error, when it cannot.
    static std::optional<FileLogWriter> open(const std::string& path, Mode mode, std::string& error);

    FileLogWriter(FileLogWriter&& other) noexcept : file_(other.file_) { other.file_ = nullptr; }
    FileLogWriter& operator=(FileLogWriter&& other) noexcept {
        std::swap(file_, other.file_);
        return *this;
    }
    ~FileLogWriter() override;

    bool append(std::string_view line) override;

private:
    explicit FileLogWriter(std::FILE* file) : file_(file) {}

    std::FILE* file_ = nullptr;
};

// The whole text of a log file; nothing, with the reason in error, when it
// cannot be read or is far too long for a log.
std::optional<std::string> readLogFile(const std::string& path, std::string& error);

}  // namespace torvo
