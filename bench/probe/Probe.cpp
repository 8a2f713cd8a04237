// The process probe: the real program on a virtual desktop of its own, measured beside the bare
// window (bare_window: the same translucent panel with the program's three timers, painting
// nothing). Prints figures; asserts nothing.
//   whiskora_probe launch-idle SECONDS   launch time to the first drawn cat, then idle CPU and
//                                        memory over SECONDS, seated cat and no input
//   whiskora_probe scenarios SECONDS RUNS
//                                        idle seated, idle hidden, pointer moving, typing, each over
//                                        SECONDS, without and with a compositor, RUNS times
//   whiskora_probe wayland SECONDS RUNS [--desktop sway|kde|gnome]
//                                        on a Wayland desktop (sway unless told) fed by fake input
//                                        devices: idle, typing and pointer moving with the program
//                                        reading the devices itself, idle, typing and pointer moving
//                                        through the input service, each over SECONDS, RUNS times
//   whiskora_probe key-storm KEYS SECONDS
//                                        resident memory at rest, at the peak of a storm of KEYS key
//                                        presses over SECONDS, and once the cat has cooled down
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/probe/KeyStorm.h"
#include "bench/probe/ProcessFigures.h"
#include "bench/probe/SideBySide.h"
#include "bench/probe/WaylandProbe.h"
#include "harness/BackgroundInput.h"
#include "harness/ClientWindow.h"
#include "harness/CompositingManager.h"
#include "harness/DesktopBackground.h"
#include "harness/PanelLayout.h"
#include "harness/Program.h"
#include "harness/ProgramDriver.h"
#include "harness/VirtualDesktop.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace {

using namespace whiskora::testing;
using namespace whiskora::probe;
namespace layout = panel_layout;
using Clock = std::chrono::steady_clock;

constexpr Rgb desktopColour{58, 110, 165};

void check(bool ok, const std::string& failure) {
    if (!ok) throw std::runtime_error(failure);
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The bare window on the desktop; its environment is the program's, runtime folder and all.
std::unique_ptr<ChildProcess> startBareWindow(const VirtualDesktop& desktop, const ProgramHome& home) {
    return whiskora::probe::startBareWindow(desktop.connection(), {}, home.environment(desktop));
}

int launchIdle(double seconds) {
    const VirtualDesktop desktop;
    check(desktop.failure().empty(), desktop.failure());
    paintDesktop(desktop.connection(), desktopColour);
    const ProgramHome home;

    // Launch: from exec to the first cat pixel on screen (the middle of the cat). The panel opens
    // with its bottom-left corner 500 points right of and above the screen's bottom-left corner.
    const Area catPixel{500 + layout::catCentreX, desktop.height() - 500 - layout::height + layout::catCentreY, 1, 1};
    const auto start = Clock::now();
    ChildProcess app({programBinary()}, home.environment(desktop), home.folder() + "/app.log");
    for (;;) {
        const auto shot = grabScreen(desktop.connection(), catPixel);
        if (shot && !(shot->at(0, 0) == desktopColour) && !(shot->at(0, 0) == Rgb{0, 0, 0})) break;
        check(!app.hasEnded(), "the program ended");
        check(Clock::now() - start < std::chrono::seconds(20), "no cat on screen after 20 s");
    }
    const auto launch = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    check(waitUntil([&] { return launchedPanel(desktop.connection(), app.pid()).has_value(); }, 60),
          "the program did not finish launching");

    const auto bare = startBareWindow(desktop, home);
    // Both are measured once they have settled after their start.
    waitQuiet(app.pid());
    waitQuiet(bare->pid());
    const long long app0 = cpuNanoseconds(app.pid());
    const long long bare0 = cpuNanoseconds(bare->pid());
    sleepFor(seconds);
    const double appCpu = static_cast<double>(cpuNanoseconds(app.pid()) - app0) / (seconds * 1e9) * 100;
    const double bareCpu = static_cast<double>(cpuNanoseconds(bare->pid()) - bare0) / (seconds * 1e9) * 100;
    const long appRss = memoryKb(app.pid(), "VmRSS");
    const long bareRss = memoryKb(bare->pid(), "VmRSS");

    std::printf("launch to first cat pixel: %lld ms\n", static_cast<long long>(launch));
    std::printf("idle CPU over %g s (%% of one core): whiskora %.3f, bare window %.3f, difference %.3f (target <= 0.05)\n",
                seconds, appCpu, bareCpu, appCpu - bareCpu);
    std::printf("RSS: whiskora %ld kB, bare window %ld kB, ratio %.3f (target <= 1.05)\n", appRss, bareRss,
                static_cast<double>(appRss) / static_cast<double>(bareRss));
    std::printf("anonymous RSS: whiskora %ld kB, bare window %ld kB\n", memoryKb(app.pid(), "RssAnon"),
                memoryKb(bare->pid(), "RssAnon"));
    return 0;
}

// One run on a desktop of its own: the program and the bare window started together, then each
// scenario measured over the same span for both.
void scenarioRun(double seconds, bool compositing) {
    const VirtualDesktop desktop;
    check(desktop.failure().empty(), desktop.failure());
    std::unique_ptr<CompositingManager> compositor;
    if (compositing) {
        compositor = std::make_unique<CompositingManager>(desktop.displayName(), std::vector<std::string>{});
        check(compositor->failure().empty(), compositor->failure());
    }
    const ProgramHome home;
    const auto bare = startBareWindow(desktop, home);
    Program program(desktop, home);
    check(program.failure().empty(), program.failure());
    const ClientWindow other(desktop.displayName(), {"other-client"});
    check(other.failure().empty(), other.failure());
    check(activate(desktop.connection(), other.id()), "the other window did not take the focus");
    waitQuiet(program.pid());
    waitQuiet(bare->pid());
    const ProgramDriver driver(desktop, program);
    const SideBySide scenarios(program.pid(), bare->pid(), compositing ? "+picom" : "");

    // Far from the cat (its panel opens 500 points right of and above the bottom-left corner) and
    // from the bare window.
    driver.input().jumpTo(200, 300);
    // The seated cat: it hides after 15 s without interaction, so the span comes in parts of at
    // most 9 s, each once the program is quiet after a small relative move that restarts that
    // clock; the moves and the waits are left out.
    const int parts = static_cast<int>((seconds + 8) / 9);
    Span seated;
    for (int part = 0; part < parts; ++part) {
        driver.input().moveBy(part % 2 ? -1 : 1, 0);
        waitQuiet(program.pid());
        seated += scenarios.spanOf([&] { sleepFor(seconds / parts); });
    }
    scenarios.report("idle", 0, seated);

    // Hidden at the screen's edge (its panel sticks out past the right edge), once the hiding has played.
    check(waitUntil([&] { return driver.panel().x + driver.panel().width > desktop.width(); }, 60),
          "the cat did not hide");
    waitQuiet(program.pid());
    scenarios.report("hidden", 0, scenarios.spanOf([&] { sleepFor(seconds); }));

    // A key press wakes the cat, where it is, before the pointer's own span.
    activate(desktop.connection(), other.id());
    driver.input().key("a");
    waitQuiet(program.pid());

    // About 50 small relative moves a second.
    const int moves = static_cast<int>(seconds * 25);
    scenarios.report("pointer", 2L * moves, scenarios.spanOf([&] {
        BackgroundInput(desktop.displayName(), strokes(moves, 3, 1, 0.02)).finish();
    }));

    // About 9 keys a second into another program's window.
    const int keys = static_cast<int>(seconds * 9);
    scenarios.report("typing", keys, scenarios.spanOf([&] {
        BackgroundInput(desktop.displayName(), typing(std::string(static_cast<std::size_t>(keys), 'a'), 0.111)).finish();
    }));
}

int scenarios(double seconds, int runs) {
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d of %d (%g s per scenario)\n", run, runs, seconds);
        SideBySide::printHead();
        scenarioRun(seconds, false);
        scenarioRun(seconds, true);
    }
    return 0;
}

