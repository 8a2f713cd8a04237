#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Animation.h"
#include "platform/Time.h"
#include "sprite/SpriteImage.h"
#include "sprite/SpriteLook.h"

namespace whiskora {

// The inputs of the sprite's colours that the engine changes with an animation.
struct CellColorInputs {
    double typingHeat = 0;
    double stretchColorAmount = 0;
    double waterColorAmount = 0;

    bool operator==(const CellColorInputs&) const = default;
};

// The sprite's cells as the view shows them. An animated change of a colour input moves every cell
// from its old colour to its new one along the animation's curve: old + (new - old) * curve(t).
// Overlapping changes add up, so a tint going out while the other comes in takes each cell
// straight from the one tint to the other. A change without animation shows at once, and so does
// every change of the pose (state, frame, pupils, wag, paw), which the cells always follow.
class AnimatedCells {
public:
    using Input = double CellColorInputs::*;

    // Returns whether what is shown from now on may differ from before.
    bool set(Input input, double value, const std::optional<Animation>& animation, Instant now);
    // The cells of `look`'s pose at `now`; its colour inputs are replaced by the animated ones.
    void fill(SpriteLook look, Instant now, SpriteImage& cells) const;
    bool isAnimatingAt(Instant now) const;

private:
    struct Change {
        Instant start;
        Animation animation;
        CellColorInputs before;
        CellColorInputs after;
    };

    std::vector<Change> changes_;  // still running, oldest first
    CellColorInputs inputs_;
    // Room for a running change's two ends, kept so that a frame allocates nothing.
    std::unique_ptr<std::array<SpriteImage, 2>> ends_ = std::make_unique<std::array<SpriteImage, 2>>();
};

}  // namespace whiskora
