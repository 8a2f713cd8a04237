#pragma once

#include <string>
#include <vector>

struct _XDisplay;

namespace whiskora {

// Compositors that draw shadows leave out windows that say 0 in _COMPTON_SHADOW; without a window
// manager's frame around a window, they read it from the window itself.
void askForNoShadow(_XDisplay* display, unsigned long window);

// The mark the panel carries once the program has finished launching: the panel is shown and the
// tracker runs. Whoever drives the program from outside waits for it.
inline constexpr const char* launchedProperty = "_WHISKORA_LAUNCHED";
void markLaunched(_XDisplay* display, unsigned long window);

// A window's property of `type` (AnyPropertyType: whatever it holds) read whole: its 32-bit items,
// or its text. Empty when the property is missing, of another type or format, or the window gone.
// Read within an XErrorTrap: a window gone fails the request itself, which the trap then takes
// without a round trip more.
std::vector<unsigned long> propertyItems(_XDisplay* display, unsigned long window, unsigned long property,
                                         unsigned long type);
std::string propertyText(_XDisplay* display, unsigned long window, unsigned long property, unsigned long type);

}  // namespace whiskora
