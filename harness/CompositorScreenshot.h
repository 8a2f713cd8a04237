#pragma once

#include <optional>

#include "harness/Screenshot.h"
#include "harness/VirtualDesktop.h"

namespace whiskora::testing {

// What a Wayland desktop's compositor shows in that area, through its screenshooter.
std::optional<Screenshot> grabCompositor(const VirtualDesktop& desktop, const Area& area);

}  // namespace whiskora::testing
