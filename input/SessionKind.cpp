/*
 * Takes the session for Wayland when a display name is set and not empty or the type is exactly
 * "wayland", otherwise for X11.
 */
#include "input/SessionKind.h"

#include <string_view>

namespace whiskora {

SessionKind sessionKindOf(const char* waylandDisplay, const char* sessionType) {
    const bool compositorNamed = waylandDisplay != nullptr && *waylandDisplay != '\0';
    const bool waylandLogin = sessionType != nullptr && std::string_view(sessionType) == "wayland";
    return compositorNamed || waylandLogin ? SessionKind::wayland : SessionKind::x11;
}

}  // namespace whiskora
