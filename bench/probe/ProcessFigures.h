#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

namespace whiskora::probe {

// CPU time the process has used, in clock ticks (/proc/PID/stat).
long cpuTicks(pid_t pid);
// CPU nanoseconds of every thread of the process (schedstat: time on a CPU).
long long cpuNanoseconds(pid_t pid);
// Voluntary context switches of every thread of the process, each one a sleep it woke from.
long long wakeUps(pid_t pid);
// A figure of /proc/PID/status in kB (VmRSS, RssAnon).
long memoryKb(pid_t pid, const std::string& key);
// Returns after a whole second in which the process used less than a tenth of a core (done
// starting, or caught up); calls `meanwhile` every tenth of a second.
void waitQuiet(pid_t pid, const std::function<void()>& meanwhile = {});

}  // namespace whiskora::probe
