/*
 * Gathers facts about the host and figures about a running process from /proc files and system
 * calls. Most text lookups go through fileField, which returns an empty string for an unreadable
 * file and a missing field alike; its callers turn that into "unknown", -1 or a fact left out. No
 * state is kept between calls, so each call reads the system afresh.
 */
#include "machine.hpp"

#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <fstream>
#include <sstream>

namespace torvo::bench {

namespace {

// The value after "key" and a colon (or an equals sign) on the first line
// of the file that starts with the key.
std::string fileField(const std::string& path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with(key)) continue;
        // The search starts behind the key, and a line without a separator is passed over.
        // "MemTotal:   2048 kB" gives "2048 kB"; quotes around a value are trimmed along with the
        // blanks.
        std::size_t at = line.find_first_of(":=", key.size());
        if (at == std::string::npos) continue;
        std::string value = line.substr(at + 1);
        const std::size_t first = value.find_first_not_of(" \t\"");
        const std::size_t last = value.find_last_not_of(" \t\"");
        return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    }
    return {};
}

// Clang defines __GNUC__ too, so it has to be tested for first.
std::string compiler() {
#if defined(__clang__)
    return std::string("clang ") + __clang_version__;
#elif defined(__GNUC__)
    return std::string("g++ ") + __VERSION__;
#else
    return "unknown";
#endif
}

}  // namespace

std::vector<MachineFact> describeMachine() {
    std::vector<MachineFact> facts;
    std::string processor = fileField("/proc/cpuinfo", "model name");
    // fileField stops at the first match, so this is the clock of the first processor listed.
    const std::string megahertz = fileField("/proc/cpuinfo", "cpu MHz");
    if (!megahertz.empty()) processor += " (" + megahertz + " MHz)";
    facts.push_back({"processor", processor.empty() ? "unknown" : processor});
    facts.push_back({"cores online", std::to_string(sysconf(_SC_NPROCESSORS_ONLN))});
    const std::string memory = fileField("/proc/meminfo", "MemTotal");
    facts.push_back({"memory", memory.empty() ? "unknown" : memory});
    utsname system {};
    if (uname(&system) == 0) {
        facts.push_back({"kernel", std::string(system.sysname) + " " + system.release + " " + system.machine});
    }
    const std::string distribution = fileField("/etc/os-release", "PRETTY_NAME");
    if (!distribution.empty()) facts.push_back({"system", distribution});
    facts.push_back({"compiler", compiler()});
    facts.push_back({"build", TORVO_BUILD_TYPE});
    const std::time_t now = std::time(nullptr);
    char date[64];
    std::tm utc {};
    gmtime_r(&now, &utc);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", &utc);
    facts.push_back({"run at", date});
    return facts;
}

long statusKilobytes(int pid, const std::string& field) {
    const std::string value = fileField("/proc/" + std::to_string(pid) + "/status", field);
    if (value.empty()) return -1;
    // stol stops at the blank before the unit, so "1234 kB" gives 1234. It throws when the value
    // does not start with a number, so the field must be a numeric one.
    return std::stol(value);
}

std::vector<std::pair<std::string, long>> residentByMapping(int pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/smaps");
    // Mappings with the same name share an entry: a library mapped in parts of 100, 40 and 8 kB
    // counts as 148.
    std::map<std::string, long> resident;
    std::string line;
    std::string mapping;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        // A mapping's header precedes its Rss line, so mapping already names the owner here.
        // Headers are told from field lines by a dash in a first word that has no colon at its
        // end.
        if (first == "Rss:") {
            long kilobytes = 0;
            fields >> kilobytes;
            resident[mapping] += kilobytes;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's header: range, permissions, offset, device, inode, path.
            std::string permissions, offset, device, inode;
            fields >> permissions >> offset >> device >> inode;
            // With no path left on the line, getline fails without touching the string, so the
            // previous name would remain if it were not cleared. Reading to the end of the line
            // keeps paths with spaces whole.
            mapping.clear();
            std::getline(fields >> std::ws, mapping);
            if (mapping.empty()) mapping = "[anonymous]";
        }
    }
    std::vector<std::pair<std::string, long>> sorted(resident.begin(), resident.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

long long cpuNanoseconds(int pid) {
    clockid_t clock {};
    if (clock_getcpuclockid(pid, &clock) != 0) return -1;
    timespec time {};
    // The process can end between the two calls, so the clock's id alone does not promise a
    // reading.
    if (clock_gettime(clock, &time) != 0) return -1;
    // Widening before the multiplication keeps the product in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

}  // namespace torvo::bench
