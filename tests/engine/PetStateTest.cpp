/*
 * Pins how states and reminder intervals compare as plain values, with no machine or clock
 * involved. Priority follows from a state's case alone, while equality also looks at the payload.
 * For intervals, being off is kept apart from a custom length of zero.
 */
#include <gtest/gtest.h>

#include "engine/PetState.h"
#include "engine/ReminderInterval.h"

namespace whiskora {
namespace {

// The payload has no say: typing at 0.3 and at 1.0 both give 60, so a change of heat cannot alter
// which state outranks another.
TEST(PetStateTest, PriorityDependsOnTheCaseAlone) {
    const struct {
        PetState state;
        int priority;
    } cases[] = {
        {PetState::idle(), 0},
        {PetState::stretching(), 40},
        {PetState::looking(Direction::left), 50},
        {PetState::looking(Direction::center), 50},
        {PetState::typing(0.3), 60},
        {PetState::typing(1.0), 60},
        {PetState::petting(), 70},
        {PetState::waterReminder(), 80},
        {PetState::stretchReminder(), 90},
        {PetState::dragging(), 100},
    };
    for (const auto& c : cases) EXPECT_EQ(c.state.priority(), c.priority) << static_cast<int>(c.state.kind());
}

// A zero payload does not blur the cases: typing(0.0) equals neither idle() nor
// looking(Direction::center).
TEST(PetStateTest, EqualityComparesCaseAndPayload) {
    const struct {
        PetState a;
        PetState b;
        bool equal;
    } cases[] = {
        {PetState::typing(0.3), PetState::typing(0.7), false},
        {PetState::typing(0.5), PetState::typing(0.5), true},
        {PetState::looking(Direction::left), PetState::looking(Direction::right), false},
        {PetState::looking(Direction::upLeft), PetState::looking(Direction::upLeft), true},
        {PetState::idle(), PetState::idle(), true},
        {PetState::stretchReminder(), PetState::waterReminder(), false},
        {PetState::typing(0.0), PetState::idle(), false},
        {PetState::looking(Direction::center), PetState::typing(0.0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << static_cast<int>(c.a.kind()) << " vs " << static_cast<int>(c.b.kind());
        // Also compared the other way round, since equality must not depend on which state stands
        // first.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

// rawValue() alone cannot tell whether a reminder is on, as custom(0) and off() both give 0. Code
// that needs to know must compare with off() or ask isCustom().
TEST(ReminderIntervalTest, CustomZeroIsNotOffThoughBothAreZero) {
    EXPECT_NE(StretchInterval::custom(0), StretchInterval::off());
    EXPECT_EQ(StretchInterval::custom(0).rawValue(), 0);
    EXPECT_EQ(StretchInterval::off().rawValue(), 0);
    EXPECT_EQ(WaterInterval::off(), WaterInterval::off());
    EXPECT_EQ(WaterInterval::custom(60), WaterInterval::custom(60));
    EXPECT_NE(WaterInterval::custom(60), WaterInterval::custom(61));
    // Negative lengths are kept as given and still count as custom.
    EXPECT_EQ(WaterInterval::custom(-5).rawValue(), -5);
    EXPECT_TRUE(WaterInterval::custom(-5).isCustom());
}

}  // namespace
}  // namespace whiskora