int keyStormProbe(long keys, double seconds) {
    const VirtualDesktop desktop;
    check(desktop.failure().empty(), desktop.failure());
    paintDesktop(desktop.connection(), desktopColour);
    const ProgramHome home;
    Program program(desktop, home);
    check(program.failure().empty(), program.failure());
    const ProgramDriver driver(desktop, program);
    const auto fur = [&] {
        const auto [x, y] = driver.catCentre();
        return driver.pixel(x, y);
    };
    check(waitUntil([&] { return !(fur() == desktopColour); }, 20), "no cat drawn");
    waitQuiet(program.pid());
    const Rgb restingFur = fur();
    const long rest = memoryKb(program.pid(), "VmRSS");

    long peak = rest;
    const auto notePeak = [&] { peak = std::max(peak, memoryKb(program.pid(), "VmRSS")); };
    auto storm = std::async(std::launch::async, [&] { return keyStorm(desktop.displayName(), keys, seconds); });
    while (storm.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) notePeak();
    const std::string stormed = storm.get();

    waitQuiet(program.pid(), notePeak);
    // The typing is over and the heat has fallen once the fur has its resting colour again.
    check(waitUntil([&] { return fur() == restingFur; }, 60), "the cat did not cool down");
    waitQuiet(program.pid(), notePeak);
    const long after = memoryKb(program.pid(), "VmRSS");

    std::printf("storm: %s\n", stormed.c_str());
    std::printf("RSS: at rest %ld kB, peak %ld kB, after the storm %ld kB, after / rest %.3f\n", rest, peak, after,
                static_cast<double>(after) / static_cast<double>(rest));
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: whiskora_probe launch-idle SECONDS | scenarios SECONDS RUNS | wayland SECONDS RUNS [--desktop "
                 "sway|kde|gnome] | key-storm KEYS SECONDS\n");
    return 2;
}

std::optional<WaylandDesktopKind> desktopNamed(const std::string& name) {
    if (name == "sway") return WaylandDesktopKind::wlroots;
    if (name == "kde") return WaylandDesktopKind::kde;
    if (name == "gnome") return WaylandDesktopKind::gnome;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        if (arguments.size() == 2 && arguments[0] == "launch-idle") return launchIdle(std::stod(arguments[1]));
        if (arguments.size() == 3 && arguments[0] == "scenarios") {
            return scenarios(std::stod(arguments[1]), std::stoi(arguments[2]));
        }
        if ((arguments.size() == 3 || (arguments.size() == 5 && arguments[3] == "--desktop")) &&
            arguments[0] == "wayland") {
            const auto kind = desktopNamed(arguments.size() == 5 ? arguments[4] : "sway");
            if (!kind) return usage();
            return waylandProbe(std::stod(arguments[1]), std::stoi(arguments[2]), *kind);
        }
        if (arguments.size() == 3 && arguments[0] == "key-storm") {
            return keyStormProbe(std::stol(arguments[1]), std::stod(arguments[2]));
        }
    } catch (const std::invalid_argument&) {
        return usage();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "FAIL: %s\n", failure.what());
        return 1;
    }
    return usage();
}
