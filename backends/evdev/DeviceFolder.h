#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace whiskora {

// The folder of device nodes (/dev/input): which event devices it holds, and what comes and goes
// in it, told through a descriptor that becomes readable when something has changed.
class DeviceFolder {
public:
    enum class Change {
        // Created, moved in, or its owner or permissions changed: worth trying to open.
        mayOpen,
        // Deleted or moved out.
        removed,
        // Too much happened to tell: look at the whole folder again.
        lost,
    };
    struct Event {
        Change change;
        std::string name;  // empty for `lost`
    };

    // Without a watch (no such folder, or no watch to be had) the folder is only listed.
    explicit DeviceFolder(std::string path);
    ~DeviceFolder();
    DeviceFolder(const DeviceFolder&) = delete;
    DeviceFolder& operator=(const DeviceFolder&) = delete;

    std::string pathOf(const std::string& name) const { return path_ + "/" + name; }
    // -1 when the folder is not watched.
    int watchFd() const { return watchFd_; }
    // The event devices in it now ("event0", "event1", ...).
    std::vector<std::string> eventDevices() const;
    // What has changed since the last call, for event devices only.
    std::vector<Event> readChanges();

private:
    const std::string path_;
    int watchFd_ = -1;
};

bool isEventDeviceName(std::string_view name);

}  // namespace whiskora
