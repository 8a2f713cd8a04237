/*
 * Drives HeartSpawner on a virtual loop and checks when hearts appear, when they go and what they
 * record. The spawner listens to the machine's state stream: petting starts a repeating timer, and
 * each heart gets its own removal deadline. Most tests force the state, advance the loop and
 * compare the logged changes; the last one reaches petting through real strokes. Random draws are
 * scripted or recorded, so ids, positions and ranges are predictable.
 */
#include "effects/HeartSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/TestWorld.h"

namespace whiskora {
namespace {

// What the list held after each change, and when.
struct Change {
    Seconds at;
    std::vector<std::string> ids;
};

// The spawner follows the machine's state, which the tests force.
class HeartSpawnerTest : public ::testing::Test, public TestWorld {
protected:
    // The watch starts only after the spawner is built, so a heart spawned during construction is
    // in particles() but not in changes. The callback reads the list itself, so the list must
    // already be updated when it runs.
    void create() {
        spawner = std::make_unique<HeartSpawner>(loop, random, machine->currentState.stream());
        watch = spawner->onChange([this] { changes.push_back({loop.elapsed(), ids()}); });
    }

    std::vector<std::string> ids() const {
        std::vector<std::string> result;
        for (const HeartParticle& particle : spawner->particles()) result.push_back(particle.id);
        return result;
    }

    // Matches the ids the scripted random hands out, counted from 1. Only a single digit keeps the
    // last group at twelve characters.
    static std::string id(int n) { return "00000000-0000-4000-8000-" + std::string(11, '0') + std::to_string(n); }

    void expectChanges(const std::vector<Change>& expected) {
        // Ends this helper on a mismatch, so that the loop below cannot index past the shorter
        // list.
        ASSERT_EQ(changes.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(changes[i].at, expected[i].at, 1e-9) << "change " << i;
            EXPECT_EQ(changes[i].ids, expected[i].ids) << "change " << i;
        }
    }

