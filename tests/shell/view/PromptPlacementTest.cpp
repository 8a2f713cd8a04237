#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "tests/shell/view/ViewFixture.h"

namespace whiskora {
namespace {

// A frameless window of the panel's size where the test puts it.
struct Panel : QWidget {
    explicit Panel(QPoint topLeft) : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool) {
        setGeometry(QRect(topLeft, QSize(120, 160)));
        show();
    }
};

TEST(PromptPlacement, APromptOpensBesideThePanelOnItsScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* where;
        QPoint panel;
        bool promptOnTheRight;
    } cases[] = {
        {"panel on the left", {screen.left() + 40, screen.top() + 200}, true},
        {"panel at the right edge", {screen.right() - 119, screen.top() + 200}, false},
    };
    for (const auto& c : cases) {
        Panel panel(c.panel);
        withOpenPrompt(panel, [&](QDialog& prompt) {
            const QRect frame = prompt.frameGeometry();
            EXPECT_FALSE(frame.intersects(panel.geometry())) << c.where;
            EXPECT_TRUE(screen.contains(frame)) << c.where;
            EXPECT_EQ(frame.left() > panel.geometry().right(), c.promptOnTheRight) << c.where;
            EXPECT_EQ(panel.pos(), c.panel) << c.where << ": the panel stays where it is";
        });
    }
}

// As a window manager that centres every dialog would do: the panel steps beside the prompt while
// it is open, and goes back afterwards.
TEST(PromptPlacement, ThePanelStepsAsideFromAPromptPutOverIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Panel panel(screen.center() - QPoint(60, 80));
    const QPoint home = panel.pos();
    withOpenPrompt(panel, [&](QDialog& prompt) {
        prompt.move(screen.center() - QPoint(prompt.width() / 2, prompt.height() / 2));
        QCoreApplication::processEvents();
        EXPECT_FALSE(prompt.frameGeometry().intersects(panel.geometry()));
        EXPECT_TRUE(screen.contains(panel.geometry()));
        // Moved onto the cat again, by the user this time.
        prompt.move(panel.pos());
        QCoreApplication::processEvents();
        EXPECT_FALSE(prompt.frameGeometry().intersects(panel.geometry()));
    });
    EXPECT_EQ(panel.pos(), home);
}

}  // namespace
}  // namespace whiskora
