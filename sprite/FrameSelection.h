#pragma once

#include "sprite/Frames.h"
#include "sprite/SpriteLook.h"

namespace whiskora {

// The pose to draw: the peek while hiding, else the paw that struck last while typing, the held
// pose while dragged, the tail swing while stretching, and the seated cat otherwise.
FrameName selectFrame(const SpriteLook& look);

}  // namespace whiskora
