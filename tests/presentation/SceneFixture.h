#pragma once

#include "presentation/SceneModel.h"
#include "engine/testing/TestWorld.h"

namespace whiskora {

// A cat on the virtual loop with the model of what its view shows.
struct SceneFixture : TestWorld {
    SceneModel scene{machine, loop, random};
};

}  // namespace whiskora
