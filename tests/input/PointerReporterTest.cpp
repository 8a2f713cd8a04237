#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "input/PointerReporter.h"
#include "platform/testing/VirtualLoop.h"

namespace whiskora {
namespace {

struct ReportCase {
    const char* name;
    // Steps separated by spaces: "move", "end", "forget:D", "press:D/B", "release:D/B" and
    // "left:D/B" (a release of the left button); D is a device, B a button code.
    const char* steps;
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

// Paced at 0.05 s: a script of "T:step" (T in hundredths of a second from the start; steps
// "move" (a run of one movement), "press", "release", "near", "away") against the hundredths at
// which movements are reported.
struct PacedCase {
    const char* name;
    const char* script;
    std::vector<int> reports;
};

std::vector<int> runPaced(const char* script) {
    VirtualLoop loop;
    const Instant start = loop.now();
    auto reporter = std::make_unique<PointerReporter>();
    std::vector<int> reports;
    reporter->setHandlers({[&] {
                               reports.push_back(static_cast<int>(std::lround(secondsBetween(start, loop.now()) * 100)));
                           },
                           {}});
    bool away = true;
    reporter->pace(loop, 0.05, [&away] { return away; });
    std::istringstream in(script);
    int now = 0;
    for (std::string entry; in >> entry;) {
        const auto colon = entry.find(':');
        const int at = std::stoi(entry.substr(0, colon));
        loop.advance((at - now) / 100.0);
        now = at;
        const std::string step = entry.substr(colon + 1);
        if (step == "move") {
            reporter->moved();
            reporter->endOfRun();
        }
        if (step == "press") reporter->pressed({0, 1});
        if (step == "release") reporter->released({0, 1}, true);
        if (step == "near") away = false;
        if (step == "away") away = true;
        if (step == "gone") reporter.reset();
    }
    loop.advance(1);
    return reports;
}

TEST(PacedPointerReports, ComeNoCloserThanTheIntervalAndTheLastIsNeverLost) {
    const PacedCase cases[] = {
        {"a steady stream: one report a little more than the interval apart, then the rest",
         "0:move 2:move 4:move 6:move 8:move 10:move 12:move 14:move", {0, 6, 12, 19}},
        {"a lone move is reported at once", "0:move 30:move", {0, 30}},
        {"exactly the interval after a report waits", "0:move 5:move", {0, 10}},
        {"a move after the rest timer has reported counts from that report", "0:move 2:move 8:move 9:move",
         {0, 7, 14}},
        {"near the cat every move counts", "0:near 0:move 1:move 2:move 3:move", {0, 1, 2, 3}},
        {"coming near reports the next move at once", "0:move 1:move 2:near 3:move", {0, 3}},
        {"a press reports the held move before it, and nothing after",
         "0:move 1:move 2:press 3:move 4:release", {0, 2}},
        {"a reporter gone with a move held reports nothing more", "0:move 1:move 2:gone", {0}},
    };
    for (const auto& c : cases) EXPECT_EQ(runPaced(c.script), c.reports) << c.name;
}

}  // namespace
}  // namespace whiskora
