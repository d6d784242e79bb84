#include "pty_timing.hpp"

#include <dirent.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "pty_program.hpp"

namespace torvo::bench {

namespace {

constexpr int kStampedDescriptors = 4096;

std::array<Clock::rep, kStampedDescriptors>& stamps() {
    static std::array<Clock::rep, kStampedDescriptors> table {};
    return table;
}

std::string& program() {
    static std::string path;
    return path;
}

void noteRead(int descriptor) {
    if (descriptor < 0 || descriptor >= kStampedDescriptors) return;
    stamps()[static_cast<std::size_t>(descriptor)] = Clock::now().time_since_epoch().count();
}

}  // namespace

std::string ptyProgram() { return program(); }
void setPtyProgram(std::string path) { program() = std::move(path); }

Clock::time_point lastReadAt(int descriptor) {
    if (descriptor < 0 || descriptor >= kStampedDescriptors) return {};
    return Clock::time_point(Clock::duration(stamps()[static_cast<std::size_t>(descriptor)]));
}

std::set<int> openPtyMasters() {
    std::set<int> masters;
    DIR* directory = opendir("/proc/self/fd");
    if (directory == nullptr) return masters;
    while (const dirent* entry = readdir(directory)) {
        const int descriptor = std::atoi(entry->d_name);
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        char target[256];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        if (length <= 0) continue;
        const std::string_view name(target, static_cast<std::size_t>(length));
        if (name == "/dev/ptmx" || name == "/dev/pts/ptmx") masters.insert(descriptor);
    }
    closedir(directory);
    return masters;
}

TimedPty::TimedPty(const std::string& programPath) {
    const std::set<int> before = openPtyMasters();
    setPtyProgram(programPath);
    startedAt_ = Clock::now();
    game_ = std::make_unique<testing::PtyGame>();
    for (int descriptor : openPtyMasters()) {
        if (!before.contains(descriptor)) master_ = descriptor;
    }
    if (master_ < 0) throw std::runtime_error("cannot find the new pseudo-terminal's master side");
}

Clock::time_point TimedPty::type(std::string_view bytes) {
    const Clock::time_point before = Clock::now();
    game_->type(bytes);
    return before;
}

std::optional<Clock::time_point> TimedPty::waitFor(const std::function<bool(const testing::VtermScreen&)>& holds,
                                                   std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        if (holds(game_->screen())) return lastReadAt(master_);
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return std::nullopt;
        if (!game_->running()) {
            game_->pump();
            if (holds(game_->screen())) return lastReadAt(master_);
            return std::nullopt;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        game_->pump(std::min(left, std::chrono::milliseconds(100)));
    }
}

std::optional<Clock::time_point> TimedPty::waitForExit(std::chrono::milliseconds timeout) {
    if (!game_->waitForExit(timeout)) return std::nullopt;
    return Clock::now();
}

}  // namespace torvo::bench

// The wrapper of every read() in this program (linked with --wrap=read).
extern "C" ssize_t __real_read(int descriptor, void* buffer, std::size_t count);

extern "C" ssize_t __wrap_read(int descriptor, void* buffer, std::size_t count) {
    const ssize_t got = __real_read(descriptor, buffer, count);
    if (got > 0) torvo::bench::noteRead(descriptor);
    return got;
}
