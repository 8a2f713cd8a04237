/*
 * Checks when the pointer estimate trusts its own sums of device movements and when it asks the
 * display server instead. Each case is a short script of steps, run in order against a scripted
 * server that counts the questions. The test then compares the last location, whether it was
 * estimated, and the number of questions, so a right position reached by asking too often still
 * fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "input/EstimatedPointer.h"

namespace whiskora {
namespace {

// An X server under the test's control, which counts how often it is asked.
class ScriptedServer final : public ServerPointer {
public:
    std::optional<Point> pointer;
    bool moved = false;
    int asks = 0;

    // Reading the flag leaves it set; ask() is what clears it, so one reported movement counts
    // until the server is next asked.
    bool movedSinceAsked() override { return moved; }
    std::optional<Point> ask() override {
        ++asks;
        moved = false;
        return pointer;
    }
};

// One step of a script; a and b are ignored by the two locating steps.
struct LocatingStep {
    enum Kind {
        // The server's pointer is put at (a, b) where the server sees nothing, or moves there in
        // its sight, which it tells.
        serverAt,
        serverMovesTo,
        // The devices move by (a, b), y down.
        by,
        // A movement of the devices is located, away from the cat or near it.
        locate,
        locateNearCat,
    } kind;
    double a = 0;
    double b = 0;
};

struct LocatingCase {
    const char* name;
    std::vector<LocatingStep> steps;
    // What the last step located.
    std::optional<EstimatedPointer::Location> last;
    // Questions put to the server over the whole script, not just by the last step.
    int asks;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by it instead of
// dumping its bytes.
void PrintTo(const LocatingCase& c, std::ostream* os) { *os << c.name; }

class Locating : public ::testing::TestWithParam<LocatingCase> {};

TEST_P(Locating, AsksTheServerOnlyWhenItMayKnowBetter) {
    const LocatingCase& c = GetParam();
    ScriptedServer server;
    EstimatedPointer pointer(server);
    pointer.estimate().setScreens({{0, 0, 1920, 1080}});
    std::optional<EstimatedPointer::Location> located;
    for (const LocatingStep& step : c.steps) {
        switch (step.kind) {
            // Leaves `moved` alone: the server knows the new place but gives no word of it, unlike
            // serverMovesTo.
            case LocatingStep::serverAt: server.pointer = Point{step.a, step.b}; break;
            case LocatingStep::serverMovesTo:
                server.pointer = Point{step.a, step.b};
                server.moved = true;
                break;
            case LocatingStep::by: pointer.estimate().moveBy(step.a, step.b); break;
            // Each locating step overwrites the result, so earlier ones matter through the
            // estimate and the count they leave behind.
            case LocatingStep::locate: located = pointer.locate(false); break;
            case LocatingStep::locateNearCat: located = pointer.locate(true); break;
        }
    }
    // Has to be an ASSERT: the checks below dereference c.last, which must hold a value whenever
    // `located` does.
    ASSERT_EQ(located.has_value(), c.last.has_value());
    if (located) {
        EXPECT_EQ(located->at, c.last->at);
        EXPECT_EQ(located->estimated, c.last->estimated);
    }
    EXPECT_EQ(server.asks, c.asks);
}

// Movements count y down but locations count it up: from (500, 500), moves of (10, 20) and (10, 0)
// end at (520, 480). In the stale case the server repeats (500, 500), its earlier answer, so the
// estimate of (600, 500) stands although a second question was spent. Near the cat the second
// answer is stale in the same way, while the third, (503, 500), is new and replaces the estimate.
INSTANTIATE_TEST_SUITE_P(
    Cases, Locating,
    ::testing::Values(
        LocatingCase{"TheFirstMovementAsksAndTheAnswerStartsTheEstimate",
                     {{LocatingStep::serverAt, 500, 500}, {LocatingStep::locate}}, EstimatedPointer::Location{{500, 500}, true}, 1},
        LocatingCase{"WithoutWordOfAMovementTheEstimateMovesUnasked",
                     {{LocatingStep::serverAt, 500, 500}, {LocatingStep::locate}, {LocatingStep::by, 10, 20}, {LocatingStep::locate}, {LocatingStep::by, 10, 0},
                      {LocatingStep::locate}},
                     EstimatedPointer::Location{{520, 480}, true}, 1},
        LocatingCase{"WordOfAMovementAsksAndTheFreshAnswerTakesOver",
                     {{LocatingStep::serverAt, 500, 500}, {LocatingStep::locate}, {LocatingStep::by, 100, 0}, {LocatingStep::serverMovesTo, 590, 505},
                      {LocatingStep::locate}},
                     EstimatedPointer::Location{{590, 505}, false}, 2},
        LocatingCase{"TheWordIsTakenOnce",
                     {{LocatingStep::serverAt, 500, 500}, {LocatingStep::locate}, {LocatingStep::serverMovesTo, 590, 505}, {LocatingStep::locate},
                      {LocatingStep::by, 10, 0}, {LocatingStep::locate}},
                     EstimatedPointer::Location{{600, 505}, true}, 2},
        LocatingCase{"AnAnswerWhereTheServerHadItLastIsStale",
                     {{LocatingStep::serverAt, 500, 500}, {LocatingStep::locate}, {LocatingStep::by, 100, 0}, {LocatingStep::serverMovesTo, 500, 500},
                      {LocatingStep::locate}},
                     EstimatedPointer::Location{{600, 500}, true}, 2},
        LocatingCase{"NearTheCatEveryMovementAsks",
                     {{LocatingStep::serverAt, 500, 500}, {LocatingStep::locateNearCat}, {LocatingStep::by, 1, 0}, {LocatingStep::locateNearCat},
                      {LocatingStep::serverAt, 503, 500}, {LocatingStep::by, 1, 0}, {LocatingStep::locateNearCat}},
                     EstimatedPointer::Location{{503, 500}, false}, 3},
        LocatingCase{"NothingWhileNothingIsKnown", {{LocatingStep::by, 10, 0}, {LocatingStep::locate}}, std::nullopt, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace whiskora
