#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "effects/HeartLook.h"
#include "effects/Steam.h"
#include "sprite/SpriteImage.h"

namespace whiskora {

// Everything the root view paints at one moment, with animations applied. Two equal scenes paint
// the same pixels, so the view repaints only when its scene changes.
struct ViewScene {
    std::optional<std::string> bubbleText;  // the purr bubble, when shown
    std::optional<std::string> badgeText;   // the pomodoro badge ("MM:SS"), when shown

    SpriteImage cells{};
    double spriteScaleY = 1;  // squashed towards 0 about the cat area's middle while blipping

    double steamOpacity = 0;  // the whole group's fade; no steam drawn at 0
    std::array<SteamLineLook, steamLines.size()> steam{};

    std::vector<HeartLook> hearts;

    double beamOpacity = 0;
    double beamShift = 0;  // how far each beam has moved from its edge towards the middle

    bool operator==(const ViewScene&) const = default;
};

}  // namespace whiskora
