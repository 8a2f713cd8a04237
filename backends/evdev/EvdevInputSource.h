#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "backends/evdev/DeviceClassifier.h"
#include "backends/evdev/DeviceFiles.h"
#include "backends/evdev/DeviceFolder.h"
#include "backends/evdev/EventDevice.h"
#include "backends/evdev/EventInterpreter.h"
#include "input/GlobalInputSource.h"
#include "input/KeyboardAccess.h"
#include "input/PointerReporter.h"

namespace whiskora {

// System-wide key presses, pointer movements and left-button releases read from the kernel's
// event devices, for sessions where the X server does not see every program's input (Wayland).
// It follows keyboards and pointing devices as they are plugged in and out, and wakes only when
// one of them reports or the device folder changes. It keeps no key codes, only a count.
class EvdevInputSource final : public GlobalInputSource {
public:
    // The devices in the folder (/dev/input but in tests), told apart by their capabilities in
    // sysfs. Nothing when the system cannot give the descriptors the source watches.
    static std::unique_ptr<EvdevInputSource> open(std::string deviceFolder = "/dev/input");
    // The same over any folder of device nodes, classifier and device calls.
    static std::unique_ptr<EvdevInputSource> open(std::string deviceFolder, DeviceClassifier classify,
                                                  std::unique_ptr<DeviceFiles> files);
    ~EvdevInputSource() override;
    EvdevInputSource(const EvdevInputSource&) = delete;
    EvdevInputSource& operator=(const EvdevInputSource&) = delete;

    KeyboardAccess keyboardAccess() const;
    bool isGranted() const { return keyboardAccess() == KeyboardAccess::reading; }
    // Readable whenever a device has reported or the device folder has changed; call
    // processPendingEvents() then.
    int watchFd() const override { return epollFd_; }
    // Grows by one per key press on any keyboard, wrapping like any 32-bit counter. A key held
    // down counts once: its autorepeat does not count, as with the X server's raw key presses.
    std::uint32_t keyDownCount() const override { return interpreter_.keyDownCount(); }

    void setHandlers(PointerHandlers handlers) override { pointer_.setHandlers(std::move(handlers)); }
    void pacePointer(std::function<bool()> mayWait) override { pointer_.pace(std::move(mayWait)); }
    // Handles what has arrived, up to a bounded amount per device; if more is waiting, the
    // descriptor stays readable.
    bool processPendingEvents() override;
    void polled() override { pointer_.polled(); }

private:
    EvdevInputSource(int epollFd, std::string deviceFolder, DeviceClassifier classify,
                     std::unique_ptr<DeviceFiles> files);

    void openAll();
    void tryOpen(const std::string& name);
    void drop(std::uint32_t id);
    void dropNamed(const std::string& name);
    void handleFolderChanges();
    // Drops what is no longer in the folder, then opens what is.
    void rescan();
    bool isOpen(const std::string& name) const;

    const int epollFd_;
    DeviceFolder folder_;
    const DeviceClassifier classify_;
    const std::unique_ptr<DeviceFiles> files_;
    PointerReporter pointer_;
    EventInterpreter interpreter_{pointer_};
    // By an id never given twice, so that a stale readiness cannot reach a newer device.
    std::map<std::uint32_t, EventDevice> devices_;
    std::uint32_t nextId_ = 1;
    // Keyboards present that the kernel would not let us open.
    std::set<std::string> refusedKeyboards_;
};

}  // namespace whiskora
