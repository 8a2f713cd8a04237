/*
 * Turns libinput's events into calls on a DeviceEventSink and keeps track of which keyboards can
 * be read. open() sets up udev, then the libinput context, then the seat; libinput calls back into
 * openRestricted() and closeRestricted() for each device node it wants. dispatch() drains the
 * event queue through handle(), where devices get their numbers as they are added and lose them as
 * they are removed. The refusals noted on opening and the keyboards noted on adding together
 * answer keyboardAccess().
 */
#include "backends/libinput/LibinputReader.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include <libinput.h>
#include <libudev.h>
#include <linux/input-event-codes.h>

namespace whiskora {
namespace {

// libinput logs key codes at its debug level, and its other messages mean nothing to our users.
void leaveUnwritten(libinput*, libinput_log_priority, const char*, va_list) {}

// The user data pointer holds the number itself, set in added(), and is not to be dereferenced.
// Numbers start at 1, so 0 would mean a device that was never numbered.
std::uint32_t idOf(libinput_device* device) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(libinput_device_get_user_data(device)));
}

// "/dev/input/event3" gives "event3", and a path without a slash is returned whole. The view
// points into `path` and lives no longer than it.
std::string_view sysnameOf(const char* path) {
    const std::string_view node(path);
    const std::size_t slash = node.rfind('/');
    return slash == std::string_view::npos ? node : node.substr(slash + 1);
}

// The events counted as motion frames. Touch down, pen proximity and pen tip events also place the
// pointer in handle(), but are not counted here.
bool isMotion(libinput_event_type type) {
    return type == LIBINPUT_EVENT_POINTER_MOTION || type == LIBINPUT_EVENT_POINTER_MOTION_ABSOLUTE ||
           type == LIBINPUT_EVENT_TOUCH_MOTION || type == LIBINPUT_EVENT_TABLET_TOOL_AXIS;
}

}  // namespace

std::string LibinputReader::sessionSeat() {
    const char* seat = std::getenv("XDG_SEAT");
    return seat != nullptr && *seat != '\0' ? seat : "seat0";
}

std::unique_ptr<LibinputReader> LibinputReader::open(DeviceEventSink& sink, const std::string& seat,
                                                     std::unique_ptr<DeviceNodes> nodes) {
    std::unique_ptr<LibinputReader> reader(new LibinputReader(sink, std::move(nodes)));
    // Static because libinput keeps the pointer to it and calls through it for as long as the
    // context lives.
    static constexpr libinput_interface interface{&LibinputReader::openRestricted, &LibinputReader::closeRestricted};
    reader->udev_ = udev_new();
    if (!reader->udev_) return nullptr;
    // The reader is handed over as user data and comes back as the last argument of both
    // callbacks. udev_ has to be set by now, as openRestricted() looks keyboards up through it. On
    // each early return the destructor releases what has been set up so far.
    reader->libinput_ = libinput_udev_create_context(&interface, reader.get(), reader->udev_);
    if (!reader->libinput_) return nullptr;
    libinput_log_set_handler(reader->libinput_, leaveUnwritten);
    // Adds the devices there are now; each is announced by an event that dispatch() hands on.
    if (libinput_udev_assign_seat(reader->libinput_, seat.c_str()) != 0) return nullptr;
    return reader;
}

LibinputReader::LibinputReader(DeviceEventSink& sink, std::unique_ptr<DeviceNodes> nodes)
    : sink_(sink), nodes_(std::move(nodes)) {}

LibinputReader::~LibinputReader() {
    // Releasing the context closes the devices still open through closeRestricted(), which uses
    // nodes_; the members are still alive while this body runs.
    if (libinput_) libinput_unref(libinput_);
    if (udev_) udev_unref(udev_);
}

int LibinputReader::fd() const { return libinput_get_fd(libinput_); }

LibinputReader::Dispatched LibinputReader::dispatch() {
    // Reads what the devices have sent and queues it as events; it may also open and close nodes
    // through the callbacks. The loop then empties the queue until libinput returns null.
    libinput_dispatch(libinput_);
    Dispatched dispatched;
    while (libinput_event* event = libinput_get_event(libinput_)) {
        dispatched.any = true;
        if (isMotion(libinput_event_get_type(event))) ++dispatched.motionFrames;
        handle(event);
        // Each event is ours to destroy, and only after handle(), which uses the device that the
        // event refers to.
        libinput_event_destroy(event);
    }
    return dispatched;
}

// One open keyboard is enough for `reading`, even when others were refused. With none open, a
// refused "event3" that is still plugged in gives `denied`; once it is unplugged, isKeyboard() no
// longer finds it and the answer is `absent`.
KeyboardAccess LibinputReader::keyboardAccess() const {
    if (!keyboards_.empty()) return KeyboardAccess::reading;
    for (const std::string& sysname : refusedKeyboards_) {
        // One unplugged since is refused no more.
        if (isKeyboard(sysname)) return KeyboardAccess::denied;
    }
    return KeyboardAccess::absent;
}

// libinput expects a descriptor or a negative error number, which is what DeviceNodes gives. Only
// a refusal for want of permission is noted, and only for keyboards; other errors leave the set as
// it was. A later successful open of the same name takes the refusal back.
int LibinputReader::openRestricted(const char* path, int flags, void* reader) {
    auto& self = *static_cast<LibinputReader*>(reader);
    const int fd = self.nodes_->open(path, flags);
    const std::string sysname(sysnameOf(path));
    if ((fd == -EACCES || fd == -EPERM) && self.isKeyboard(sysname)) {
        self.refusedKeyboards_.insert(sysname);
    } else if (fd >= 0) {
        self.refusedKeyboards_.erase(sysname);
    }
    return fd;
}

