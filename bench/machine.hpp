#pragma once

// What the figures ran on, for the report: processor, cores, memory,
// kernel, system, compiler and build, and when.

#include <string>
#include <utility>
#include <vector>

namespace torvo::bench {

struct MachineFact {
    std::string name;
    std::string value;
};

std::vector<MachineFact> describeMachine();

// The fields of /proc/PID/status in kB (VmHWM, VmRSS, ...); -1 when the
// process or the field is gone.
long statusKilobytes(int pid, const std::string& field);
// The resident kilobytes of a process by what is mapped (a file's path,
// [heap], [stack], or [anonymous]), largest first, from /proc/PID/smaps.
std::vector<std::pair<std::string, long>> residentByMapping(int pid);
// User plus system CPU time of the whole process, from its CPU clock, in
// nanoseconds; -1 when it is gone.
long long cpuNanoseconds(int pid);

}  // namespace torvo::bench
