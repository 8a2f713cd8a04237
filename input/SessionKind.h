#pragma once

namespace whiskora {

// The kind of desktop session the program starts in. On Wayland the X server (XWayland) sees only
// X11 programs, so system-wide input has to come from elsewhere.
enum class SessionKind { x11, wayland };

// From the values of WAYLAND_DISPLAY and XDG_SESSION_TYPE, either of which may be unset (null).
SessionKind sessionKindOf(const char* waylandDisplay, const char* sessionType);

}  // namespace whiskora