void LibinputReader::closeRestricted(int fd, void* reader) { static_cast<LibinputReader*>(reader)->nodes_->close(fd); }

// Asks udev's own classification, so it works for a device that could not be opened. False also
// when udev knows no such device, as after unplugging.
bool LibinputReader::isKeyboard(const std::string& sysname) const {
    udev_device* device = udev_device_new_from_subsystem_sysname(udev_, "input", sysname.c_str());
    if (!device) return false;
    const char* keyboard = udev_device_get_property_value(device, "ID_INPUT_KEYBOARD");
    // The property's text belongs to the udev device, so it is compared before the device is
    // released.
    const bool is = keyboard != nullptr && std::strcmp(keyboard, "1") == 0;
    udev_device_unref(device);
    return is;
}

void LibinputReader::added(libinput_device* device) {
    // A device plugged in again gets a new number, so nothing noted for its earlier one is carried
    // over to it.
    const std::uint32_t id = nextId_++;
    libinput_device_set_user_data(device, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    // Taps are clicks, as on the desktops' own settings pages by default.
    if (libinput_device_config_tap_get_finger_count(device) > 0) {
        libinput_device_config_tap_set_enabled(device, LIBINPUT_CONFIG_TAP_ENABLED);
    }
    if (isKeyboard(libinput_device_get_sysname(device))) keyboards_.insert(id);
}

// The sink is told about every device, keyboard or not; erasing a number that is not in keyboards_
// does nothing.
void LibinputReader::removed(libinput_device* device) {
    const std::uint32_t id = idOf(device);
    keyboards_.erase(id);
    sink_.deviceGone(id);
}

void LibinputReader::handle(libinput_event* event) {
    libinput_device* device = libinput_event_get_device(event);
    switch (libinput_event_get_type(event)) {
        case LIBINPUT_EVENT_DEVICE_ADDED:
            added(device);
            break;
        case LIBINPUT_EVENT_DEVICE_REMOVED:
            removed(device);
            break;
        case LIBINPUT_EVENT_KEYBOARD_KEY:
            // Releases are ignored and the key code is never asked for.
            if (libinput_event_keyboard_get_key_state(libinput_event_get_keyboard_event(event)) ==
                LIBINPUT_KEY_STATE_PRESSED) {
                sink_.keyPressed();
            }
            break;
        case LIBINPUT_EVENT_POINTER_MOTION: {
            libinput_event_pointer* pointer = libinput_event_get_pointer_event(event);
            sink_.movedBy(libinput_event_pointer_get_dx(pointer), libinput_event_pointer_get_dy(pointer));
            break;
        }
        case LIBINPUT_EVENT_POINTER_MOTION_ABSOLUTE: {
            libinput_event_pointer* pointer = libinput_event_get_pointer_event(event);
            // Transformed to a width and height of 1, the position is a fraction of the device's
            // area: halfway across gives x = 0.5. Touches and pens below are given the same way.
            sink_.movedTo(libinput_event_pointer_get_absolute_x_transformed(pointer, 1),
                          libinput_event_pointer_get_absolute_y_transformed(pointer, 1));
            break;
        }
        case LIBINPUT_EVENT_POINTER_BUTTON: {
            libinput_event_pointer* pointer = libinput_event_get_pointer_event(event);
            const std::uint32_t button = libinput_event_pointer_get_button(pointer);
            if (libinput_event_pointer_get_button_state(pointer) == LIBINPUT_BUTTON_STATE_PRESSED) {
                sink_.buttonPressed(idOf(device), button);
            } else {
                sink_.buttonReleased(idOf(device), button, button == BTN_LEFT);
            }
            break;
        }
        // A touch is the X server's left button held where the finger is.
        case LIBINPUT_EVENT_TOUCH_DOWN:
        case LIBINPUT_EVENT_TOUCH_MOTION: {
            libinput_event_touch* touch = libinput_event_get_touch_event(event);
            // The position goes first, so that the press that follows a touch down happens where
            // the finger is.
            sink_.movedTo(libinput_event_touch_get_x_transformed(touch, 1), libinput_event_touch_get_y_transformed(touch, 1));
            if (libinput_event_get_type(event) == LIBINPUT_EVENT_TOUCH_DOWN) sink_.buttonPressed(idOf(device), BTN_TOUCH);
            break;
        }
        case LIBINPUT_EVENT_TOUCH_UP:
        // A cancelled touch also ends the press, or the button would stay held. Neither event
        // carries a position, so the pointer is not moved.
        case LIBINPUT_EVENT_TOUCH_CANCEL:
            sink_.buttonReleased(idOf(device), BTN_TOUCH, true);
            break;
        // So is a pen's tip on a tablet.
        case LIBINPUT_EVENT_TABLET_TOOL_AXIS:
        case LIBINPUT_EVENT_TABLET_TOOL_PROXIMITY:
        case LIBINPUT_EVENT_TABLET_TOOL_TIP: {
            libinput_event_tablet_tool* tool = libinput_event_get_tablet_tool_event(event);
            sink_.movedTo(libinput_event_tablet_tool_get_x_transformed(tool, 1),
                          libinput_event_tablet_tool_get_y_transformed(tool, 1));
            // Pen motion and proximity only move the pointer; the tip event moves it and then
            // presses or releases.
            if (libinput_event_get_type(event) != LIBINPUT_EVENT_TABLET_TOOL_TIP) break;
            if (libinput_event_tablet_tool_get_tip_state(tool) == LIBINPUT_TABLET_TOOL_TIP_DOWN) {
                sink_.buttonPressed(idOf(device), BTN_TOUCH);
            } else {
                sink_.buttonReleased(idOf(device), BTN_TOUCH, true);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace whiskora
