/*
 * Checks the loop that stands in for real time in other tests. Time moves only through advance(),
 * which runs queued steps, delayed steps and timers as they fall due. Between beginModal() and
 * endModal() timers are held while steps go on, and missed timers catch up afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/VirtualLoop.h"

namespace whiskora {
namespace {

TEST(VirtualLoop, QueuedStepsRunLaterInPostingOrder) {
    VirtualLoop loop;
    std::vector<std::string> log;
    loop.post([&] {
        log.push_back("a");
        loop.post([&] { log.push_back("c"); });
    });
    loop.post([&] { log.push_back("b"); });
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(loop.runOneStep());
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // "b" was posted before "a" ran and queued "c", so it keeps its place ahead of it.
    loop.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(VirtualLoop, TimersAndDelayedStepsFireInTimeOrderWithTiesInScheduleOrder) {
    VirtualLoop loop;
    std::vector<std::string> log;
    auto repeating = loop.scheduleRepeating(1.0, [&] {
        log.push_back("tick");
        loop.post([&] { log.push_back("queued by tick"); });
    });
    loop.postAfter(1.0, [&] { log.push_back("delayed 1.0"); });
    loop.postAfter(0.5, [&] { log.push_back("delayed 0.5"); });
    auto once = loop.scheduleOnce(1.5, [&] { log.push_back("once"); });

    loop.advance(2.0);
    // At 1.0 the timer was scheduled before the delayed step and goes first, and the step it
    // queues runs before the next item due at that time. The tick at 2.0 shows that the end of an
    // advance is included.
    EXPECT_EQ(log, (std::vector<std::string>{"delayed 0.5", "tick", "queued by tick", "delayed 1.0", "once",
                                             "tick", "queued by tick"}));
    EXPECT_FALSE(once->isValid());
    EXPECT_DOUBLE_EQ(loop.elapsed(), 2.0);
}

TEST(VirtualLoop, InvalidatedTimerNeverFires) {
    VirtualLoop loop;
    int fired = 0;
    auto timer = loop.scheduleRepeating(0.1, [&] { ++fired; });
    // Fires at 0.1, 0.2 and 0.3.
    loop.advance(0.35);
    timer->invalidate();
    loop.advance(1.0);
    EXPECT_EQ(fired, 3);
}

TEST(VirtualLoop, ModalModeHoldsTimersButNotSteps) {
    VirtualLoop loop;
    int ticks = 0;
    int steps = 0;
    auto timer = loop.scheduleRepeating(1.0, [&] { ++ticks; });
    loop.advance(1.0);
    ASSERT_EQ(ticks, 1);

    loop.beginModal();
    loop.postAfter(0.5, [&] { ++steps; });
    loop.post([&] { ++steps; });
    // Time goes from 1.0 to 4.2. The ticks due at 2, 3 and 4 are held, while both steps run.
    loop.advance(3.2);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(steps, 2);

    loop.endModal();
    loop.runUntilIdle();
    EXPECT_EQ(ticks, 2) << "a timer that fell due fires once when the prompt closes";
    loop.advance(0.7);  // 4.9 s: the schedule still says 5.0
    EXPECT_EQ(ticks, 2);
    // Reaches 5.0, where the original schedule has its next tick; the late catch-up did not shift
    // it.
    loop.advance(0.1);
    EXPECT_EQ(ticks, 3);
}

TEST(VirtualLoop, MissedTimersCatchUpInAStepQueuedWhenModalEnds) {
    VirtualLoop loop;
    std::vector<std::string> log;
    auto timer = loop.scheduleRepeating(1.0, [&] { log.push_back("tick"); });
    loop.beginModal();
    loop.advance(1.5);
    // Queues the catch-up at once, which puts the tick ahead of the step posted next.
    loop.endModal();
    loop.post([&] { log.push_back("queued after the prompt closed"); });
    loop.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "queued after the prompt closed"}));
}

TEST(VirtualLoop, APromptOpenedBeforeTheCatchUpRunsHoldsItBack) {
    VirtualLoop loop;
    int ticks = 0;
    auto timer = loop.scheduleRepeating(1.0, [&] { ++ticks; });
    loop.beginModal();
    loop.advance(1.5);
    loop.endModal();  // the menu closes
    loop.beginModal();  // and opens a prompt before the next turn
    // The catch-up from the first endModal() comes up here, finds the loop modal again and must
    // leave the tick for the second.
    loop.runUntilIdle();
    EXPECT_EQ(ticks, 0);
    loop.endModal();
    loop.runUntilIdle();
    EXPECT_EQ(ticks, 1);
}

TEST(VirtualLoop, ExactTimeBoundaries) {
    VirtualLoop loop;
    const Instant start = loop.now();
    int fired = 0;
    auto timer = loop.scheduleOnce(0.5, [&] { ++fired; });
    loop.advance(0.499);
    EXPECT_EQ(fired, 0);
    loop.advance(0.001);
    EXPECT_EQ(fired, 1);
    // Compared exactly, so adding 0.499 and 0.001 may leave no rounding error.
    EXPECT_EQ(secondsBetween(start, loop.now()), 0.5);
}

}  // namespace
}  // namespace whiskora
