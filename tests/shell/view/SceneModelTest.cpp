/*
 * Checks which machine updates make SceneModel call its change listener, without any widget. Every
 * row gets a fresh machine and scene on a virtual loop, prepares a pose, registers a counting
 * listener and then makes one update. The expected answer depends on the pose as well as on the
 * value: the same wag tick is silent while seated, hidden or typing and calls while stretching.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/PetStateMachine.h"
#include "platform/testing/MemorySettingsStore.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/VirtualLoop.h"
#include "shell/view/SceneModel.h"

namespace whiskora {
namespace {

// Member order matters: the machine is built from the three members above it and the scene from
// the machine, so each must come after what it uses. Destruction runs in reverse.
struct SceneFixture {
    VirtualLoop loop;
    MemorySettingsStore store;
    ScriptedRandom random;
    std::shared_ptr<PetStateMachine> machine = PetStateMachine::create(loop, store, random);
    SceneModel scene{machine, loop, random};
};

// The view redraws its whole scene on every call; updates that cannot change the picture, like the
// wag that ticks on in every pose, must not wake it.
TEST(SceneModel, CallsOnlyOnUpdatesThatMayChangeThePicture) {
    const Animation heatAnimation{AnimationCurve::linear, 0.2};
    const auto toggleWag = [](PetStateMachine& m) { m.wagTick.set(!m.wagTick.get()); };
    const struct {
        // Setting a value it already has must stay silent even when an animation is passed, as the
        // equal heat row shows.
        const char* name;
        std::function<void(PetStateMachine&)> before;
        std::function<void(PetStateMachine&)> update;
        bool calls;
    } cases[] = {
        {"wag tick while seated", {}, toggleWag, false},
        {"wag tick while hidden", [](PetStateMachine& m) { m.isHiding.set(true); }, toggleWag, false},
        {"wag tick while typing", [](PetStateMachine& m) { m.transition(PetState::typing(0), true); }, toggleWag, false},
        {"wag tick while stretching", [](PetStateMachine& m) { m.transition(PetState::stretching(), true); }, toggleWag, true},
        {"equal heat", {}, [&](PetStateMachine& m) { m.typingHeat.set(0.0, heatAnimation); }, false},
        {"new heat", {}, [&](PetStateMachine& m) { m.typingHeat.set(0.5, heatAnimation); }, true},
        {"equal blip", {}, [](PetStateMachine& m) { m.isBlipping.set(false); }, false},
        {"blip", {}, [](PetStateMachine& m) { m.isBlipping.set(true, Animation{AnimationCurve::blip, 0.5}); }, true},
        {"state", {}, [](PetStateMachine& m) { m.transition(PetState::stretching(), true); }, true},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        if (c.before) c.before(*f.machine);
        int calls = 0;
        // Registered after the preparation, so calls caused by reaching the pose do not count.
        f.scene.onChange([&calls] { ++calls; });
        c.update(*f.machine);
        // Only whether a call came is checked, so one update may cause several.
        EXPECT_EQ(calls > 0, c.calls) << c.name;
    }
}

}  // namespace
}  // namespace whiskora
