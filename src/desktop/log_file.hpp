#pragma once

// Logs in files, for the desktop hosts. A log is the player's kept game, so
// it is written the way a database keeps its data: each line goes out whole
// in one appending write, or the file is cut back to its last whole line
// and the game stops there; a file that exists is never written over; and
// a log in play is locked, so that two games never write one file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "replay/key_log.hpp"
#include "replay/log_writer.hpp"

namespace torvo {

// The two calls a log's writer makes on its file, so that a test can put a
// file that fails in place of the system's.
class AppendableFile {
public:
    virtual ~AppendableFile() = default;
    // Writes the bytes at the end of the file in one call: how many went
    // out, or -1 with the system's error number in error.
    virtual std::int64_t appendBytes(std::string_view bytes, int& error) = 0;
    // Cuts the file back to its first size bytes: 0, or the error number.
    virtual int cutBack(std::uint64_t size) = 0;
};

// Thrown at the first line that could not be written whole, with the
// system's error number: the game stops there, its file cut back to the
// line before.
struct LogUnwritable {
    int error = 0;
};

// Appends whole lines to a file whose first wholeBytes are whole lines of
// the log. What follows them (a line cut short, or the keys that ended a
// game played on from before them) is cut off before the first new line
// goes out, and not before: a game that stops again at once leaves its file
// as it found it.
class WholeLineWriter : public LogWriter {
public:
    WholeLineWriter(AppendableFile& file, std::uint64_t wholeBytes, std::uint64_t fileBytes)
        : file_(file), wholeBytes_(wholeBytes), cutPending_(fileBytes > wholeBytes) {}

    // True once the line is in the file; throws LogUnwritable when it
    // cannot be.
    bool append(std::string_view line) override;

private:
    AppendableFile& file_;
    std::uint64_t wholeBytes_ = 0;
    bool cutPending_ = false;
};

// Why a log file could not be opened.
struct LogFileProblem {
    enum class Kind : std::uint8_t { Exists, InPlay, System };
    Kind kind = Kind::System;
    int error = 0;  // the system's error number, for System
};

// A log file, open for one use: a new one made for --record (never one that
// exists), one to play on with --continue, or one only read by --replay.
// The first two are locked for as long as they are open; the lock goes with
// the process, however it ends.
class LogFile : public AppendableFile {
public:
    enum class Use : std::uint8_t { Create, Continue, Read };

    static std::optional<LogFile> open(const std::string& path, Use use, LogFileProblem& problem);

    LogFile(LogFile&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    LogFile& operator=(LogFile&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~LogFile() override;

    // Reads the whole file into the reader, as it comes: 0, or the error
    // number. Stops early once the reader has refused the log.
    int readInto(LogReader& reader, std::uint64_t& bytesRead);

    std::int64_t appendBytes(std::string_view bytes, int& error) override;
    int cutBack(std::uint64_t size) override;

private:
    explicit LogFile(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

// Whether anything is at the path, a file or otherwise.
bool somethingIsAt(const std::string& path);
// Removes the file at the path, if it can.
void removeFile(const std::string& path);

}  // namespace torvo
