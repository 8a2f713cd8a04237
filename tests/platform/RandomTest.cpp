/*
 * Checks the system's random source by its ranges and the shape of its ids, and the scripted one
 * by the exact values it returns.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/SystemRandom.h"
#include "platform/testing/ScriptedRandom.h"

namespace whiskora {
namespace {

TEST(SystemRandom, StaysInClosedRangesAndMakesDistinctVersion4Uuids) {
    SystemRandom random;
    std::set<int> ints;
    // With 2000 draws, missing one of the five values is practically impossible, so the count
    // below can be exact.
    for (int i = 0; i < 2000; ++i) {
        const int v = random.uniformInt(1, 5);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        ints.insert(v);
        const double d = random.uniformDouble(-15.0, 15.0);
        ASSERT_GE(d, -15.0);
        ASSERT_LE(d, 15.0);
    }
    EXPECT_EQ(ints.size(), 5u);

    // The third group starts with the version digit 4, the fourth with the variant digit, one of
    // 8, 9, a and b.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        auto id = random.uuid();
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100u);
}

TEST(ScriptedRandom, ScriptThenTopOfRange) {
    ScriptedRandom random;
    random.pushInt(1);
    random.pushDouble(0.01);
    EXPECT_EQ(random.uniformInt(1, 5), 1);
    // The script holds no more integers, so the upper bound comes back; the waiting 0.01 is left
    // for uniformDouble.
    EXPECT_EQ(random.uniformInt(1, 5), 5);
    EXPECT_EQ(random.uniformDouble(0, 1), 0.01);
    EXPECT_EQ(random.uniformDouble(0, 1), 1.0);
    EXPECT_NE(random.uuid(), random.uuid());
}

}  // namespace
}  // namespace whiskora
