#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "engine/PetState.h"
#include "harness/CatLooks.h"
#include "harness/ChildProcess.h"
#include "harness/SharedDesktopTest.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"
#include "presentation/ContextMenuModel.h"

namespace whiskora::testing {
namespace {

// The bars' colour: the highlight of Qt's own palette, which the program has on a bare X server.
bool barColour(const Rgb& pixel) {
    return std::abs(pixel.red - 48) <= 12 && std::abs(pixel.green - 140) <= 12 && std::abs(pixel.blue - 198) <= 12;
}

// The columns of the shot that hold a bar: runs of columns with a few bar pixels each.
int barsIn(const Screenshot& shot) {
    int bars = 0;
    bool inBar = false;
    for (int x = 0; x < shot.width(); ++x) {
        int pixels = 0;
        for (int y = 0; y < shot.height(); ++y) pixels += barColour(shot.at(x, y)) ? 1 : 0;
        const bool bar = pixels >= 4;
        if (bar && !inBar) ++bars;
        inBar = bar;
    }
    return bars;
}

int localHourNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

using StatisticsTest = SharedDesktopTest;

// Keys typed anywhere show in the statistics window as a bar in the hour they were typed, and
// `whiskora --stats --json`, run beside the cat, gives the same figures.
TEST_F(StatisticsTest, KeysTypedShowInTheWindowAndOnTheCommandLine) {
    ASSERT_TRUE(start());
    const int hourBefore = localHourNow();
    ASSERT_TRUE(driver->input().type(std::string(50, 'a'), 0.02));
    // The cat sits cold again once the last key is counted and its heat has gone.
    ASSERT_TRUE(waitUntil([&] {
        const auto shot = grabScreen(driver->display(), program->panel());
        return shot && shows(*shot, lookOf(PetState::idle()));
    })) << "the cat never sat cold after the typing";
    ASSERT_TRUE(driver->choose("Statistics…", MenuModelState{})) << "no Statistics… row";

    std::vector<unsigned long> windows;
    ASSERT_TRUE(waitUntil([&] {
        windows = visibleWindows(driver->display(), {"Whiskora Statistics", {}, program->pid()});
        return !windows.empty();
    })) << "no statistics window";
    int bars = 0;
    EXPECT_TRUE(waitUntil([&] {
        const auto area = windowArea(driver->display(), windows.front());
        const auto shot = area ? grabScreen(driver->display(), *area) : std::nullopt;
        bars = shot ? barsIn(*shot) : 0;
        return bars > 0;
    })) << "no bar of key presses in the window";

    // The figures on the command line, through python's own JSON reader.
    const std::string json = home.folder() + "/stats.json";
    ChildProcess::Environment environment = home.environment(*desktop);
    const std::string command = "'" + programBinary() + "' --stats --json > '" + json + "'";
    ASSERT_EQ(ChildProcess::run({"sh", "-c", command}, environment), 0);
    const std::string read = "import json,sys; d=json.load(open(sys.argv[1])); t=d['today'];"
                             "print(t['keys'], *t['keysPerHour'])";
    std::istringstream figures(ChildProcess::output({"python3", "-c", read, json}, {}));
    std::int64_t keys = -1;
    figures >> keys;
    std::vector<std::int64_t> perHour(24, -1);
    for (auto& count : perHour) figures >> count;
    ASSERT_FALSE(figures.fail()) << "the JSON did not parse: " << fileText(json);

    const int hourAfter = localHourNow();
    const std::int64_t inTheseHours = perHour[hourBefore] + (hourAfter != hourBefore ? perHour[hourAfter] : 0);
    // The keys that pick the menu's row go to the menu itself, and are none of the desktop's.
    EXPECT_EQ(inTheseHours, 50) << fileText(json);
    EXPECT_EQ(keys, inTheseHours) << fileText(json);
    EXPECT_EQ(std::accumulate(perHour.begin(), perHour.end(), std::int64_t{0}), keys);
    const int hoursWithKeys = static_cast<int>(std::count_if(perHour.begin(), perHour.end(), [](auto n) { return n > 0; }));
    EXPECT_EQ(bars, hoursWithKeys) << "the window and the command line disagree";
}

}  // namespace
}  // namespace whiskora::testing
