#pragma once

#include <string>
#include <utility>
#include <vector>

#include "backends/x11/DisplayConnection.h"
#include "harness/Screenshot.h"

namespace whiskora::testing {

struct ClientWindowOptions {
    // Its title and the first part of its class.
    std::string name;
    // Where it asks to be, as a user-given geometry the window manager keeps.
    Area area{100, 100, 300, 100};
    Rgb colour{255, 255, 255};
    // Asks the window manager to make it full-screen and active, as a video player does.
    bool fullScreen = false;
};

// An ordinary window of another client than the program, on a connection of its own, filled with
// one colour by the server; it notes the button presses that reach it. Gone on destruction.
class ClientWindow {
public:
    ClientWindow(const std::string& displayName, const ClientWindowOptions& options);

    const std::string& failure() const { return failure_; }
    unsigned long id() const { return window_; }
    // Where the presses that reached it so far were, in screen coordinates.
    std::vector<std::pair<int, int>> presses();

private:
    DisplayConnection connection_;
    unsigned long window_ = 0;
    std::vector<std::pair<int, int>> presses_;
    std::string failure_;
};

}  // namespace whiskora::testing
