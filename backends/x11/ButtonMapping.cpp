/*
 * Works out which logical button a device's physical button stands for, by way of the device's own
 * map and then the pointer's. Both maps are read from the X server when first needed and kept
 * until a mapping notice or forgetDevices() drops them, so the notices have to reach
 * handleMappingNotice() for the answers to stay right.
 */
#include "backends/x11/ButtonMapping.h"

#include "backends/x11/XErrorTrap.h"

namespace whiskora {

namespace {

// Buttons past the end of a map keep their number, as in the server's own tables.
int mapped(const std::vector<unsigned char>& map, int button) {
    // Maps are indexed from button 1: with {3, 2, 1}, button 1 gives 3 and button 8 stays 8.
    return (button >= 1 && static_cast<std::size_t>(button) <= map.size()) ? map[static_cast<std::size_t>(button) - 1]
                                                                           : button;
}

std::vector<unsigned char> readButtons(Display* display, XDevice* device) {
    unsigned char buttons[256];
    const int count = XGetDeviceButtonMapping(display, device, buttons, sizeof buttons);
    return std::vector<unsigned char>(buttons, buttons + (count > 0 ? count : 0));
}

}  // namespace

ButtonMapping::ButtonMapping(Display* display) : display_(display) {}

ButtonMapping::~ButtonMapping() {
    // Closing a device that has been unplugged raises an X error, which by default ends the
    // program.
    XErrorTrap trap(display_);
    for (auto& [id, map] : devices_) {
        if (map.device) XCloseDevice(display_, map.device);
    }
}

// When both maps are {3, 2, 1}, physical 1 becomes 3 and then 1 again. A 0 means the device's map
// disables the button, and the pointer's map is not consulted.
int ButtonMapping::logicalButton(int device, int physical) {
    const int throughDevice = mapped(deviceMap(device), physical);
    return throughDevice == 0 ? 0 : mapped(pointerMap(), throughDevice);
}

// True for any mapping notice, even a keyboard's, which changes nothing here. The maps are only
// dropped; the next logicalButton() reads them anew.
bool ButtonMapping::handleMappingNotice(const XEvent& event) {
    if (event.type == MappingNotify) {
        if (event.xmapping.request == MappingPointer) pointerMap_.clear();
        return true;
    }
    if (event.type == deviceMappingNoticeType_) {
        forgetDevice(static_cast<int>(reinterpret_cast<const XDeviceMappingEvent&>(event).deviceid));
        return true;
    }
    return false;
}

void ButtonMapping::forgetDevices() {
    while (!devices_.empty()) forgetDevice(devices_.begin()->first);
}

const std::vector<unsigned char>& ButtonMapping::pointerMap() {
    // Empty stands for not read yet, so a read that gave nothing is tried again at the next call.
    if (pointerMap_.empty()) {
        unsigned char buttons[256];
        const int count = XGetPointerMapping(display_, buttons, sizeof buttons);
        pointerMap_.assign(buttons, buttons + (count > 0 ? count : 0));
    }
    return pointerMap_;
}

const std::vector<unsigned char>& ButtonMapping::deviceMap(int device) {
    const auto known = devices_.find(device);
    if (known != devices_.end()) return known->second.buttons;

    // A device that cannot be opened (gone already, or a master) has no map of its own. It is
    // remembered all the same, so that a stream of its events does not ask the server each time.
    DeviceMap& map = devices_[device];
    XErrorTrap trap(display_);
    map.device = XOpenDevice(display_, static_cast<XID>(device));
    if (trap.failed() || !map.device) {
        map.device = nullptr;
        return map.buttons;
    }
    // Stays -1 if the macro finds no such event for this device; there is then nothing to select.
    int type = -1;
    XEventClass noticeClass = 0;
    DeviceMappingNotify(map.device, type, noticeClass);
    if (type >= 0) {
        deviceMappingNoticeType_ = type;
        XSelectExtensionEvent(display_, DefaultRootWindow(display_), &noticeClass, 1);
    }
    // Read only after the notices are selected, so a change made in between is still announced.
    map.buttons = readButtons(display_, map.device);
    // After an error the map is left empty, and the device's buttons keep their numbers.
    if (trap.failed()) map.buttons.clear();
    return map.buttons;
}

void ButtonMapping::forgetDevice(int device) {
    const auto known = devices_.find(device);
    if (known == devices_.end()) return;
    if (known->second.device) {
        XErrorTrap trap(display_);
        XCloseDevice(display_, known->second.device);
    }
    devices_.erase(known);
}

}  // namespace whiskora
