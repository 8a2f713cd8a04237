/*
 * Compares the program with a bare window over the same stretch of time, and optionally with a
 * helper process. A sample holds running totals of CPU time and wake-ups plus a steady clock
 * reading; the difference of two samples is a span. Spans can be added up, and report turns one
 * into a table row of rates and ratios. Memory is not part of a span: it is read when the row is
 * printed.
 */
#include "bench/probe/SideBySide.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "bench/probe/ProcessFigures.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::probe {

std::unique_ptr<testing::ChildProcess> startBareWindow(_XDisplay* display, std::vector<std::string> argv,
                                                       const testing::ChildProcess::Environment& environment) {
    // The binary goes last, so whatever the caller passed in argv comes before it on the command
    // line.
    argv.push_back(WHISKORA_BARE_WINDOW);
    auto bare = std::make_unique<testing::ChildProcess>(argv, environment);
    // Returning only once the window is visible keeps callers from measuring a process that has
    // not yet shown it.
    if (!testing::waitUntil([&] { return !testing::visibleWindows(display, {"Bare window", {}, 0}).empty(); }, 60)) {
        throw std::runtime_error("the bare window did not appear");
    }
    return bare;
}

// Time adds up along with the counters, so rates over a sum of parts leave out the gaps between
// them.
Span& Span::operator+=(const Span& other) {
    appCpu += other.appCpu;
    appWakeUps += other.appWakeUps;
    bareCpu += other.bareCpu;
    bareWakeUps += other.bareWakeUps;
    helperCpu += other.helperCpu;
    helperWakeUps += other.helperWakeUps;
    nanoseconds += other.nanoseconds;
    return *this;
}

void SideBySide::printHead() {
    std::printf("%-16s %8s %7s %7s | %8s %7s %7s | %6s %6s %6s | %s\n", "scenario", "CPU %", "wake/s", "RSS MB",
                "bare CPU", "wake/s", "RSS MB", "CPU x", "wake x", "RSS x", "extra wake-ups per event");
}

void SideBySide::report(const std::string& name, long events, const Span& span) const {
    const double s = static_cast<double>(span.nanoseconds) / 1e9;
    // Share of one core: 5 ms of CPU in a 10 s span gives 0.05, and several busy threads can pass
    // 100.
    const auto percent = [&](long long cpu) {
        return static_cast<double>(cpu) / static_cast<double>(span.nanoseconds) * 100;
    };
    const double app = percent(span.appCpu);
    const double bare = percent(span.bareCpu);
    const double appRss = static_cast<double>(memoryKb(app_, "VmRSS"));
    const double bareRss = static_cast<double>(memoryKb(bare_, "VmRSS"));
    char perEvent[32] = "-";
    // The bare window's wake-ups are taken off first: 500 against 300 over 100 events gives 2.00.
    // Without events the column keeps its dash.
    if (events > 0) {
        std::snprintf(perEvent, sizeof perEvent, "%.2f",
                      static_cast<double>(span.appWakeUps - span.bareWakeUps) / static_cast<double>(events));
    }
    std::printf("%-16s %8.3f %7.1f %7.1f | %8.3f %7.1f %7.1f | %6.2f %6.2f %6.2f | %s\n", (name + suffix_).c_str(), app,
                static_cast<double>(span.appWakeUps) / s, appRss / 1024, bare, static_cast<double>(span.bareWakeUps) / s,
                bareRss / 1024, app / bare, static_cast<double>(span.appWakeUps) / static_cast<double>(span.bareWakeUps),
                appRss / bareRss, perEvent);
    // The helper has its own row only when a process id was given; its counters otherwise stay 0
    // in each sample.
    if (helper_ > 0) {
        std::printf("%-16s %8.3f %7.1f %7.1f   (the input service, over the same span)\n", "  service", percent(span.helperCpu),
                    static_cast<double>(span.helperWakeUps) / s, static_cast<double>(memoryKb(helper_, "VmRSS")) / 1024);
    }
    // Shows the row at once even when output goes to a pipe or file, where it would be buffered.
    std::fflush(stdout);
}

Span SideBySide::sample() const {
    // Values are matched to Span's fields by position, so this list and the one in difference must
    // follow their declared order.
    Span now{cpuNanoseconds(app_), wakeUps(app_), cpuNanoseconds(bare_), wakeUps(bare_), 0, 0,
             std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count()};
    if (helper_ > 0) {
        now.helperCpu = cpuNanoseconds(helper_);
        now.helperWakeUps = wakeUps(helper_);
    }
    return now;
}

Span SideBySide::difference(const Span& before, const Span& after) {
    return {after.appCpu - before.appCpu,         after.appWakeUps - before.appWakeUps,
            after.bareCpu - before.bareCpu,       after.bareWakeUps - before.bareWakeUps,
            after.helperCpu - before.helperCpu,   after.helperWakeUps - before.helperWakeUps,
            after.nanoseconds - before.nanoseconds};
}

}  // namespace whiskora::probe
