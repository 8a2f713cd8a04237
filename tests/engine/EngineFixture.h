#pragma once

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace whiskora {

// The test world with the machine not yet created, so that a test may fill the store first.
class EngineTest : public ::testing::Test, public TestWorld {
protected:
    EngineTest() : TestWorld(Start::later) {}
};

}  // namespace whiskora
