#include "bench/probe/WaylandProbe.h"

#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/probe/ProcessFigures.h"
#include "bench/probe/SideBySide.h"
#include "harness/CatLooks.h"
#include "harness/UserInput.h"
#include "harness/Waiting.h"
#include "harness/WaylandGaze.h"
#include "harness/WaylandProgram.h"
#include "harness/WindowLookup.h"
#include "tests/backends/libinput/testing/FakeInputDevices.h"
#include "tests/service/FileSeatUser.h"
#include "tests/service/ServiceForTests.h"
#include "tests/service/TemporaryFolder.h"

namespace whiskora::probe {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;

constexpr double keysPerSecond = 9;
constexpr double movesPerSecond = 50;

void check(bool ok, const std::string& failure) {
    if (!ok) throw std::runtime_error(failure);
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Calls `step(i)` for each i below `count`, at i / `perSecond` seconds from now.
void paced(long count, double perSecond, const std::function<void(long)>& step) {
    const auto start = Clock::now();
    for (long i = 0; i < count; ++i) {
        std::this_thread::sleep_until(start + std::chrono::duration<double>(static_cast<double>(i) / perSecond));
        step(i);
    }
}

struct Devices {
    FakeInputDevices fakes;
    FakeInputDevices::Device keyboard = fakes.add(FakeInputDevices::Kind::keyboard);
    FakeInputDevices::Device mouse = fakes.add(FakeInputDevices::Kind::mouse);

    void key() { fakes.send(keyboard, keyDown(KEY_A) + keyUp(KEY_A)); }
    void move(int dx, int dy) { fakes.send(mouse, motion(dx, dy)); }
};

// The program and the bare window, started together on the desktop; the program reads the fake
// devices itself, or through the input service.
class Pair {
public:
    Pair(const WaylandDesktop& desktop, const ChildProcess::Environment& inputDevices,
         const ChildProcess::Environment& extraEnvironment)
        : desktop_(desktop), program_(desktop, inputDevices, extraEnvironment) {
        check(program_.failure().empty(), program_.failure());
        // Both are X11 clients of XWayland: the program chooses so itself, the bare window is told.
        // The bare window runs under the program's environment, umockdev's preload included where
        // the program has it: the preload wraps the C library's file, ioctl and socket calls for
        // every process it is in, and brings its libraries, a toll on each Qt and X11 call and on
        // memory that a real session does not pay; with the same toll on both, the ratios keep
        // what reading the devices costs the program.
        ChildProcess::Environment bareEnvironment = program_.environment();
        bareEnvironment["QT_QPA_PLATFORM"] = "xcb";
        bare_ = startBareWindow(desktop.connection(), desktop.asDesktopUser({}), bareEnvironment);
        check(waitUntil([&] { return program_.output().find("Accessibility access checked: Granted.") != std::string::npos; }),
              "the program does not see the fake devices; it printed:\n" + program_.output());
        waitQuiet(program_.pid());
        waitQuiet(bare_->pid());
    }

    const WaylandProgram& program() const { return program_; }
    pid_t barePid() const { return bare_->pid(); }

    std::optional<Area> panel() const {
        const auto window = launchedPanel(desktop_.connection(), program_.pid());
        return window ? windowArea(desktop_.connection(), *window) : std::nullopt;
    }

    // Idle with the cat seated: it hides after 15 s without interaction, so the span comes in parts
    // of at most 9 s, each once the program is quiet after a small move of the mouse that restarts
    // that clock; the moves and the waits are left out.
    Span idle(const SideBySide& measured, double seconds, Devices& devices) const {
        const int parts = static_cast<int>((seconds + 8) / 9);
        Span seated;
        for (int part = 0; part < parts; ++part) {
            devices.move(part % 2 ? -1 : 1, 0);
            waitQuiet(program_.pid());
            seated += measured.spanOf([&] { sleepFor(seconds / parts); });
        }
        return seated;
    }

    // Typing on the fake keyboard; meanwhile, from the third second on, the panel is looked at
    // (the compositor's screenshot, once a second) until the cat shows that it types hot, which it
    // must before the typing ends.
    Span typing(const SideBySide& measured, long keys, Devices& devices) const {
        bool hot = false;
        const Span span = measured.spanOf([&] {
            auto typist = std::async(std::launch::async, [&] { paced(keys, keysPerSecond, [&](long) { devices.key(); }); });
            const auto firstLook = Clock::now() + std::chrono::seconds(3);
            while (typist.wait_until(firstLook) != std::future_status::ready && !hot) {
                const auto panel = this->panel();
                hot = panel && showsTypingHot(desktop_.grab(*panel).value_or(Screenshot(*panel)));
                if (!hot) typist.wait_for(std::chrono::seconds(1));
            }
            typist.get();
        });
        check(hot, "the cat never typed hot: the program did not count the fake keyboard's keys; it printed:\n" +
                       program_.output());
        return span;
    }

    // About 50 small moves a second on the fake mouse, to and fro, with XWayland's pointer left in
    // a corner, over no X11 window; then the eyes must follow the mouse.
    Span pointer(const SideBySide& measured, long moves, Devices& devices) const {
        UserInput(desktop_.connection()).moveTo(20, desktop_.height() - 20);
        waitQuiet(program_.pid());
        const Span span = measured.spanOf([&] {
            paced(moves, movesPerSecond, [&](long move) { devices.move(move % 2 ? -3 : 3, move % 2 ? -1 : 1); });
        });
        const std::string seen = eyesFollowTheProgramsMouse(
            desktop_, program_.pid(), [&] { devices.key(); }, [&](int dx) { devices.move(dx, 0); });
        check(seen.empty(), seen + ": the program did not follow the fake mouse; it printed:\n" + program_.output());
        return span;
    }

private:
    const WaylandDesktop& desktop_;
    WaylandProgram program_;
    std::unique_ptr<ChildProcess> bare_;
};

void run(const WaylandDesktop& desktop, double seconds, Devices& devices, const std::string& logs) {
    const long keys = static_cast<long>(seconds * keysPerSecond);
    const long moves = static_cast<long>(seconds * movesPerSecond);
    {
        // Reading the devices itself: an input service socket that nothing serves.
        const Pair pair(desktop, devices.fakes.childEnvironment(), {{"WHISKORA_INPUT_SERVICE", logs + "/unserved.socket"}});
        const SideBySide measured(pair.program().pid(), pair.barePid(), "");
        measured.report("idle", 0, pair.idle(measured, seconds, devices));
        measured.report("typing", keys, pair.typing(measured, keys, devices));
        measured.report("pointer", moves, pair.pointer(measured, moves, devices));
    }
    {
        // Through the input service, which serves the desktop's user; the program and the bare
        // window run without the preload, as the service alone reads the devices.
        ServiceForTests service(devices.fakes.childEnvironment());
        check(service.failure().empty(), service.failure());
        FileSeatUser::write(service.seatFile(), desktop.userId());
        const Pair pair(desktop, {}, {{"WHISKORA_INPUT_SERVICE", service.socketPath()}});
        const SideBySide measured(pair.program().pid(), pair.barePid(), "/service", service.pid());
        measured.report("idle", 0, pair.idle(measured, seconds, devices));
        measured.report("typing", keys, pair.typing(measured, keys, devices));
        measured.report("pointer", moves, pair.pointer(measured, moves, devices));
    }
}

}  // namespace

int waylandProbe(double seconds, int runs, WaylandDesktopKind kind) {
    Devices devices;
    const TemporaryFolder logs;
    check(!logs.path().empty(), "no folder for the desktop's log");
    const WaylandDesktop desktop(kind, logs.path());
    check(desktop.failure().empty(), std::string(nameOf(kind)) + ": " + desktop.failure());
    std::printf("%s, XWayland %s; the load before: %s", nameOf(kind), desktop.displayName().c_str(),
                fileText("/proc/loadavg").c_str());
    std::printf("umockdev's preload (its wrappers and libraries; the fake devices' reads go straight to the kernel) is\n"
                "in the program's and the bare window's figures in the rows without /service, and in the service's\n"
                "alone in the /service rows.\n");
    for (int number = 1; number <= runs; ++number) {
        std::printf("run %d of %d (%g s per scenario)\n", number, runs, seconds);
        SideBySide::printHead();
        run(desktop, seconds, devices, logs.path());
    }
    std::printf("the load after: %s", fileText("/proc/loadavg").c_str());
    return 0;
}

}  // namespace whiskora::probe
