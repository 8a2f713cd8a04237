/*
 * Lists the event devices in a folder and turns inotify records about it into changes. The
 * constructor sets up the watch, and readChanges later drains it without blocking, reporting names
 * only; opening and dropping devices is left to the caller. Listing does not depend on the watch,
 * so eventDevices works even when watchFd_ is -1.
 */
#include "backends/evdev/DeviceFolder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace whiskora {
namespace {

// Bounds one wake-up's work when the folder changes without pause.
constexpr int readsPerWake = 16;

}  // namespace

bool isEventDeviceName(std::string_view name) {
    constexpr std::string_view prefix = "event";
    // The bare prefix is refused here because all_of is true for an empty rest: "event12" passes,
    // "event" and "event1a" do not.
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    return std::ranges::all_of(name, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

DeviceFolder::DeviceFolder(std::string path) : path_(std::move(path)) {
    watchFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watchFd_ < 0) return;
    // Permissions change after a node appears, once udev has given it its group.
    const std::uint32_t mask = IN_CREATE | IN_ATTRIB | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_ONLYDIR;
    if (inotify_add_watch(watchFd_, path_.c_str(), mask) < 0) {
        ::close(watchFd_);
        // -1 is the one mark of a missing watch; the destructor and readChanges both go by it.
        watchFd_ = -1;
    }
}

DeviceFolder::~DeviceFolder() {
    if (watchFd_ >= 0) ::close(watchFd_);
}

std::vector<std::string> DeviceFolder::eventDevices() const {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overloads a missing folder or a failed step ends the loop without
    // throwing, and the names found so far are returned.
    for (std::filesystem::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (isEventDeviceName(name)) names.push_back(std::move(name));
    }
    return names;
}

std::vector<DeviceFolder::Event> DeviceFolder::readChanges() {
    std::vector<Event> events;
    if (watchFd_ < 0) return events;
    alignas(inotify_event) char buffer[4096];
    for (int reads = 0; reads < readsPerWake; ++reads) {
        const ssize_t n = ::read(watchFd_, buffer, sizeof buffer);
        // An interrupted read uses up one of the rounds, so the loop stays bounded.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const std::size_t size = static_cast<std::size_t>(n);
        for (std::size_t at = 0; at + sizeof(inotify_event) <= size;) {
            inotify_event header;
            std::memcpy(&header, buffer + at, sizeof header);
            const char* nameStart = buffer + at + sizeof header;
            // Advancing before the checks below lets each `continue` land on the next record.
            at += sizeof header + header.len;
            if (at > size) break;
            // An overflow record carries no name, so it has to be caught before the name filter,
            // which would discard it.
            if (header.mask & IN_Q_OVERFLOW) {
                events.push_back({Change::lost, {}});
                continue;
            }
            // The name is padded with zero bytes to the record's length.
            const std::string name(nameStart, strnlen(nameStart, header.len));
            if (!isEventDeviceName(name)) continue;
            const bool gone = (header.mask & (IN_DELETE | IN_MOVED_FROM)) != 0;
            events.push_back({gone ? Change::removed : Change::mayOpen, name});
        }
    }
    return events;
}

}  // namespace whiskora
