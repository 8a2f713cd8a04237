#pragma once

#include <optional>
#include <string>

#include "harness/Screenshot.h"

namespace whiskora::testing {

// Saves the screenshot as a PNG file; false when it could not be written.
bool savePng(const Screenshot& shot, const std::string& path);

// The pixels of `area` in a picture file of the screen whose top-left pixel shows the screen's
// (`left`, `top`); nothing when the file cannot be read or does not cover the area.
std::optional<Screenshot> readPicture(const std::string& path, int left, int top, const Area& area);

}  // namespace whiskora::testing
