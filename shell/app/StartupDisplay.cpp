#include "shell/app/StartupDisplay.h"

#include <cstdlib>

#include <QByteArray>
#include <QtGlobal>

#include "backends/x11/DisplayConnection.h"

namespace whiskora {

std::optional<std::string> prepareDisplay(SessionKind session) {
    // The panel's window hints are X11's; under Wayland, XWayland serves. Wayland desktops often
    // name their own platform for every Qt program, and a Wayland window cannot float above others.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM").startsWith("wayland")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") return std::nullopt;
    // For a panel this small shared memory saves nothing, and costs a round trip to the server
    // (waking Qt's reader thread too) before every paint.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");

    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        if (session == SessionKind::wayland) {
            return "no XWayland in this Wayland session (DISPLAY is not set); the cat's window needs it";
        }
        return "cannot open the display: DISPLAY is not set";
    }
    if (!DisplayConnection::open(name)) return "cannot open the display \"" + std::string(name) + "\"";
    return std::nullopt;
}

}  // namespace whiskora
