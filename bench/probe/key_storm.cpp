// Presses and releases one key COUNT times, spread evenly over SECONDS, on the X display in
// $DISPLAY through XTest, as a storm of typing anywhere on the desktop would.
// Usage: key_storm COUNT SECONDS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "backends/x11/DisplayConnection.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: key_storm COUNT SECONDS\n");
        return 2;
    }
    const long count = std::atol(argv[1]);
    const double seconds = std::atof(argv[2]);
    const whiskora::DisplayConnection connection = whiskora::DisplayConnection::open();
    Display* display = connection.get();
    if (!display || count <= 0 || seconds <= 0) return 1;
    const KeyCode key = XKeysymToKeycode(display, XK_a);

    // Batches every 10 ms, each sent once its moment has come.
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const long batches = std::max(1L, static_cast<long>(seconds * 100));
    long sent = 0;
    for (long batch = 1; batch <= batches; ++batch) {
        std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds * batch / batches));
        for (const long due = count * batch / batches; sent < due; ++sent) {
            XTestFakeKeyEvent(display, key, True, CurrentTime);
            XTestFakeKeyEvent(display, key, False, CurrentTime);
        }
        XFlush(display);
    }
    XSync(display, False);
    std::printf("%ld keys in %.2f s\n", sent, std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}
