/*
 * Checks how the cat's window answers the mouse: which presses pick the cat up, what a press does
 * to the bubble and how the window follows a drag. Each test builds a shown view at a known
 * position, sends it mouse events and reads the state machine and the window position. Events are
 * drained after each press and release, so the model has settled before it is read.
 */
#include <gtest/gtest.h>

#include "tests/shell/view/ViewFixture.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>

namespace whiskora {
namespace {

// Starts with a borrowed text in the bubble, so a press that reaches the cat shows as a return to
// "Mine" and one that does not leaves the text alone.
struct ShownViewFixture : ViewFixture {
    ShownViewFixture() {
        view.move(200, 150);
        view.show();
        // A constructor cannot hold a fatal assertion, so this one only records a failure.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        machine->setPurrMessage("Mine");
        machine->setShowPurrMessage(true);
        // The finished pomodoro's text borrows the bubble until a press on the cat.
        put(machine->purrMessage, texts::pomodoroDone);
    }

    void press(Qt::MouseButton button, QPoint at) {
        // The pointer itself is moved too, because dragging reads its position and not the one in
        // the event.
        QCursor::setPos(view.mapToGlobal(at));
        QTest::mousePress(&view, button, {}, at);
        drain();
    }
    void release(Qt::MouseButton button, QPoint at) {
        QTest::mouseRelease(&view, button, {}, at);
        drain();
    }
};

TEST(DragSurface, LeftPressOnTheCatPicksItUpAndAnswersItUntilTheRelease) {
    ShownViewFixture f;
    f.press(Qt::LeftButton, {60, 100});
    EXPECT_EQ(f.machine->currentState.get(), PetState::dragging());
    EXPECT_EQ(f.machine->purrMessage.get(), "Mine");
    EXPECT_EQ(f.view.pos(), QPoint(200, 150)) << "a click without movement leaves the window";
    f.release(Qt::LeftButton, {60, 100});
    EXPECT_EQ(f.machine->currentState.get(), PetState::idle());
}

TEST(DragSurface, PressesOutsideTheCatAreaOrWithoutTheLeftButtonDoNothing) {
    const struct {
        const char* name;
        Qt::MouseButton button;
        QPoint at;
    } cases[] = {
        {"empty strip", Qt::LeftButton, {60, 5}},
        {"strip just above the cat", Qt::LeftButton, {60, 39}},
        {"middle button on the cat", Qt::MiddleButton, {60, 100}},
    };
    // A fresh fixture for each case keeps a wrongly started drag from leaking into the next one.
    for (const auto& c : cases) {
        ShownViewFixture f;
        f.press(c.button, c.at);
        EXPECT_EQ(f.machine->currentState.get(), PetState::idle()) << c.name;
        EXPECT_EQ(f.machine->purrMessage.get(), texts::pomodoroDone) << c.name;
        f.release(c.button, c.at);
    }
}

TEST(DragSurface, TheWindowFollowsThePointerAtAFixedOffset) {
    ShownViewFixture f;
    const QPoint start = f.view.pos();
    f.press(Qt::LeftButton, {60, 100});
    const struct {
        QPoint pointerMove;
        QPoint windowMove;
    } steps[] = {{{50, -40}, {50, -40}}, {{-300, 200}, {-300, 200}}, {{0, 0}, {0, 0}}};
    // Steps are measured from this point, not from the step before: (-300, 200) puts the window at
    // (-100, 350), and (0, 0) brings it back to its start.
    const QPoint pressedAt = QCursor::pos();
    for (const auto& step : steps) {
        // Positions come from the pointer itself, as on the desktop; the event only says "moved".
        QCursor::setPos(pressedAt + step.pointerMove);
        // The local position stays at (60, 100) on purpose; a drag computed from it would not move
        // the window.
        QMouseEvent moved(QEvent::MouseMove, QPointF(60, 100), QPointF(QCursor::pos()), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f.view, &moved);
        EXPECT_EQ(f.view.pos() - start, step.windowMove);
    }
    f.release(Qt::LeftButton, {60, 100});
}

}  // namespace
}  // namespace whiskora
