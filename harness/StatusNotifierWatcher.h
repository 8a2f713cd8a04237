#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <systemd/sd-bus.h>

namespace whiskora::testing {

// One picture of an item's IconPixmap: ARGB pixels, row by row, alpha in the top byte.
struct ItemPixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

// A bare StatusNotifier tray on a bus (KDE's protocol, which Plasma, waybar and GNOME's
// AppIndicator extension speak): the watcher org.kde.StatusNotifierWatcher, saying a host is
// there and taking the items' registrations. It serves on a thread and a connection of its own
// until destroyed.
class StatusNotifierWatcher {
public:
    explicit StatusNotifierWatcher(const std::string& busAddress);
    ~StatusNotifierWatcher();
    StatusNotifierWatcher(const StatusNotifierWatcher&) = delete;
    StatusNotifierWatcher& operator=(const StatusNotifierWatcher&) = delete;

    // Empty once it owns the watcher's name; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    // The bus names of the items registered so far.
    std::vector<std::string> items() const;

    // The pictures the item on that bus name offers as its icon; empty when it offers none or
    // does not answer.
    static std::vector<ItemPixmap> iconPixmaps(const std::string& busAddress, const std::string& item);

private:
    static int registerItem(sd_bus_message* call, void* watcher, sd_bus_error* error);
    void serve(sd_bus* bus);

    std::string failure_;
    mutable std::mutex mutex_;
    std::vector<std::string> items_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace whiskora::testing
