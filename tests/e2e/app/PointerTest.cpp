#include <gtest/gtest.h>

#include "harness/ClientWindow.h"
#include "harness/DesktopBackground.h"
#include "harness/PanelLayout.h"
#include "harness/SharedDesktopTest.h"
#include "harness/WindowLookup.h"
#include "harness/WindowManagerSync.h"

namespace whiskora::testing {
namespace {

constexpr Rgb pink{200, 40, 160};

using PointerTest = SharedDesktopTest;

// Clicking the cat leaves the keyboard focus with the window that had it.
TEST_F(PointerTest, ClicksOnTheCatLeaveTheFocusWhereItWas) {
    paintDesktop(desktop->connection(), pink);
    ASSERT_TRUE(start());
    ClientWindow other(desktop->displayName(), {"other-client"});
    ASSERT_EQ(other.failure(), "");
    ASSERT_TRUE(activate(desktop->connection(), other.id())) << "other window has no focus";

    // Three clicks, each seen by the program (the cat picked up and put down again) and by the
    // window manager before the focus is looked at.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver->pressCat(pink)) << "the cat was not picked up";
        ASSERT_TRUE(driver->releaseCat(pink)) << "the cat was not put down";
    }
    ASSERT_TRUE(syncWithWindowManager(desktop->connection()));
    EXPECT_EQ(focusedWindow(desktop->connection()), other.id()) << "the focus moved";
    EXPECT_EQ(activeWindow(desktop->connection()), other.id()) << "the active window changed";
    EXPECT_FALSE(program->hasEnded()) << "the program ended";
}

// Pressing on the cat and moving the pointer moves the panel by the pointer's movement; releasing
// ends the drag.
TEST_F(PointerTest, ThePanelFollowsADragUntilTheRelease) {
    paintDesktop(desktop->connection(), pink);
    ASSERT_TRUE(start());
    const Area start = program->panel();

    // Ten steps of 13, -7, the panel following each one.
    ASSERT_TRUE(driver->dragCat(pink, 130, -70, 10));
    EXPECT_EQ(program->panel().x, start.x + 130);
    EXPECT_EQ(program->panel().y, start.y - 70);

    // Released: moving the pointer on no longer moves the panel. The pointer stays on the cat, so
    // that the menu opened there afterwards shows that the program has seen the move.
    driver->input().moveBy(-8, 8);
    const auto menu = driver->openMenu(start.x + 130 + panel_layout::catCentreX - 8,
                                       start.y - 70 + panel_layout::catCentreY + 8);
    ASSERT_TRUE(menu);
    EXPECT_EQ(program->panel().x, start.x + 130) << "the panel followed the pointer after the release";
    EXPECT_EQ(program->panel().y, start.y - 70) << "the panel followed the pointer after the release";
    ASSERT_TRUE(driver->menuKeys(*menu, {"Escape"}));
    EXPECT_TRUE(driver->waitClosed(*menu));
}

}  // namespace
}  // namespace whiskora::testing
