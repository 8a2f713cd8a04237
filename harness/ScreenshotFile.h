#pragma once

#include <string>

#include "harness/Screenshot.h"

namespace whiskora::testing {

// Saves the screenshot as a PNG file; false when it could not be written.
bool savePng(const Screenshot& shot, const std::string& path);

}  // namespace whiskora::testing
