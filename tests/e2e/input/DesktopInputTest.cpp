#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/PetState.h"
#include "sprite/Frames.h"
#include "sprite/SpriteImage.h"
#include "sprite/SpriteLook.h"
#include "harness/BackgroundInput.h"
#include "harness/CatLooks.h"
#include "harness/ClientWindow.h"
#include "harness/DesktopSession.h"
#include "harness/PanelLayout.h"
#include "harness/ProgramDriver.h"
#include "harness/ScreenshotFile.h"
#include "harness/UserInput.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"
#include "tests/service/ServiceForTests.h"

namespace whiskora {
namespace {

using testing::BackgroundInput;
using testing::ChildProcess;
using testing::InputStep;
using testing::DesktopSession;
using testing::Screenshot;
using testing::isCatCell;
using testing::lookOf;
using testing::mismatchedCells;
using testing::shows;
using testing::panel_layout::catAreaTop;
using testing::panel_layout::cellSize;

// Light grey pixels where the cat draws nothing: the steam's white bars, seen through their
// opacity on the dark desktop.
int steamPixels(const Screenshot& shot, const SpriteImage& cat) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (y >= catAreaTop && isCatCell(cat, x / cellSize, (y - catAreaTop) / cellSize)) continue;
            const auto& p = shot.at(x, y);
            const int low = std::min({p.red, p.green, p.blue});
            const int high = std::max({p.red, p.green, p.blue});
            if (low >= 100 && high - low <= 16) ++count;
        }
    }
    return count;
}


class DesktopInput : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(session.failure(), "") << session.appOutput(); }

    // What the panel showed at the end, next to the test binary, to look at after a failure.
    void TearDown() override {
        if (!HasFailure() || !session.failure().empty()) return;
        const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png";
        testing::savePng(session.grab(session.panel()), name);
        ADD_FAILURE() << "the panel at the end is in " << name << "; the program printed:\n" << session.appOutput();
    }

    int centreX() const { return session.panel().x + session.panel().width / 2; }
    int centreY() const { return session.panel().y + session.panel().height / 2; }

    // Puts the pointer at (x, y) and waits until the panel shows the look. A warp alone may be no
    // movement, so the pointer is nudged by a pixel, to and fro, until the look shows.
    bool pointAndWaitFor(int x, int y, const SpriteLook& look) {
        input.jumpTo(x, y);
        int nudge = 1;
        return testing::waitUntil([&] {
            input.moveBy(nudge, 0);
            nudge = -nudge;
            return shows(session.grab(session.panel()), look);
        });
    }

    DesktopSession session;
    testing::UserInput input{session.desktop().connection()};
};

TEST_F(DesktopInput, TypingInAnotherProgramMakesTheCatTypeThenRunHotAndSteam) {
    ASSERT_TRUE(session.waitForPanel([](const Screenshot& shot) {
        return shows(shot, lookOf(PetState::idle())) && steamPixels(shot, spriteImage(lookOf(PetState::idle()))) == 0;
    })) << "a cold, seated cat to begin with";

    testing::ClientWindow editor(session.desktop().displayName(), {"whiskora-typing-target", {40, 40, 300, 100}});
    ASSERT_EQ(editor.failure(), "");
    ASSERT_TRUE(testing::activate(session.desktop().connection(), editor.id()));
    ASSERT_EQ(testing::focusedWindow(session.desktop().connection()), editor.id()) << "the keys go to the other program";

    // About ten keys a second (past 17 keys in 3 s) until the test has seen what it waits for.
    BackgroundInput typist(session.desktop().displayName(), testing::typing(std::string(600, 'k'), 0.09));

    EXPECT_TRUE(session.waitForPanel(testing::showsTypingHot)) << "a paw on the keyboard and the hot fur";
    EXPECT_TRUE(session.waitForPanel([](const Screenshot& shot) {
        return steamPixels(shot, spriteImage(lookOf(PetState::typing(1.0), 1.0))) > 20;
    })) << "steam over the hot cat";
}

// In a Wayland session the program counts the keys that the input service tells it of. The
// service here is the test's own, its key presses written by the test; no key reaches the X
// server. The program is told it runs in a Wayland session while its panel stays on an X server
// whose screen the test can read.
class DesktopInputThroughTheService : public ::testing::Test {
protected:
    static testing::SessionOptions onWayland(const testing::ServiceForTests& service) {
        testing::SessionOptions options;
        options.programEnvironment = {{"XDG_SESSION_TYPE", "wayland"},
                                      {"WHISKORA_INPUT_SERVICE", service.socketPath()},
                                      {"XDG_SEAT", "whiskora-e2e-no-devices"}};
        return options;
    }

