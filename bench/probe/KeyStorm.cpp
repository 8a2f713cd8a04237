/*
 * Sends fake key presses to an X server at an even pace and reports the number sent and the time
 * taken. It blocks the calling thread for the whole span, so a caller that measures meanwhile runs
 * it on another thread.
 */
#include "bench/probe/KeyStorm.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "backends/x11/DisplayConnection.h"

namespace whiskora::probe {

std::string keyStorm(const std::string& displayName, long count, double seconds) {
    const DisplayConnection connection = DisplayConnection::open(displayName.c_str());
    Display* display = connection.get();
    if (!display || count <= 0 || seconds <= 0) return "no storm: cannot connect to " + displayName;
    const KeyCode key = XKeysymToKeycode(display, XK_a);

    // Batches every 10 ms, each sent once its moment has come.
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const long batches = std::max(1L, static_cast<long>(seconds * 100));
    long sent = 0;
    for (long batch = 1; batch <= batches; ++batch) {
        // Moments are counted from the start, so one late batch does not push back the rest.
        std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds * batch / batches));
        // The running total spreads the remainder: 7 keys over 5 batches reach 1, 2, 4, 5 and 7.
        for (const long due = count * batch / batches; sent < due; ++sent) {
            XTestFakeKeyEvent(display, key, True, CurrentTime);
            XTestFakeKeyEvent(display, key, False, CurrentTime);
        }
        XFlush(display);
    }
    // Waits until the server has handled every request, so the time covers that too.
    XSync(display, False);
    char line[64];
    std::snprintf(line, sizeof line, "%ld keys in %.2f s", sent,
                  std::chrono::duration<double>(Clock::now() - start).count());
    return line;
}

}  // namespace whiskora::probe
