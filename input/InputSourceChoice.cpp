/*
 * Picks where system-wide input comes from by trying sources in order and stopping at the first
 * that sees all typing. Under X11 the X server is asked first, under Wayland the input service,
 * and both fall back to the devices. If no keyboard can be read there either, the best partial
 * source left is returned with the permission not granted and a line telling the user what is
 * missing.
 */
#include "input/InputSourceChoice.h"

#include <string>
#include <utility>

namespace whiskora {
namespace {

using Access = KeyboardAccess;

// The X server without XInput 2.2 leaves the devices; Wayland the input service or the devices.
std::string howToGrant(SessionKind session, Access access) {
    if (session == SessionKind::wayland) {
        std::string line =
            "On Wayland, typing in other programs is seen through Whiskora's input service, which did not answer, "
            "or by reading /dev/input";
        line += access == Access::denied ? ", which needs the input group." : ", where no keyboard was found.";
        line += " The service tells Whiskora how many keys were pressed, never which: install the whiskora "
                "package, or enable it with \"sudo systemctl enable --now whiskora-input.socket\".";
        // The group is suggested only after a refusal; where no keyboard was found, joining it
        // would change nothing.
        if (access == Access::denied) {
            line += " Or join the input group, which lets every program you run read every key you type, passwords "
                    "too: \"sudo usermod -aG input $USER\", then log in again.";
        }
        return line;
    }
    std::string line = "The X server offers no XInput 2.2, so typing in other programs is looked for in /dev/input instead";
    if (access == Access::denied) {
        line += ", which needs the input group: run \"sudo usermod -aG input $USER\", then log in again.";
    } else {
        line += ", where no keyboard was found.";
    }
    return line;
}

}  // namespace

ChosenInput chooseInputSource(SessionKind session, const std::function<XInputOpening()>& openXInput,
                              const std::function<std::unique_ptr<GlobalInputSource>()>& openService,
                              const std::function<DeviceOpening()>& openDevices) {
    XInputOpening x;
    if (session == SessionKind::x11) {
        x = openXInput();
        // An incomplete source stays in x instead of being dropped, as it may still be the one
        // returned at the end.
        if (x.source && x.complete) return {std::move(x.source), {true, {}}};
    } else if (std::unique_ptr<GlobalInputSource> service = openService()) {
        return {std::move(service), {true, {}}};
    }

    DeviceOpening devices = openDevices();
    const Access access = devices.source ? devices.access : Access::absent;
    if (access == Access::reading) return {std::move(devices.source), {true, {}}};

    // XWayland's events still show the X11 programs.
    if (session == SessionKind::wayland) x = openXInput();
    // An X source is preferred to the devices even when incomplete; with neither, the result holds
    // a null source.
    std::unique_ptr<GlobalInputSource> partial = x.source ? std::move(x.source) : std::move(devices.source);
    return {std::move(partial), {false, howToGrant(session, access)}};
}

}  // namespace whiskora
