#include "effects/Steam.h"

#include <cmath>

namespace whiskora {

SteamLineLook steamLineLookAt(const SteamLine& line, Seconds sinceShown) {
    const Seconds rising = sinceShown - line.delay;
    if (!(rising > 0)) return {0, steamRestOpacity};
    // Each cycle jumps back to rest rather than sinking down again.
    const double progress = std::fmod(rising, line.duration) / line.duration;
    return {-steamRise * progress, steamRestOpacity * (1 - progress)};
}

}  // namespace whiskora
