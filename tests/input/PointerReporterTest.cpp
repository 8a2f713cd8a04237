/*
 * Runs scripts of pointer steps through a fresh PointerReporter and compares the text its two
 * handlers leave behind. Moves are gathered until the end of a run or a press, and movement while
 * a button is held is not reported. No pacing is set, so no report waits for a poll.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "input/PointerReporter.h"

namespace whiskora {
namespace {

struct ReportCase {
    const char* name;
    // Steps separated by spaces: "move", "end", "forget:D", "press:D/B", "release:D/B" and
    // "left:D/B" (a release of the left button); D is a device, B a button code.
    const char* steps;
    // Each report ends in a space, the last one too.
    const char* reports;
};

std::string run(const char* steps) {
    PointerReporter reporter;
    std::string reports;
    reporter.setHandlers({[&] { reports += "moved "; }, [&] { reports += "released "; }});
    std::istringstream in(steps);
    for (std::string step; in >> step;) {
        const auto colon = step.find(':');
        const std::string verb = step.substr(0, colon);
        unsigned device = 0;
        unsigned code = 0;
        // Steps without a colon must skip this: npos + 1 wraps to 0 and the verb itself would be
        // scanned. A step like forget:1 has no slash, so only device is filled and code keeps its
        // 0.
        if (colon != std::string::npos) std::sscanf(step.c_str() + colon + 1, "%u/%u", &device, &code);
        const PointerReporter::Button button{device, code};
        if (verb == "move") reporter.moved();
        if (verb == "end") reporter.endOfRun();
        if (verb == "forget") reporter.forgetDevice(device);
        if (verb == "press") reporter.pressed(button);
        if (verb == "release" || verb == "left") reporter.released(button, verb == "left");
    }
    return reports;
}

class PointerReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(PointerReports, FollowTheHeldButtonRule) { EXPECT_EQ(run(GetParam().steps), GetParam().reports); }

// A held button is known by device and code together and is held once, not counted: after
// press:0/1 twice, one left:0/1 frees it and the next move is reported. After press:1/272
// press:2/273 forget:1, device 2 still holds its button, so the move stays a drag.
INSTANTIATE_TEST_SUITE_P(
    Runs, PointerReports,
    ::testing::Values(
        ReportCase{"RunOfMovesIsOneReport", "move move move end", "moved "},
        ReportCase{"NothingToReport", "end end", ""},
        ReportCase{"EachRunReportsItsOwn", "move end move end", "moved moved "},
        ReportCase{"MotionWithAButtonHeldIsADrag", "press:0/1 move end", ""},
        ReportCase{"MotionBeforeThePressComesFirst", "move press:0/1 move left:0/1 end", "moved released "},
        ReportCase{"MotionAfterTheReleaseIsAMove", "press:0/1 left:0/1 move end", "released moved "},
        ReportCase{"AnotherButtonStillHeldKeepsTheDrag", "press:0/1 press:0/3 left:0/1 move end", "released "},
        ReportCase{"OtherButtonsReleaseSilently", "press:0/3 release:0/3 move end", "moved "},
        ReportCase{"ALeftReleaseNeverSeenPressedIsStillReported", "left:0/1", "released "},
        ReportCase{"APressSeenTwiceIsHeldOnce", "press:0/1 press:0/1 left:0/1 move end", "released moved "},
        ReportCase{"TheSameButtonOnAnotherDeviceIsAnotherButton", "press:1/272 press:2/272 left:1/272 move end",
                   "released "},
        ReportCase{"AGoneDeviceHoldsNothingAndReportsNothing", "press:1/272 press:2/273 forget:1 move end", ""},
        ReportCase{"AfterTheLastHolderHasGoneMovesAreMovesAgain", "press:1/272 forget:1 move end", "moved "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace whiskora
