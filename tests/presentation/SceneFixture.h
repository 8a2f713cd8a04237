#pragma once

#include "presentation/SceneModel.h"
#include "tests/engine/CatFixture.h"

namespace whiskora {

// A cat on the virtual loop with the model of what its view shows.
struct SceneFixture : CatFixture {
    SceneModel scene{machine, loop, random};
};

}  // namespace whiskora
