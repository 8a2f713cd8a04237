#pragma once

#include <optional>
#include <string>

#include "input/SessionKind.h"

namespace whiskora {

// Chooses Qt's platform for the cat's windows and makes sure its display opens, before Qt would
// abort on it. Returns the line to tell the user when it does not.
std::optional<std::string> prepareDisplay(SessionKind session);

}  // namespace whiskora
