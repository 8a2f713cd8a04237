#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "harness/ChildProcess.h"

struct _XDisplay;

namespace whiskora::probe {

// The bare window (bare_window) run by `argv` before its path (a command that runs it as another
// user, or nothing), once it shows on the desktop that `display` connects to.
std::unique_ptr<testing::ChildProcess> startBareWindow(_XDisplay* display, std::vector<std::string> argv,
                                                       const testing::ChildProcess::Environment& environment);

// What grew over a span, for the program, the bare window and a helper of the program's (the
// input service; none on X11).
struct Span {
    long long appCpu = 0;
    long long appWakeUps = 0;
    long long bareCpu = 0;
    long long bareWakeUps = 0;
    long long helperCpu = 0;
    long long helperWakeUps = 0;
    long long nanoseconds = 0;

    Span& operator+=(const Span& other);
};

// The program and the bare window, started together, measured over the same spans; one row of a
// table per scenario.
class SideBySide {
public:
    SideBySide(pid_t app, pid_t bare, std::string suffix, pid_t helper = -1)
        : app_(app), bare_(bare), helper_(helper), suffix_(std::move(suffix)) {}

    // The table's head.
    static void printHead();

    template <class Action>
    Span spanOf(Action action) const {
        const Span before = sample();
        action();
        return difference(before, sample());
    }

    // The scenario's row: CPU, wake-ups and RSS of both, their ratios, and the program's wake-ups
    // beyond the bare window's per pointer move or key; with a helper, a line of its own below.
    void report(const std::string& name, long events, const Span& span) const;

private:
    Span sample() const;
    static Span difference(const Span& before, const Span& after);

    pid_t app_;
    pid_t bare_;
    pid_t helper_;
    std::string suffix_;
};

}  // namespace whiskora::probe
