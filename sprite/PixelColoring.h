#pragma once

#include "engine/PetState.h"
#include "sprite/Color.h"
#include "sprite/SpriteLook.h"

namespace whiskora {

// Where the pupils sit inside the eye blocks: each of x, y is −1, 0 or 1; negative is left / up.
struct PupilOffset {
    int x = 0;
    int y = 0;

    bool operator==(const PupilOffset&) const = default;
};

// Colour of the sprite's pixel (x, y) of the frame the look selects; transparent outside it.
Color colorFor(const SpriteLook& look, int x, int y);

// Dark grey when cold, a hot pinkish red at heat 1. The heat is not clamped.
Color getFurColor(double typingHeat);
// Pink when cold, fading to the cold fur grey at heat 1. The heat is not clamped.
Color getPinkPartColor(double typingHeat);
// Yellow on the top row shading to orange on the bottom one.
Color getStretchColor(int y);
// Navy on the top row shading to azure on the bottom one.
Color getWaterColor(int y);
// base at amount ≤ 0 (or NaN), target at amount ≥ 1, else channel-wise in between, opaque.
Color blendColor(const Color& base, const Color& target, double amount);
PupilOffset getPupilOffset(const PetState& state);

}  // namespace whiskora
