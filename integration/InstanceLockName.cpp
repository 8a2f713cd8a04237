/*
 * Cuts the screen number off a display name, then encodes the rest byte by byte into a file name:
 * ":0.0" gives "whiskora-%3A0.lock".
 */
#include "integration/InstanceLockName.h"

namespace whiskora {

namespace {

std::string_view withoutScreen(std::string_view display) {
    const auto colon = display.rfind(':');
    const auto dot = display.rfind('.');
    // A dot before the last colon belongs to the host part, as in "a.b:0", and is kept.
    if (colon == std::string_view::npos || dot == std::string_view::npos || dot < colon) return display;
    const std::string_view screen = display.substr(dot + 1);
    if (screen.empty() || screen.find_first_not_of("0123456789") != std::string_view::npos) return display;
    return display.substr(0, dot);
}

bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string instanceLockName(std::string_view display) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string name = "whiskora-";
    // Unsigned, because a negative char would give an index outside the hex digits.
    for (const unsigned char c : withoutScreen(display)) {
        if (keptAsIs(c)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += hex[c >> 4];
            name += hex[c & 0xF];
        }
    }
    return name + ".lock";
}

}  // namespace whiskora
