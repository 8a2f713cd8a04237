// GoogleTest's main for tests of fake input devices: run again under umockdev's preload first.
#include <gtest/gtest.h>

#include "tests/backends/libinput/testing/FakeInputDevices.h"

int main(int argc, char** argv) {
    whiskora::testing::FakeInputDevices::runUnderPreload(argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
