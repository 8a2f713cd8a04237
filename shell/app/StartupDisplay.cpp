#include "shell/app/StartupDisplay.h"

#include <cstdlib>

#include <QByteArray>
#include <QtGlobal>

#include "input/x11/DisplayConnection.h"

namespace whiskora {

std::optional<std::string> prepareDisplay() {
    // The panel's window hints and the system-wide input are X11's; under Wayland, XWayland serves.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") return std::nullopt;

    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return "cannot open the display: DISPLAY is not set";
    if (!DisplayConnection::open(name)) return "cannot open the display \"" + std::string(name) + "\"";
    return std::nullopt;
}

}  // namespace whiskora
