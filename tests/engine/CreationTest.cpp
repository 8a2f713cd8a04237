/*
 * Checks what the engine makes of a saved store when it is created: which intervals, message and
 * flag it takes from the text, and what the store holds afterwards. The fixture leaves the machine
 * uncreated, so each table row first fills the store, then calls start(), then compares the
 * machine's values and the whole store with what the row expects. A separate test pins starting
 * values that no row looks at, such as the paw, the pomodoro and the time stamps.
 */
#include <map>
#include <ostream>
#include <string>

#include "EngineFixture.h"

namespace whiskora {
namespace {

using Values = std::map<std::string, std::string>;

// One row: `saved` goes into the store before creation, and `afterStart` is the complete store
// expected afterwards, so an extra or missing key fails the row just as a wrong value does.
struct CreationCase {
    const char* name;
    Values saved;
    WaterInterval water;
    StretchInterval stretch;
    std::string message;
    bool showMessage;
    Values afterStart;
};

// GoogleTest finds this by the argument's namespace and prints the row's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.name; }

class CreationTest : public EngineTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(CreationTest, ReadsTheStoreAndWritesItBack) {
    const CreationCase& c = GetParam();
    for (const auto& [key, value] : c.saved) store.writeText(key, value);
    start();

    EXPECT_EQ(machine->waterInterval.get(), c.water);
    EXPECT_EQ(machine->stretchInterval.get(), c.stretch);
    // Both countdowns begin at the full interval: a saved 600 leaves 600 to go, off leaves 0, and
    // a saved -5 is kept as -5, not raised to 0.
    EXPECT_EQ(machine->timeUntilWater.get(), c.water.rawValue());
    EXPECT_EQ(machine->timeUntilStretch.get(), c.stretch.rawValue());
    EXPECT_EQ(machine->basePurrMessage.get(), c.message);
    EXPECT_EQ(machine->baseShowPurrMessage.get(), c.showMessage);
    // With no reminder showing, the bubble's text and flag equal the user's own, which the base
    // values hold.
    EXPECT_EQ(machine->purrMessage.get(), c.message);
    EXPECT_EQ(machine->showPurrMessage.get(), c.showMessage);
    EXPECT_EQ(store.values(), c.afterStart);
    // A countdown that begins at 0 or -5 does not show a reminder by creation alone.
    EXPECT_EQ(state(), PetState::idle());
}

// What creation adds to an empty store: both intervals, but no message keys.
const Values kDefaultsWritten{{"stretchInterval", "2700"}, {"waterInterval", "3600"}};

// Takes `values` by copy, so the shared defaults stay as they are. A key in `more` replaces the
// one already there: the defaults with waterInterval "0" keep stretchInterval at "2700".
Values with(Values values, const Values& more) {
    for (const auto& [key, value] : more) values[key] = value;
    return values;
}

// A missing interval gets its default, but text that is no whole number, such as "often" or "1.5",
// turns it off and is written back as "0". The flag counts only when the message key is present:
// alone, its "true" stays in the store and nothing is shown. Beside a message, a missing flag or
// "42x" becomes "false", and "1" becomes "true".
INSTANTIATE_TEST_SUITE_P(
    Stores, CreationTest,
    ::testing::Values(
        CreationCase{"Empty", {}, WaterInterval::custom(3600), StretchInterval::custom(2700), "", false,
                     kDefaultsWritten},
        CreationCase{"SavedIntervals",
                     {{"waterInterval", "600"}, {"stretchInterval", "1200"}},
                     WaterInterval::custom(600), StretchInterval::custom(1200), "", false,
                     {{"waterInterval", "600"}, {"stretchInterval", "1200"}}},
        CreationCase{"ZeroMeansOff", {{"waterInterval", "0"}}, WaterInterval::off(), StretchInterval::custom(2700),
                     "", false, with(kDefaultsWritten, {{"waterInterval", "0"}})},
        CreationCase{"NegativeKept", {{"stretchInterval", "-5"}}, WaterInterval::custom(3600),
                     StretchInterval::custom(-5), "", false, with(kDefaultsWritten, {{"stretchInterval", "-5"}})},
        CreationCase{"TextUnderIntervalsIsOff",
                     {{"waterInterval", "often"}, {"stretchInterval", "true"}},
                     WaterInterval::off(), StretchInterval::off(), "", false,
                     {{"waterInterval", "0"}, {"stretchInterval", "0"}}},
        CreationCase{"FractionUnderIntervalIsOff", {{"stretchInterval", "1.5"}}, WaterInterval::custom(3600),
                     StretchInterval::off(), "", false, with(kDefaultsWritten, {{"stretchInterval", "0"}})},
        CreationCase{"FlagWithoutMessageIgnored", {{"userShowPurrMessage", "true"}}, WaterInterval::custom(3600),
                     StretchInterval::custom(2700), "", false,
                     with(kDefaultsWritten, {{"userShowPurrMessage", "true"}})},
        CreationCase{"EmptyMessageCountsAsPresent",
                     {{"userPurrMessage", ""}, {"userShowPurrMessage", "true"}},
                     WaterInterval::custom(3600), StretchInterval::custom(2700), "", true,
                     with(kDefaultsWritten, {{"userPurrMessage", ""}, {"userShowPurrMessage", "true"}})},
        CreationCase{"MessageWithoutFlagIsHidden", {{"userPurrMessage", "purr"}}, WaterInterval::custom(3600),
                     StretchInterval::custom(2700), "purr", false,
                     with(kDefaultsWritten, {{"userPurrMessage", "purr"}, {"userShowPurrMessage", "false"}})},
        CreationCase{"WrongKindFlagReadsFalse",
                     {{"userPurrMessage", "purr"}, {"userShowPurrMessage", "42x"}},
                     WaterInterval::custom(3600), StretchInterval::custom(2700), "purr", false,
                     with(kDefaultsWritten, {{"userPurrMessage", "purr"}, {"userShowPurrMessage", "false"}})},
        CreationCase{"NumberUnderMessageIsItsText",
                     {{"userPurrMessage", "12"}, {"userShowPurrMessage", "1"}},
                     WaterInterval::custom(3600), StretchInterval::custom(2700), "12", true,
                     with(kDefaultsWritten, {{"userPurrMessage", "12"}, {"userShowPurrMessage", "true"}})}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.name); });

TEST_F(EngineTest, CreationStartsWithTheInitialValues) {
    start();
    EXPECT_FALSE(machine->isHiding.get());
    EXPECT_FALSE(machine->isBlipping.get());
    EXPECT_EQ(machine->typingHeat.get(), 0.0);
    EXPECT_EQ(machine->stretchColorAmount.get(), 0.0);
    EXPECT_EQ(machine->waterColorAmount.get(), 0.0);
    EXPECT_FALSE(machine->wagTick.get());
    EXPECT_EQ(machine->lastTypedPaw.get(), PawSide::left);
    EXPECT_FALSE(machine->isPomodoroActive.get());
    EXPECT_EQ(machine->pomodoroTimeRemaining.get(), 0);
    // Creation sets both stamps to the current time, so a gaze report in the first 0.05 s already
    // comes too soon.
    EXPECT_EQ(machine->lastInteractionTime(), loop.now());
    EXPECT_EQ(machine->lastDirectionChange(), loop.now());
    EXPECT_EQ(machine->keystrokeCount(), 0u);
}

}  // namespace
}  // namespace whiskora
