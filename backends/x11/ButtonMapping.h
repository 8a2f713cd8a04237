#pragma once

#include <map>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>

namespace whiskora {

// The button number that applications get for a physical button of a pointing device. Raw events
// carry the physical number; the server passes it through the device's own map (what a per-device
// left-handed setting changes) and then through the pointer's map (what `xmodmap` changes).
// Both maps are read once and read again when the server says that one of them changed.
class ButtonMapping {
public:
    explicit ButtonMapping(Display* display);
    ~ButtonMapping();
    ButtonMapping(const ButtonMapping&) = delete;
    ButtonMapping& operator=(const ButtonMapping&) = delete;

    // 0 for a button switched off.
    int logicalButton(int device, int physical);

    // Forgets a map that an event says has changed; true if the event was such a notice.
    bool handleMappingNotice(const XEvent& event);
    // Devices came or went: their numbers may now name other devices.
    void forgetDevices();

private:
    struct DeviceMap {
        XDevice* device = nullptr;  // kept open: closing it would end the change notices
        std::vector<unsigned char> buttons;
    };

    const std::vector<unsigned char>& pointerMap();
    const std::vector<unsigned char>& deviceMap(int device);
    void forgetDevice(int device);

    Display* display_;
    std::vector<unsigned char> pointerMap_;  // empty until read
    std::map<int, DeviceMap> devices_;
    int deviceMappingNoticeType_ = -1;  // known once a device has been opened
};

}  // namespace whiskora
