#include "desktop/log_file.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "desktop/utf8_system.hpp"

namespace torvo {
namespace {

#ifdef _WIN32

// Windows has no advisory lock that dies with the process as simply as
// flock, but its share modes do the same: a log in play denies every other
// writer, and a second --record or --continue of it fails to open with a
// sharing violation, while --replay, which only reads, may still open it.
int openDescriptor(const std::string& path, LogFile::Use use, LogFileProblem& problem) {
    int flags = _O_BINARY | _O_NOINHERIT;
    int share = _SH_DENYWR;
    switch (use) {
    case LogFile::Use::Create: flags |= _O_WRONLY | _O_CREAT | _O_EXCL | _O_APPEND; break;
    case LogFile::Use::Continue: flags |= _O_RDWR | _O_APPEND; break;
    case LogFile::Use::Read:
        flags |= _O_RDONLY;
        share = _SH_DENYNO;
        break;
    }
    const int descriptor = openDescriptorShared(path, flags, share, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        problem.error = errno;
        problem.kind = errno == EEXIST                        ? LogFileProblem::Kind::Exists
                       : _doserrno == ERROR_SHARING_VIOLATION ? LogFileProblem::Kind::InPlay
                                                              : LogFileProblem::Kind::System;
    }
    return descriptor;
}

long writeSome(int descriptor, const char* bytes, std::size_t size) {
    return _write(descriptor, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}
long readSome(int descriptor, char* bytes, std::size_t size) {
    return _read(descriptor, bytes, static_cast<unsigned>(size));
}
int cutTo(int descriptor, std::uint64_t size) { return _chsize_s(descriptor, static_cast<__int64>(size)); }
void closeDescriptor(int descriptor) { _close(descriptor); }

#else

int openDescriptor(const std::string& path, LogFile::Use use, LogFileProblem& problem) {
    int flags = O_CLOEXEC;
    switch (use) {
    case LogFile::Use::Create: flags |= O_WRONLY | O_CREAT | O_EXCL | O_APPEND; break;
    case LogFile::Use::Continue: flags |= O_RDWR | O_APPEND; break;
    case LogFile::Use::Read: flags |= O_RDONLY; break;
    }
    if (use != LogFile::Use::Read) {
        // A file size limit (ulimit -f) is then a write that fails with
        // EFBIG, which stops the game with its log whole, rather than a
        // signal that kills it mid-line.
        signal(SIGXFSZ, SIG_IGN);
    }
    const int descriptor = ::open(path.c_str(), flags, 0644);
    if (descriptor < 0) {
        problem.error = errno;
        problem.kind = errno == EEXIST ? LogFileProblem::Kind::Exists : LogFileProblem::Kind::System;
        return -1;
    }
    if (use != LogFile::Use::Read && flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        problem.error = errno;
        problem.kind = errno == EWOULDBLOCK ? LogFileProblem::Kind::InPlay : LogFileProblem::Kind::System;
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

long writeSome(int descriptor, const char* bytes, std::size_t size) {
    return static_cast<long>(::write(descriptor, bytes, size));
}
long readSome(int descriptor, char* bytes, std::size_t size) {
    return static_cast<long>(::read(descriptor, bytes, size));
}
int cutTo(int descriptor, std::uint64_t size) {
    return ftruncate(descriptor, static_cast<off_t>(size)) == 0 ? 0 : errno;
}
void closeDescriptor(int descriptor) { ::close(descriptor); }

#endif

}  // namespace

bool WholeLineWriter::append(std::string_view line) {
    if (cutPending_) {
        if (const int error = file_.cutBack(wholeBytes_)) throw LogUnwritable {error};
        cutPending_ = false;
    }
    std::string_view rest = line;
    while (!rest.empty()) {
        int error = 0;
        const std::int64_t written = file_.appendBytes(rest, error);
        if (written < 0 && error == EINTR) continue;
        if (written <= 0) {
            // Half a line would make the whole log unreadable: the file goes
            // back to its last whole line. Should even that fail, the line
            // cut short is the last, which the reader forgives.
            if (rest.size() != line.size()) file_.cutBack(wholeBytes_);
            throw LogUnwritable {written < 0 ? error : ENOSPC};
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    wholeBytes_ += line.size();
    return true;
}

std::optional<LogFile> LogFile::open(const std::string& path, Use use, LogFileProblem& problem) {
    const int descriptor = openDescriptor(path, use, problem);
    if (descriptor < 0) return std::nullopt;
    return LogFile(descriptor);
}

LogFile::~LogFile() {
    if (descriptor_ >= 0) closeDescriptor(descriptor_);
}

int LogFile::readInto(LogReader& reader, std::uint64_t& bytesRead) {
    char buffer[65536];
    bytesRead = 0;
    while (!reader.refused()) {
        const long count = readSome(descriptor_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) break;
        bytesRead += static_cast<std::uint64_t>(count);
        reader.read(std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    return 0;
}

std::int64_t LogFile::appendBytes(std::string_view bytes, int& error) {
    const long written = writeSome(descriptor_, bytes.data(), bytes.size());
    if (written < 0) error = errno;
    return written;
}

int LogFile::cutBack(std::uint64_t size) { return cutTo(descriptor_, size); }

// On Windows by the name's UTF-16, as the log is opened, so that a name
// outside the ANSI code page means the same file.
bool somethingIsAt(const std::string& path) {
#ifdef _WIN32
    std::wstring name;
    struct _stat64 status {};
    return toUtf16(path, name) && _wstat64(name.c_str(), &status) == 0;
#else
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
#endif
}

void removeFile(const std::string& path) {
#ifdef _WIN32
    std::wstring name;
    if (toUtf16(path, name)) _wremove(name.c_str());
#else
    std::remove(path.c_str());
#endif
}

}  // namespace torvo
