#pragma once

#include <functional>

namespace whiskora {

// A setting a menu shows with a check box: whether it is on, and how to turn it on or off.
struct Switch {
    std::function<bool()> isOn;
    std::function<void(bool)> set;
};

// What the menus do with the history of the day, handed to them by whoever keeps it: the menus
// know nothing of where it lives.
struct HistoryActions {
    std::function<void()> showStatistics;
    Switch keepHistory;
    // Deletes the whole history; the menus ask the user first.
    std::function<void()> clearHistory;
};

}  // namespace whiskora
