#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/PetInput.h"

namespace whiskora::testing {

inline std::string directionName(Direction direction) {
    switch (direction) {
        case Direction::up: return "up";
        case Direction::down: return "down";
        case Direction::left: return "left";
        case Direction::right: return "right";
        case Direction::upLeft: return "upLeft";
        case Direction::upRight: return "upRight";
        case Direction::downLeft: return "downLeft";
        case Direction::downRight: return "downRight";
        case Direction::center: return "center";
    }
    return "?";
}

// Writes down every call the tracker makes on the pet, in order, as short readable lines.
class RecordingPetInput final : public PetInput {
public:
    std::vector<std::string> calls;

    void registerKeystroke() override { calls.push_back("keystroke"); }
    void stopDragging() override { calls.push_back("stopDragging"); }
    void registerPetting(double delta) override {
        std::ostringstream text;
        text << "petting " << delta;
        calls.push_back(text.str());
    }
    void stopPetting() override { calls.push_back("stopPetting"); }
    void updateDirection(Direction direction) override { calls.push_back("direction " + directionName(direction)); }

    // The calls since the last take, which are then forgotten.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

}  // namespace whiskora::testing
