#pragma once

#include <array>

#include "platform/Time.h"

namespace whiskora {

// One white bar of the steam over a hot cat.
struct SteamLine {
    double xOffset;  // from the group's centre, points
    double height;   // points
    Seconds delay;   // wait before the first rise
    Seconds duration;  // one rise
};

inline constexpr std::array<SteamLine, 5> steamLines{{
    {-20, 12, 0.0, 1.0},
    {-10, 16, 0.4, 1.2},
    {0, 10, 0.2, 0.9},
    {10, 14, 0.6, 1.1},
    {20, 8, 0.8, 1.0},
}};

inline constexpr double steamLineWidth = 4.0;
inline constexpr double steamRise = 30.0;
inline constexpr double steamRestOpacity = 0.8;
// Steam shows while the heat is at least this; the group's bottom-centred place is lifted
// steamGroupLift points over the sprite's bottom centre, and it fades in and out over steamFade.
inline constexpr double steamHeatThreshold = 0.9;
inline constexpr double steamGroupLift = 100.0;
inline constexpr Seconds steamFade = 0.2;

inline bool showsSteam(double typingHeat) { return typingHeat >= steamHeatThreshold; }

struct SteamLineLook {
    double yOffset;  // negative is up
    double opacity;

    bool operator==(const SteamLineLook&) const = default;
};

// The line `sinceShown` seconds after the group appeared: at rest until its delay has passed, then
// rising linearly to steamRise while fading to nothing, and starting over from rest, for ever.
SteamLineLook steamLineLookAt(const SteamLine& line, Seconds sinceShown);

}  // namespace whiskora
