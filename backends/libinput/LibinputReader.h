#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "backends/libinput/DeviceNodes.h"
#include "input/DeviceEventSink.h"
#include "input/KeyboardAccess.h"

struct libinput;
struct libinput_device;
struct libinput_event;
struct udev;

namespace whiskora {

// Reads the input devices of one seat through libinput, which follows them through udev as they
// are plugged in and out, and hands what they do to a sink: key presses (libinput reports no
// autorepeat), pointer buttons, touches and pen tips, and motion. Touchpads tap to click. Key codes
// go no further than this: the sink hears only that a key went down, and libinput's log is left
// unwritten.
class LibinputReader {
public:
    // The session's seat: XDG_SEAT, or "seat0" where it is not set.
    static std::string sessionSeat();
    // Nothing when udev or libinput cannot be set up or the seat cannot be assigned. The sink
    // must outlive the reader.
    static std::unique_ptr<LibinputReader> open(DeviceEventSink& sink, const std::string& seat,
                                                std::unique_ptr<DeviceNodes> nodes = std::make_unique<KernelDeviceNodes>());
    ~LibinputReader();
    LibinputReader(const LibinputReader&) = delete;
    LibinputReader& operator=(const LibinputReader&) = delete;

    // Readable whenever a device has reported, one has come or gone, or a timer of libinput's
    // (a tap's) has run out; call dispatch() then.
    int fd() const;
    struct Dispatched {
        bool any = false;
        // Pointer, touch and pen motion events, one per frame of a device (per touch point on a
        // touch screen).
        std::uint32_t motionFrames = 0;
    };
    // Hands on everything that has arrived.
    Dispatched dispatch();
    // Whether typing can be seen: a keyboard open, keyboards there that the kernel refused us, or
    // no keyboard at all.
    KeyboardAccess keyboardAccess() const;

private:
    LibinputReader(DeviceEventSink& sink, std::unique_ptr<DeviceNodes> nodes);

    static int openRestricted(const char* path, int flags, void* reader);
    static void closeRestricted(int fd, void* reader);
    void handle(libinput_event* event);
    void added(libinput_device* device);
    void removed(libinput_device* device);
    bool isKeyboard(const std::string& sysname) const;

    DeviceEventSink& sink_;
    const std::unique_ptr<DeviceNodes> nodes_;
    udev* udev_ = nullptr;
    libinput* libinput_ = nullptr;
    std::uint32_t nextId_ = 1;
    // By the number given to the device.
    std::set<std::uint32_t> keyboards_;
    // The kernel names (event3) of keyboards that could not be opened for want of permission.
    std::set<std::string> refusedKeyboards_;
};

}  // namespace whiskora