    std::unique_ptr<HeartSpawner> spawner;
    // Declared after the spawner and so destroyed before it; both go before the loop and the
    // machine in the TestWorld base.
    Subscription watch;
    std::vector<Change> changes;
};

TEST_F(HeartSpawnerTest, PettingForAMomentSpawnsEveryPointSixSecondsAndDropsEachAfterOnePointSix) {
    create();
    force(PetState::petting());
    advance(1.3);
    force(PetState::idle());
    EXPECT_FALSE(spawner->isSpawning());
    advance(5);
    expectChanges({
        {0.0, {id(1)}},
        {0.6, {id(1), id(2)}},
        {1.2, {id(1), id(2), id(3)}},
        {1.6, {id(2), id(3)}},
        {2.2, {id(3)}},
        {2.8, {}},
    });
}

// The first heart goes at 1.6 s, before the fourth comes at 1.8 s, so there are never four. Each
// heart takes two draws, start and drift, which makes 34 for 17 hearts.
TEST_F(HeartSpawnerTest, SteadyPettingKeepsAtMostThreeAlive) {
    create();
    force(PetState::petting());
    std::size_t most = 0;
    for (int tick = 0; tick < 1000; ++tick) {
        advance(0.01);
        most = std::max(most, spawner->particles().size());
    }
    EXPECT_EQ(most, 3u);
    EXPECT_EQ(random.doubleDraws(), 2 * 17);  // hearts at 0, 0.6, … 9.6 s
    EXPECT_TRUE(spawner->isSpawning());
}

// A timer restarted at 0.3 s would bring the second heart at 0.9 s, after the test's end at 0.7 s,
// instead of at 0.6 s.
TEST_F(HeartSpawnerTest, RepublishedPettingNeitherSpawnsNorRestartsTheTimer) {
    create();
    force(PetState::petting());
    advance(0.3);
    force(PetState::petting());
    advance(0.4);
    expectChanges({{0.0, {id(1)}}, {0.6, {id(1), id(2)}}});
}

// The new petting at 0.5 s has its own timer, so the next heart comes at 1.1 s. A timer left over
// from the first petting would have added one at 0.6 s.
TEST_F(HeartSpawnerTest, PettingAgainSpawnsAtOnceBesideTheSurvivors) {
    create();
    force(PetState::petting());
    advance(0.3);
    force(PetState::looking(Direction::left));
    advance(0.2);
    force(PetState::petting());
    advance(0.7);
    expectChanges({
        {0.0, {id(1)}},
        {0.5, {id(1), id(2)}},
        {1.1, {id(1), id(2), id(3)}},
    });
}

TEST_F(HeartSpawnerTest, StartsFromTheStateCurrentAtSubscription) {
    create();
    EXPECT_FALSE(spawner->isSpawning());
    advance(1);
    EXPECT_TRUE(changes.empty());

    // The old spawner must be gone before petting is forced, or it would react to the change
    // itself; the new one has to find petting already in place.
    spawner.reset();
    force(PetState::petting());
    create();
    EXPECT_TRUE(spawner->isSpawning());
    EXPECT_EQ(spawner->particles().size(), 1u);
}

TEST_F(HeartSpawnerTest, EachHeartRecordsItsStartDriftAndSpawnTime) {
    random.pushDouble(-15);
    random.pushDouble(20);
    random.pushDouble(3.5);
    random.pushDouble(-7.25);
    create();
    // Moves the clock off its start, so that a spawn time left at the loop's beginning would show
    // up below.
    advance(0.25);
    force(PetState::petting());
    advance(0.6);
    ASSERT_EQ(spawner->particles().size(), 2u);
    const HeartParticle& first = spawner->particles()[0];
    const HeartParticle& second = spawner->particles()[1];
    EXPECT_EQ(first.initialX, -15);
    EXPECT_EQ(first.drift, 20);
    EXPECT_NEAR(secondsBetween(first.spawnedAt, loop.now()), 0.6, 1e-9);
    EXPECT_EQ(second.initialX, 3.5);
    EXPECT_EQ(second.drift, -7.25);
    EXPECT_EQ(second.spawnedAt, loop.now());
}

// Records the ranges asked for.
class RangeRecordingRandom final : public Random {
public:
    int uniformInt(int low, int) override { return low; }
    double uniformDouble(double low, double high) override {
        ranges.emplace_back(low, high);
        return low;
    }
    // With one id for every heart, a removal that searched by id could not tell them apart.
    std::string uuid() override { return "same-for-every-heart"; }
    std::vector<std::pair<double, double>> ranges;
};

// The spawner draws from its own recorder, so the machine's draws stay out of the list. Comparing
// the whole list also proves that one heart takes exactly two draws, start before drift.
TEST_F(HeartSpawnerTest, DrawsStartWithinFifteenAndDriftWithinTwentyPoints) {
    RangeRecordingRandom ranges;
    HeartSpawner drawing(loop, ranges, machine->currentState.stream());
    force(PetState::petting());
    const std::vector<std::pair<double, double>> expected{{-15.0, 15.0}, {-20.0, 20.0}};
    EXPECT_EQ(ranges.ranges, expected);
}

// Removing by id would clear all three hearts at the first deadline; one must go at each.
TEST_F(HeartSpawnerTest, RemovalTakesOneHeartPerDeadlineEvenWithEqualIds) {
    RangeRecordingRandom sameIds;
    HeartSpawner twins(loop, sameIds, machine->currentState.stream());
    force(PetState::petting());
    advance(1.3);
    force(PetState::idle());
    ASSERT_EQ(twins.particles().size(), 3u);
    advance(0.3);  // 1.6 s
    EXPECT_EQ(twins.particles().size(), 2u);
    advance(0.6);  // 2.2 s
    EXPECT_EQ(twins.particles().size(), 1u);
    advance(0.6);  // 2.8 s
    EXPECT_EQ(twins.particles().size(), 0u);
}

// At 0.7 s the next spawn, due at 1.2 s, and two removals, due at 1.6 and 2.2 s, are still
// pending, and all fall within the 3 s advanced. The forced states check that the state
// subscription ended too; an unchanged draw count means no heart was made.
TEST_F(HeartSpawnerTest, PendingRemovalsAndTheTimerOutliveTheSpawnerHarmlessly) {
    create();
    force(PetState::petting());
    advance(0.7);
    watch.cancel();
    spawner.reset();
    const int draws = random.doubleDraws();
    force(PetState::idle());
    force(PetState::petting());
    advance(3);
    EXPECT_EQ(random.doubleDraws(), draws);
}

TEST(HeartSpawnerOnThePet, StrokingTheCatLongEnoughMakesHearts) {
    TestWorld world;
    HeartSpawner spawner(world.loop, world.random, world.machine->currentState.stream());
    // Stops at the first stroke that brings petting, so only the immediate heart exists; the limit
    // of 20 keeps a failure from looping for ever.
    for (int stroke = 0; stroke < 20 && !spawner.isSpawning(); ++stroke) {
        world.machine->registerPetting(40);
        world.advance(0.1);
    }
    ASSERT_EQ(world.state(), PetState::petting());
    EXPECT_TRUE(spawner.isSpawning());
    EXPECT_EQ(spawner.particles().size(), 1u);
    world.advance(2);  // the stroke ends half a second after the last report
    EXPECT_FALSE(spawner.isSpawning());
    EXPECT_TRUE(spawner.particles().empty());
}

}  // namespace
}  // namespace whiskora
