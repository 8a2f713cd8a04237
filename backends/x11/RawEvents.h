#pragma once

#include <optional>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace whiskora {

// The XInput extension's opcode, which its events carry, where the server offers version 2.2 or
// later: raw events reach every client that selected them, also while another holds a grab (a
// drag), only from 2.2 on. Nothing where it does not.
std::optional<int> rawEventsOpcode(Display* display);

// Raw motion of a master pointer's x or y: of other valuators alone it is scrolling, not a
// movement.
bool isPointerMotion(const XIRawEvent& raw);

}  // namespace whiskora
