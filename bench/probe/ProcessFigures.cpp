/*
 * Reads a process's CPU time, sleeps and memory from Linux's /proc. CPU time comes in two grains:
 * clock ticks for the whole process, which waitQuiet uses to detect rest, and nanoseconds summed
 * over threads for measuring. The totals are cumulative, so a caller takes two readings and
 * subtracts.
 */
#include "bench/probe/ProcessFigures.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace whiskora::probe {
namespace {

std::string proc(pid_t pid) { return "/proc/" + std::to_string(pid); }

// The figure after `key` in a /proc status file.
long long statusFigure(const std::string& path, const std::string& key) {
    std::ifstream file(path);
    for (std::string name; file >> name;) {
        long long value = 0;
        // The number is read only when the name matches; otherwise the rest of the line is
        // skipped. A key that is not found gives 0.
        if (name == key + ":" && file >> value) return value;
        file.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace

long cpuTicks(pid_t pid) {
    std::ifstream file(proc(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    // The command may hold spaces: the fields are counted from its closing parenthesis, the third.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long user = 0;
    long system = 0;
    // Fields 14 and 15 are the ticks spent in user and in kernel mode.
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) user = std::stol(field);
        if (index == 15) {
            system = std::stol(field);
            break;
        }
    }
    return user + system;
}

long long cpuNanoseconds(pid_t pid) {
    long long total = 0;
    std::error_code ignored;
    // Only threads alive now have a folder here. If the process is gone, the error code leaves the
    // loop empty and the total 0.
    for (const auto& task : std::filesystem::directory_iterator(proc(pid) + "/task", ignored)) {
        long long ns = 0;
        if (std::ifstream(task.path() / "schedstat") >> ns) total += ns;
    }
    return total;
}

long long wakeUps(pid_t pid) {
    long long total = 0;
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator(proc(pid) + "/task", ignored)) {
        total += statusFigure((task.path() / "status").string(), "voluntary_ctxt_switches");
    }
    return total;
}

long memoryKb(pid_t pid, const std::string& key) { return static_cast<long>(statusFigure(proc(pid) + "/status", key)); }

void waitQuiet(pid_t pid, const std::function<void()>& meanwhile) {
    const long hz = sysconf(_SC_CLK_TCK);
    for (;;) {
        const long before = cpuTicks(pid);
        for (int i = 0; i < 10; ++i) {
            if (meanwhile) meanwhile();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // With 100 ticks a second, fewer than 10 over the ten sleeps counts as quiet; otherwise
        // another round starts.
        if (cpuTicks(pid) - before < hz / 10) return;
    }
}

}  // namespace whiskora::probe
