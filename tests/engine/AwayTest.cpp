#include <ostream>

#include "EngineFixture.h"

namespace whiskora {
namespace {

// Both countdowns at 1000 s; the user's last pointer movement at 10 s.
class AwayTest : public EngineTest {
protected:
    void SetUp() override {
        store.writeText("stretchInterval", "1000");
        store.writeText("waterInterval", "1000");
        store.writeText("pauseRemindersWhileAway", "true");
        start();
        advanceTo(10.0);
        moveThePointer();
    }

    void moveThePointer() {
        machine->updateDirection(Direction::left);
        drain();
    }
    // Moves the pointer every minute meanwhile.
    void stayAround(Seconds seconds) {
        for (; seconds > 60; seconds -= 60) {
            advance(60.0);
            moveThePointer();
        }
        advance(seconds);
    }
    std::int64_t stretch() const { return machine->timeUntilStretch.get(); }
    std::int64_t water() const { return machine->timeUntilWater.get(); }
};

struct Absence {
    const char* name;
    Seconds length;  // from the last movement at 10 s to the return
    std::int64_t stretch;
    std::int64_t water;  // both 10 s after the return
};

void PrintTo(const Absence& a, std::ostream* os) { *os << a.name; }

class IdleAbsenceTest : public AwayTest, public ::testing::WithParamInterface<Absence> {};

// Away from the tick at 130 s (two minutes after the movement): ticks 1 to 129 have counted.
TEST_P(IdleAbsenceTest, CountdownsStandStillWhileAwayAndALongAbsenceIsAStretchBreak) {
    const Absence& a = GetParam();
    advanceTo(10.0 + a.length);
    moveThePointer();
    advance(10.0);
    EXPECT_EQ(stretch(), a.stretch);
    EXPECT_EQ(water(), a.water);
}

INSTANTIATE_TEST_SUITE_P(
    Away, IdleAbsenceTest,
    ::testing::Values(
        // Never away: ticks 1 to 80 all count.
        Absence{"UnderTwoMinutes", 60.5, 920, 920},
        // Back at 200.5: ticks 201 to 210 count.
        Absence{"ThreeMinutes", 190.5, 861, 861},
        Absence{"JustUnderFiveMinutes", 299.5, 861, 861},
        // The tick that sees the return restarts the stretch countdown; ticks 312 to 320 count it.
        Absence{"FiveMinutes", 300.5, 991, 861},
        Absence{"AnHour", 3600.5, 991, 861}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AwayTest, WithThePauseOffTheCountdownsRunThroughAnyAbsence) {
    machine->setPauseRemindersWhileAway(false);
    EXPECT_EQ(store.values().at("pauseRemindersWhileAway"), "false");
    advanceTo(600.5);
    moveThePointer();
    EXPECT_EQ(stretch(), 400);
    EXPECT_EQ(water(), 400);
}

struct Lock {
    const char* name;
    Seconds unlockAt;
    std::int64_t stretch;  // 10 s after the unlock
};

void PrintTo(const Lock& l, std::ostream* os) { *os << l.name; }

class LockTest : public AwayTest, public ::testing::WithParamInterface<Lock> {};

// Locked at 50.5, right after a movement: ticks 1 to 50 have counted.
TEST_P(LockTest, ALockIsAnAbsenceAtOnceAndTheUnlockTheReturn) {
    advanceTo(50.5);
    moveThePointer();
    machine->setSessionAway(true);
    EXPECT_TRUE(machine->isAway());
    advanceTo(GetParam().unlockAt);
    EXPECT_EQ(stretch(), 950);
    machine->setSessionAway(false);
    advance(10.0);
    EXPECT_EQ(stretch(), GetParam().stretch);
    EXPECT_EQ(water(), 940);
}

INSTANTIATE_TEST_SUITE_P(Away, LockTest,
                         ::testing::Values(Lock{"OneMinute", 110.5, 940}, Lock{"SixMinutes", 400.5, 990}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AwayTest, TimeAsleepCountsTowardsTheBreak) {
    advanceTo(50.5);
    machine->setSessionAway(true);
    advance(10.0);
    machine->registerSleep(3600);
    machine->setSessionAway(false);
    drain();
    EXPECT_EQ(stretch(), 1000);
}

TEST_F(AwayTest, ALongAbsenceAcrossADueReminderRestartsItsCountInstead) {
    machine->stretch().set(StretchInterval::custom(200));
    drain();
    // Reset at 10 s; 119 ticks counted when the absence starts at 130 s, 81 left.
    advanceTo(1000.5);
    EXPECT_NE(state(), PetState::stretchReminder());
    EXPECT_EQ(stretch(), 81);
    moveThePointer();
    // The tick at 1001 restarts it: 200 more ticks, and the next one shows it.
    stayAround(201.0);
    EXPECT_NE(state(), PetState::stretchReminder());
    EXPECT_EQ(stretch(), 0);
    stayAround(1.0);
    EXPECT_EQ(state(), PetState::stretchReminder());
}

class ShowingWhileLockedTest : public AwayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShowingWhileLockedTest, AShowingReminderStaysWhileAwayAndALongAbsenceDismissesOnlyTheStretch) {
    const bool stretchShows = GetParam();
    const PetState reminder = stretchShows ? PetState::stretchReminder() : PetState::waterReminder();
    machine->setPurrMessage("mew");
    if (stretchShows) {
        machine->stretch().set(StretchInterval::custom(5));
    } else {
        machine->water().set(WaterInterval::custom(5));
    }
    drain();
    advance(6.0);
    ASSERT_EQ(state(), reminder);
    const std::string text = machine->purrMessage.get();
    machine->setSessionAway(true);
    advance(600.0);
    EXPECT_EQ(state(), reminder);
    EXPECT_EQ(machine->purrMessage.get(), text);
    machine->setSessionAway(false);
    advance(1.0);
    // The break was taken; the water was not drunk.
    EXPECT_EQ(state(), stretchShows ? PetState::idle() : PetState::waterReminder());
    EXPECT_EQ(machine->purrMessage.get(), stretchShows ? "mew" : text);
}

INSTANTIATE_TEST_SUITE_P(Away, ShowingWhileLockedTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Stretch" : "Water"); });

TEST_F(AwayTest, TurningThePauseOffWhileAwayResumesWithoutABreak) {
    advanceTo(500.5);
    EXPECT_TRUE(machine->isAway());
    machine->setPauseRemindersWhileAway(false);
    EXPECT_FALSE(machine->isAway());
    advance(10.0);
    EXPECT_EQ(stretch(), 871 - 10);
    EXPECT_EQ(water(), 871 - 10);
}

}  // namespace
}  // namespace whiskora
