/*
 * Checks the timing and ordering rules of QtMainLoop: its clock, posted steps, timers, and the
 * modal state that holds timers back. Tests queue work on a loop and let Qt run it, either through
 * processUntil or through a nested event loop that a delayed step ends. Counters and logs captured
 * by reference record what ran and when. Several tests use a second timer as a clock, to show that
 * an invalidated one had time to fire and did not.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include "shell/platform/QtMainLoop.h"

namespace whiskora {
namespace {

using Log = std::vector<std::string>;

// Runs the Qt loop until the condition holds; the deadline only guards against a hang.
bool processUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        // The 50 ms cap brings control back to the condition and the deadline even while events
        // keep coming.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// Runs a nested event loop, as a dialog or a menu does, for about `seconds`.
void runNestedLoop(QtMainLoop& loop, Seconds seconds, const std::function<void()>& whenDone = {}) {
    // The step that ends the loop comes from postAfter, so this relies on delayed steps running
    // during a modal. Were they held like timers, exec would never return. Capturing locals by
    // reference works because exec does not return before the step has run.
    QEventLoop nested;
    loop.postAfter(seconds, [&] {
        if (whenDone) whenDone();
        nested.quit();
    });
    nested.exec();
}

std::chrono::nanoseconds monotonicReading() {
    timespec reading{};
    clock_gettime(CLOCK_MONOTONIC, &reading);
    return std::chrono::seconds(reading.tv_sec) + std::chrono::nanoseconds(reading.tv_nsec);
}

// Setting the wall clock (by hand, by NTP) cannot move this clock, so no duration the cat
// measures can jump.
TEST(QtMainLoop, TellsTimeByTheMonotonicClock) {
    QtMainLoop loop;
    // The loop's reading is taken between two direct ones and must lie between them. A wall clock,
    // counting from 1970, would lie far above the second.
    const auto before = monotonicReading();
    const auto now = loop.now().time_since_epoch();
    const auto after = monotonicReading();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(QtMainLoop, QueuedStepsRunAtALaterTurnInPostingOrder) {
    QtMainLoop loop;
    Log log;
    loop.post([&] {
        log.push_back("a");
        // Posted while "b" and "c" are already waiting, so "d" goes behind them, and "a done"
        // shows that it does not run inside "a" either.
        loop.post([&] { log.push_back("d"); });
        log.push_back("a done");
    });
    loop.post([&] { log.push_back("b"); });
    loop.post([&] { log.push_back("c"); });
    EXPECT_TRUE(log.empty()) << "never inside the caller";
    ASSERT_TRUE(processUntil([&] { return log.size() == 5; }));
    EXPECT_EQ(log, (Log{"a", "a done", "b", "c", "d"}));
}

// A burst of steps (a storm of keys) must not hold back timers and input until it is all done.
TEST(QtMainLoop, ALongRunOfQueuedStepsLetsADueTimerIn) {
    QtMainLoop loop;
    constexpr int burst = 2000;
    int ran = 0;
    // Stays -1 until the timer fires, which tells "not yet fired" from "fired at count 0".
    int ranWhenTimerFired = -1;
    TimerHandle timer;
    // The first of the 2000 steps makes a timer that is due at once, while the other 1999 are
    // still queued. If the loop emptied its queue in one go, the timer would see ran at 2000 and
    // the last check would fail.
    loop.post([&] {
        ++ran;
        timer = loop.scheduleOnce(0.0, [&] { ranWhenTimerFired = ran; });
    });
    for (int i = 1; i < burst; ++i) loop.post([&] { ++ran; });
    ASSERT_TRUE(processUntil([&] { return ran == burst && ranWhenTimerFired >= 0; }));
    EXPECT_LT(ranWhenTimerFired, burst);
}

TEST(QtMainLoop, TimersFireUntilInvalidatedEvenWithoutAHeldHandle) {
    QtMainLoop loop;
    int repeating = 0;
    int once = 0;
    int dropped = 0;
    TimerHandle timer = loop.scheduleRepeating(0.01, [&] { ++repeating; });
    TimerHandle oneShot = loop.scheduleOnce(0.01, [&] { ++once; });
    // The handle is dropped at once; the loop itself has to keep the timer going.
    loop.scheduleRepeating(0.01, [&] { ++dropped; });
    // Three ticks of 10 ms leave the one-shot time to fire a second time, if it wrongly could.
    ASSERT_TRUE(processUntil([&] { return repeating >= 3 && dropped >= 3; }));
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(oneShot->isValid());
    EXPECT_TRUE(timer->isValid());

    timer->invalidate();
    const int firedBefore = repeating;
    const int droppedBefore = dropped;
    // Three more ticks of the dropped timer give the invalidated one its chance to fire.
    ASSERT_TRUE(processUntil([&] { return dropped >= droppedBefore + 3; }));
    EXPECT_EQ(repeating, firedBefore);
    EXPECT_FALSE(timer->isValid());
}

TEST(QtMainLoop, ATimerMayInvalidateItselfFromItsCallback) {
    QtMainLoop loop;
    int fired = 0;
    // Declared apart from its assignment so that the callback can name it.
    TimerHandle timer;
    timer = loop.scheduleRepeating(0.005, [&] {
        ++fired;
        timer->invalidate();
        // This gives up the caller's handle while the callback still runs, so the loop must keep
        // the timer and its function alive until the call returns.
        timer.reset();
    });
    int other = 0;
    TimerHandle watch = loop.scheduleRepeating(0.005, [&] { ++other; });
    // Five ticks of an equal timer are time enough for a second firing to show.
    ASSERT_TRUE(processUntil([&] { return other >= 5; }));
    EXPECT_EQ(fired, 1);
}

TEST(QtMainLoop, ModalHoldsTimersButNotStepsAndCatchesUpOnceAfterwards) {
    QtMainLoop loop;
    int ticks = 0;
    Log steps;
    TimerHandle timer = loop.scheduleRepeating(0.01, [&] { ++ticks; });
    {
        ModalScope prompt(loop);
        EXPECT_TRUE(loop.isModal());
        loop.post([&] { steps.push_back("queued"); });
        // About 100 ms against a 10 ms timer: some ten ticks fall due and are held. The posted
        // step runs first inside the nested loop, the delayed one just before it ends.
        runNestedLoop(loop, 0.1, [&] { steps.push_back("delayed"); });
        EXPECT_EQ(ticks, 0) << "a nested loop delivers Qt timers; the program's must wait";
    }
    EXPECT_FALSE(loop.isModal());
    EXPECT_EQ(steps, (Log{"queued", "delayed"}));
    EXPECT_EQ(ticks, 0) << "not inside whatever closed the prompt";

    // Delivers posted events but no Qt timers, so the one tick seen here is the catch-up that
    // leaving the modal queued, not a regular one.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ticks, 1) << "ten missed ticks fire once";
    ASSERT_TRUE(processUntil([&] { return ticks >= 3; })) << "and the timer goes on";
}

TEST(QtMainLoop, MissedOneShotsFireOnceUnlessInvalidatedAndNestedModesHoldUntilTheLastEnds) {
    QtMainLoop loop;
    Log fired;
    TimerHandle kept = loop.scheduleOnce(0.01, [&] { fired.push_back("kept"); });
    TimerHandle cancelled = loop.scheduleOnce(0.01, [&] { fired.push_back("cancelled"); });
    loop.beginModal();
    // Modes are counted: after two begins, the first end still leaves timers held.
    loop.beginModal();
    runNestedLoop(loop, 0.05);
    // Both one-shots are overdue by now, so invalidating must also take back a firing that was
    // missed but not yet delivered.
    cancelled->invalidate();
    loop.endModal();
    QCoreApplication::sendPostedEvents();
    runNestedLoop(loop, 0.03);
    EXPECT_TRUE(fired.empty()) << "the menu closed, the prompt it opened is still up";

    loop.endModal();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fired, (Log{"kept"}));
    EXPECT_FALSE(kept->isValid());
    // Gives "kept" time to fire again, which a one-shot that has caught up must not do.
    runNestedLoop(loop, 0.03);
    EXPECT_EQ(fired, (Log{"kept"}));
}

}  // namespace
}  // namespace whiskora
