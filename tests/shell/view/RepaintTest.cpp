/*
 * Checks when the view paints and how its frame timer is paced. Each test shows a ViewFixture and
 * waits until the window is exposed before it changes the machine, so that the first paints are
 * not taken for reactions. Animation time is virtual and moves through advance, while the frame
 * timer is a real QTimer that fires only when Qt events are processed; the tests have to drive
 * both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/shell/view/ViewFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>

namespace whiskora {
namespace {

// Counts the paint events sent to the object it is installed on.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false lets the event go on to the view; true would swallow the paint.
        return false;
    }
};

// Handling one event can post another or make a timer due, so a single pass might stop before the
// paint.
void processPendingEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(Repaint, OnlyChangesOfThePictureRepaintTheView) {
    const struct {
        const char* name;
        std::function<void(PetStateMachine&)> before;
        std::function<void(PetStateMachine&)> change;
        bool repaints;
    } cases[] = {
        {"wag tick while idle", {}, [](PetStateMachine& m) { TestWorld::put(m.wagTick, !m.wagTick.get()); }, false},
        {"paw flip while idle", {}, [](PetStateMachine& m) { TestWorld::put(m.lastTypedPaw, PawSide::right); }, false},
        {"equal heat", {}, [](PetStateMachine& m) { TestWorld::put(m.typingHeat, 0.0, Animation{AnimationCurve::linear, 0.2}); }, false},
        {"message while hidden", [](PetStateMachine& m) { m.setShowPurrMessage(true); m.hide(); },
         [](PetStateMachine& m) { m.setPurrMessage("Hi"); }, false},
        {"wag tick while stretching", [](PetStateMachine& m) { TestWorld::transition(m, PetState::stretching(), true); },
         [](PetStateMachine& m) { TestWorld::put(m.wagTick, !m.wagTick.get()); }, true},
        {"paw flip while typing", [](PetStateMachine& m) { TestWorld::transition(m, PetState::typing(0), true); },
         [](PetStateMachine& m) { TestWorld::put(m.lastTypedPaw, PawSide::right); }, true},
        {"hiding", {}, [](PetStateMachine& m) { m.hide(); }, true},
        {"message shown", [](PetStateMachine& m) { m.setShowPurrMessage(true); },
         [](PetStateMachine& m) { m.setPurrMessage("Hi"); }, true},
    };
    for (const auto& c : cases) {
        ViewFixture f;
        // An empty function means no preparation; calling it would throw std::bad_function_call.
        if (c.before) c.before(*f.machine);
        f.view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.view));
        processPendingEvents();
        // Installed only after the pending events are drained, so paints caused by showing the
        // view or by the preparation are not counted.
        PaintCounter counter;
        f.view.installEventFilter(&counter);
        c.change(*f.machine);
        processPendingEvents();
        EXPECT_EQ(counter.paints > 0, c.repaints) << c.name;
    }
}

TEST(Repaint, TheFrameClockRunsOnlyWhileSomethingAnimates) {
    ViewFixture f;
    f.view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.view));
    // Finds the timer by type alone, so the test relies on the frame clock being the QTimer that
    // this search returns.
    const QTimer* frameClock = f.view.findChild<QTimer*>();
    ASSERT_NE(frameClock, nullptr);
    EXPECT_FALSE(frameClock->isActive());

    f.machine->setBlipping(true);
    EXPECT_TRUE(frameClock->isActive());
    EXPECT_EQ(frameClock->interval(), 50) << "the beams move quickly";
    f.advance(0.5);
    // Virtual time has moved on, but the clock stops only once real events run. The five-second
    // deadline turns a clock that never stops into a failure instead of a hang.
    QDeadlineTimer deadline(5000);
    while (frameClock->isActive() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(frameClock->isActive());

    f.put(f.machine->isBlipping, false);
    EXPECT_FALSE(frameClock->isActive()) << "a change without animation shows at once";
}

TEST(Repaint, AChangeWhileFramesComeBringsTheNextOneForwardUnlessOneJustCame) {
    ViewFixture f;
    f.view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.view));
    QTimer* frameClock = f.view.findChild<QTimer*>();
    ASSERT_NE(frameClock, nullptr);
    TestWorld::transition(*f.machine, PetState::typing(0), true);
    // The heat takes 0.2 s, so it is still moving after the 0.05 s step below and the clock stays
    // active.
    f.put(f.machine->typingHeat, 1.0, Animation{AnimationCurve::linear, 0.2});
    ASSERT_TRUE(frameClock->isActive());
    EXPECT_EQ(frameClock->interval(), 100) << "only the heat and the steam move";

    // Half a frame on, a paw stroke shows at once, and the frames go on from it.
    f.advance(0.05);
    PaintCounter counter;
    f.view.installEventFilter(&counter);
    f.put(f.machine->lastTypedPaw, PawSide::right);
    // Interval 0 makes the timer fire at the next pass over the events, ahead of the rest of its
    // 100 ms.
    EXPECT_EQ(frameClock->interval(), 0);
    processPendingEvents();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(frameClock->interval(), 100);

    // Straight after that frame, the next stroke waits for the next frame.
    f.put(f.machine->lastTypedPaw, PawSide::left);
    // No virtual time has passed since the last frame, so the stroke does not shorten the wait.
    EXPECT_EQ(frameClock->interval(), 100);
}

}  // namespace
}  // namespace whiskora
