#pragma once

#include <string>

namespace whiskora::probe {

// Presses and releases one key `count` times, spread evenly over `seconds`, through XTest on a
// connection of its own, as a storm of typing anywhere on the desktop would; says how it went.
std::string keyStorm(const std::string& displayName, long count, double seconds);

}  // namespace whiskora::probe
