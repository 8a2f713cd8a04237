#include "input/InputSourceChoice.h"

#include <string>
#include <utility>

namespace whiskora {
namespace {

using Access = KeyboardAccess;

std::string howToGrant(SessionKind session, Access access) {
    std::string line = session == SessionKind::wayland
                           ? "On Wayland, typing in other programs is read from /dev/input"
                           : "The X server offers no XInput 2.2, so typing in other programs is looked for "
                             "in /dev/input instead";
    if (access == Access::denied) {
        line += ", which needs the input group: run \"sudo usermod -aG input $USER\", then log in again.";
    } else {
        line += ", where no keyboard was found.";
    }
    return line;
}

}  // namespace

ChosenInput chooseInputSource(SessionKind session, const std::function<XInputOpening()>& openXInput,
                              const std::function<DeviceOpening()>& openDevices) {
    XInputOpening x;
    if (session == SessionKind::x11) {
        x = openXInput();
        if (x.source && x.complete) return {std::move(x.source), {true, {}}};
    }

    DeviceOpening devices = openDevices();
    const Access access = devices.source ? devices.access : Access::absent;
    if (access == Access::reading) return {std::move(devices.source), {true, {}}};

    // XWayland's events still show the X11 programs.
    if (session == SessionKind::wayland) x = openXInput();
    std::unique_ptr<GlobalInputSource> partial = x.source ? std::move(x.source) : std::move(devices.source);
    return {std::move(partial), {false, howToGrant(session, access)}};
}

}  // namespace whiskora