    testing::ServiceForTests service;
    DesktopSession session{onWayland(service)};
};

TEST_F(DesktopInputThroughTheService, TypingCountedByTheServiceMakesTheCatType) {
    ASSERT_EQ(service.failure(), "");
    ASSERT_EQ(session.failure(), "") << session.appOutput();
    ASSERT_TRUE(testing::waitUntil([&] {
        return session.appOutput().find("Accessibility access checked: Granted.") != std::string::npos;
    })) << session.appOutput();
    ASSERT_TRUE(session.waitForPanel([](const Screenshot& shot) { return shows(shot, lookOf(PetState::idle())); }))
        << "a seated cat to begin with";

    // About ten keys a second until the test has seen what it waits for.
    ChildProcess typist({"sh", "-c", "while :; do echo 'keys 1'; sleep 0.09; done >" + service.eventsPath()}, {});
    const auto typingHot = [](const Screenshot& shot) {
        return shows(shot, lookOf(PetState::typing(1.0), 1.0, PawSide::left)) ||
               shows(shot, lookOf(PetState::typing(1.0), 1.0, PawSide::right));
    };
    EXPECT_TRUE(session.waitForPanel(typingHot)) << "a paw on the keyboard and the hot fur\n" << session.appOutput();
}

struct Gaze {
    const char* name;
    int dx;  // from the panel's centre, screen pixels, y down
    int dy;
    Direction direction;
};

TEST_F(DesktopInput, ThePupilsFollowThePointerAroundTheCat) {
    const std::vector<Gaze> gazes{{"left", -250, 0, Direction::left},
                                  {"above", 0, -180, Direction::up},
                                  {"below right", 250, 200, Direction::downRight},
                                  {"below", 0, 250, Direction::down},
                                  {"above left", -200, -200, Direction::upLeft},
                                  {"right", 300, 0, Direction::right}};
    for (const Gaze& gaze : gazes) {
        SCOPED_TRACE(gaze.name);
        EXPECT_TRUE(
            pointAndWaitFor(centreX() + gaze.dx, centreY() + gaze.dy, lookOf(PetState::looking(gaze.direction))));
    }
}

TEST_F(DesktopInput, StrokingTheCatClosesItsEyesAndBringsHearts) {
    // Just outside the 60 points around the cat's centre the cat looks at the pointer.
    ASSERT_TRUE(pointAndWaitFor(centreX() - 70, centreY(), lookOf(PetState::looking(Direction::left))));
    ASSERT_TRUE(session.waitForPanel([](const Screenshot& shot) { return testing::heartPixels(shot) == 0; }));

    // The start of a stroke: 12 points onto the cat and then 1-point steps, 22 points in all, at a
    // stroke's pace (the gaze takes one change per 0.05 s). Petting needs more than 30 points,
    // however long this takes, so the cat looks at us with its eyes open.
    std::vector<InputStep> start{{{}, 12, 0, 0.03}};
    for (int i = 0; i < 5; ++i) {
        start.push_back({{}, 1, 0, 0.03});
        start.push_back({{}, -1, 0, 0.03});
    }
    BackgroundInput(session.desktop().displayName(), start).finish();
    const SpriteImage petting = spriteImage(lookOf(PetState::petting()));
    const SpriteLook lookingAtUs = lookOf(PetState::looking(Direction::center));
    ASSERT_TRUE(session.waitForPanel([&](const Screenshot& shot) { return shows(shot, lookingAtUs); }))
        << "the eyes are open before the stroke has lasted";

    // Small strokes to and fro over the cat, until the test has seen what it waits for.
    BackgroundInput stroker(session.desktop().displayName(), testing::strokes(1000, 4, 0, 0.03));
    const SpriteImage lookingAtUsImage = spriteImage(lookingAtUs);
    EXPECT_TRUE(session.waitForPanel([&](const Screenshot& shot) {
        return mismatchedCells(shot, petting, &lookingAtUsImage) == 0;
    })) << "closed eyes";
    EXPECT_TRUE(session.waitForPanel([](const Screenshot& shot) { return testing::heartPixels(shot) > 10; })) << "hearts";
}

}  // namespace
}  // namespace whiskora
