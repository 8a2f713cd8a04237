/*
 * Checks the model that turns the state of the cat into the scene its view draws. One group covers
 * when the view is woken and how often it needs frames, another the colours in the middle of an
 * animation, and the last the reuse of one scene object from frame to frame. Each case builds its
 * own fixture, changes the machine, advances the virtual loop and asks the model for the scene at
 * the loop's present time. Only time the test itself adds goes by, so animations can be sampled at
 * exact moments.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "effects/Curves.h"
#include "engine/testing/TestWorld.h"
#include "platform/testing/AllocationCount.h"
#include "sprite/SpriteImage.h"
#include "tests/presentation/SceneFixture.h"

namespace whiskora {
namespace {

// The view redraws its whole scene on every call; updates that cannot change the picture, like the
// wag that ticks on in every pose, must not wake it.
TEST(SceneModel, CallsOnlyOnUpdatesThatMayChangeThePicture) {
    const Animation heatAnimation{AnimationCurve::linear, 0.2};
    // Flips the value so that it is new each time. A silent model has then judged the pose, and
    // has not merely seen an equal value.
    const auto toggleWag = [](PetStateMachine& m) { TestWorld::put(m.wagTick, !m.wagTick.get()); };
    // The before step brings the machine into its pose ahead of the listener, so only calls caused
    // by update are counted. An empty one is skipped, as calling an empty std::function throws.
    const struct {
        const char* name;
        std::function<void(PetStateMachine&)> before;
        std::function<void(PetStateMachine&)> update;
        bool calls;
    } cases[] = {
        {"wag tick while seated", {}, toggleWag, false},
        {"wag tick while hidden", [](PetStateMachine& m) { m.hide(); }, toggleWag, false},
        {"wag tick while typing", [](PetStateMachine& m) { TestWorld::transition(m, PetState::typing(0), true); }, toggleWag, false},
        {"wag tick while stretching", [](PetStateMachine& m) { TestWorld::transition(m, PetState::stretching(), true); }, toggleWag, true},
        {"equal heat", {}, [&](PetStateMachine& m) { TestWorld::put(m.typingHeat, 0.0, heatAnimation); }, false},
        {"new heat", {}, [&](PetStateMachine& m) { TestWorld::put(m.typingHeat, 0.5, heatAnimation); }, true},
        {"equal blip", {}, [](PetStateMachine& m) { m.setBlipping(false); }, false},
        {"blip", {}, [](PetStateMachine& m) { m.setBlipping(true); }, true},
        {"state", {}, [](PetStateMachine& m) { TestWorld::transition(m, PetState::stretching(), true); }, true},
        {"the same gaze again", [](PetStateMachine& m) { TestWorld::transition(m, PetState::looking(Direction::left), true); },
         [](PetStateMachine& m) { TestWorld::transition(m, PetState::looking(Direction::left), true); }, false},
        {"another gaze", [](PetStateMachine& m) { TestWorld::transition(m, PetState::looking(Direction::left), true); },
         [](PetStateMachine& m) { TestWorld::transition(m, PetState::looking(Direction::up), true); }, true},
        {"the same message again", [](PetStateMachine& m) { m.setPurrMessage("Hi"); },
         [](PetStateMachine& m) { m.setPurrMessage("Hi"); }, false},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        if (c.before) c.before(*f.machine);
        int calls = 0;
        f.scene.onChange([&calls] { ++calls; });
        c.update(*f.machine);
        // One change may touch several values and call more than once, so the test asks only
        // whether there was a call.
        EXPECT_EQ(calls > 0, c.calls) << c.name;
    }
}

// Frames come twice as often for the blip's beams as for the rest, and not at all when still.
TEST(SceneModel, FramesComeAsOftenAsWhatMovesNeeds) {
    const Animation heatAnimation{AnimationCurve::linear, 0.2};
    // The inner function copies what it uses, because value is gone by the time the case runs it.
    const auto heat = [&](double value) { return [=](PetStateMachine& m) { TestWorld::put(m.typingHeat, value, heatAnimation); }; };
    // Goes back to idle at once, so the hearts already on their way are what keeps the frames
    // coming, not the petting pose.
    const auto petted = [](PetStateMachine& m) {
        TestWorld::transition(m, PetState::petting(), true);
        TestWorld::transition(m, PetState::idle(), true);
    };
    const std::optional<Seconds> none;
    // The heat takes 0.2 s, so it moves at 0.1 s and rests at 0.3 s. Full heat has arrived by 0.5
    // s too, yet its steam still needs frames. No interval means that the view can stop drawing
    // until the next change.
    const struct {
        const char* name;
        std::function<void(PetStateMachine&)> change;
        Seconds after;
        std::optional<Seconds> interval;
    } cases[] = {
        {"seated", [](PetStateMachine&) {}, 0, none},
        {"heat on its way", heat(0.5), 0.1, SceneModel::calmFrameInterval},
        {"heat arrived, below the steam", heat(0.5), 0.3, none},
        {"steam rising over a hot cat", heat(1.0), 0.5, SceneModel::calmFrameInterval},
        {"hearts rising", petted, 0.5, SceneModel::calmFrameInterval},
        {"hearts gone", petted, 2, none},
        {"blip on its way", [](PetStateMachine& m) { m.setBlipping(true); }, 0.1, SceneModel::quickFrameInterval},
        {"blip arrived", [](PetStateMachine& m) { m.setBlipping(true); }, 1, none},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        c.change(*f.machine);
        f.loop.advance(c.after);
        EXPECT_EQ(f.scene.frameIntervalAt(f.loop.now()), c.interval) << c.name;
    }
}

// The cells of the pose shown now, coloured with the given heat and tint amounts.
SpriteImage cellsWith(const PetStateMachine& machine, double heat, double stretch, double water) {
    SpriteLook look = SpriteLook::of(machine);
    look.typingHeat = heat;
    look.stretchColorAmount = stretch;
    look.waterColorAmount = water;
    return spriteImage(look);
}

// Mid-animation every cell is old + (new - old) * curve(t), channel by channel, in the pose shown
// at that moment: the wag ticks every 0.15 s during the tints' 0.3 s and shows at once.
TEST(SceneModel, EveryCellPassesFromItsOldColourToItsNewAlongTheCurve) {
    // The state is captured by value, since the returned function runs long after this call has
    // ended.
    const auto toState = [](PetState state) { return [state](PetStateMachine& m) { TestWorld::transition(m, state, true); }; };
    const struct {
        const char* name;
        std::function<void(PetStateMachine&)> before;
        std::function<void(PetStateMachine&)> change;
        Animation animation;
        std::array<double, 3> from;  // heat, stretch amount, water amount
        std::array<double, 3> to;
    } cases[] = {
        {"water reminder handing over to stretch", toState(PetState::waterReminder()), toState(PetState::stretchReminder()),
         {AnimationCurve::easeInOut, 0.3}, {0, 0, 1}, {0, 1, 0}},
        {"stretch tint in", {}, toState(PetState::stretchReminder()), {AnimationCurve::easeInOut, 0.3}, {0, 0, 0}, {0, 1, 0}},
        {"stretch tint out", toState(PetState::stretchReminder()), toState(PetState::idle()),
         {AnimationCurve::easeInOut, 0.3}, {0, 1, 0}, {0, 0, 0}},
        {"water tint in", {}, toState(PetState::waterReminder()), {AnimationCurve::easeInOut, 0.3}, {0, 0, 0}, {0, 0, 1}},
        {"heat", {}, [](PetStateMachine& m) { TestWorld::put(m.typingHeat, 0.8, Animation{AnimationCurve::linear, 0.2}); },
         {AnimationCurve::linear, 0.2}, {0, 0, 0}, {0.8, 0, 0}},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        if (c.before) c.before(*f.machine);
        // Lets the 0.3 s tint started by the before step finish, so that the change begins from
        // settled colours.
        f.advance(1);
        c.change(*f.machine);
        Seconds elapsed = 0;
        // These are times since the change, while advance takes a step, so the time already passed
        // is subtracted: from 0.04 to 0.1 the loop moves by 0.06.
        for (Seconds at : {0.0, 0.04, 0.1, 0.17, 0.25, 0.35}) {
            f.advance(at - elapsed);
            elapsed = at;
            // Halfway through the linear heat, 0.1 / 0.2 gives 0.5 and each channel is at the
            // middle of its two ends. The ratio passes 1 after the end, as 0.25 / 0.2 = 1.25 does,
            // so the resting colours are sampled as well.
            const double eased = evaluate(c.animation.curve, at / c.animation.duration);
            // Both ends are built again at each step from the pose of that moment. With ends kept
            // from the start, a wag tick in between would look like a wrong colour.
            const SpriteImage from = cellsWith(*f.machine, c.from[0], c.from[1], c.from[2]);
            const SpriteImage to = cellsWith(*f.machine, c.to[0], c.to[1], c.to[2]);
            const SpriteImage shown = f.scene.sceneAt(f.loop.now()).cells;
            int wrong = 0;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // The colours themselves are blended, not the amounts. This matters when water
                // hands over to stretch, where two amounts change at once and the cells must pass
                // straight from one tint to the other.
                const auto expected = [&](double Color::*channel) {
                    return from[i].*channel + (to[i].*channel - from[i].*channel) * eased;
                };
                for (double Color::*channel : {&Color::red, &Color::green, &Color::blue, &Color::opacity}) {
                    // The counter goes up only on a mismatch, and only the first one is described.
                    // A wrong curve would otherwise print a message for nearly every channel of
                    // the picture. The small tolerance allows for rounding.
                    if (std::abs(shown[i].*channel - expected(channel)) > 1e-9 && wrong++ == 0) {
                        // Cells are stored row by row, so the remainder is the column and the
                        // quotient the row.
                        ADD_FAILURE() << c.name << " at " << at << " s: cell " << i % gridSize << "," << i / gridSize
                                      << " has " << shown[i].*channel << ", expected " << expected(channel);
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << c.name << " at " << at << " s";
        }
    }
}

// Everything a scene can hold at once: bubble, badge, hearts, steam fading in, the fur's heat
// animating.
void makeBusy(SceneFixture& f) {
    PetStateMachine& m = *f.machine;
    // Longer than the small buffer that common std::string implementations keep inside the object,
    // so copying it into a fresh string would allocate.
    m.setPurrMessage("A purr message long enough to need the heap");
    m.setShowPurrMessage(true);
    m.startPomodoro();
    TestWorld::transition(m, PetState::petting(), true);
    f.loop.advance(1.3);
    TestWorld::put(m.typingHeat, 1.0, Animation{AnimationCurve::linear, 0.2});
    f.loop.advance(0.05);
}

// The view fills one kept scene frame after frame: nothing an earlier frame left in it may show.
TEST(SceneModel, AKeptSceneFilledAgainIsTheSceneOfNow) {
    const struct {
        const char* name;
        std::function<void(PetStateMachine&)> change;
    } cases[] = {
        {"all gone", [](PetStateMachine& m) {
             m.setShowPurrMessage(false);
             m.stopPomodoro();
             TestWorld::put(m.typingHeat, 0.0);
             TestWorld::transition(m, PetState::idle(), true);
         }},
        {"hidden", [](PetStateMachine& m) { m.hide(); }},
        {"squashed", [](PetStateMachine& m) { m.setBlipping(true); }},
        {"shorter message", [](PetStateMachine& m) { m.setPurrMessage("Hi"); }},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        makeBusy(f);
        ViewScene kept = f.scene.sceneAt(f.loop.now());
        // Proves that the scene really holds every part first. Without this, leftovers could not
        // show and the cases would pass for nothing.
        ASSERT_TRUE(kept.bubbleText && kept.badgeText && !kept.hearts.empty() && kept.steamOpacity > 0) << c.name;
        c.change(*f.machine);
        // Two seconds are enough for the hearts to fade and for the heat and the blip to arrive,
        // so the new scene differs clearly from the kept one.
        f.loop.advance(2);
        f.scene.fillScene(f.loop.now(), kept);
        // The comparison is with a scene built from nothing, so a field that fillScene forgets to
        // reset shows up as a difference.
        EXPECT_TRUE(kept == f.scene.sceneAt(f.loop.now())) << c.name;
    }
}

TEST(SceneModel, AFrameOfABusySceneAllocatesNothing) {
    SceneFixture f;
    makeBusy(f);
    ViewScene kept;
    // The first fill may allocate, as the empty scene has to get its storage. It stays outside the
    // count, and the frames below must manage with what it left.
    f.scene.fillScene(f.loop.now(), kept);
    // Frames between two hearts, while the heat and the steam's fade still run.
    std::size_t allocations = 0;
    // Five steps of 0.02 s bring the heat from 0.05 s to 0.15 s, still short of its 0.2 s, so each
    // counted frame falls inside the animation.
    for (int frame = 0; frame < 5; ++frame) {
        f.loop.advance(0.02);
        // Made after the loop has advanced and read right after the fill, so allocations by timers
        // or by the machine are not blamed on the frame.
        AllocationCount count;
        f.scene.fillScene(f.loop.now(), kept);
        allocations += count.value();
    }
    // A scene at rest could pass without doing any work; a frame interval shows that something was
    // still moving at the end.
    EXPECT_TRUE(f.scene.frameIntervalAt(f.loop.now()));
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace whiskora
