#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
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

class StatisticsTest : public SharedDesktopTest {
protected:
    // Today's figures as `whiskora --stats --json`, run beside the cat, gives them, read through
    // python's own JSON reader.
    struct Figures {
        bool parsed = false;
        std::int64_t keys = -1;
        std::vector<std::int64_t> perHour = std::vector<std::int64_t>(24, -1);
        std::string json;
    };

    Figures statsOnTheCommandLine() const {
        Figures figures;
        const std::string file = home.folder() + "/stats.json";
        const std::string command = "'" + programBinary() + "' --stats --json > '" + file + "'";
        if (ChildProcess::run({"sh", "-c", command}, home.environment(*desktop)) != 0) return figures;
        figures.json = fileText(file);
        const std::string read = "import json,sys; d=json.load(open(sys.argv[1])); t=d['today'];"
                                 "print(t['keys'], *t['keysPerHour'])";
        std::istringstream numbers(ChildProcess::output({"python3", "-c", read, file}, {}));
        numbers >> figures.keys;
        for (auto& count : figures.perHour) numbers >> count;
        figures.parsed = !numbers.fail();
        return figures;
    }

    // Types `count` keys elsewhere and waits until the cat sits cold again: the last key counted
    // and its heat gone.
    bool typeKeys(int count) const {
        return driver->input().type(std::string(static_cast<std::size_t>(count), 'a'), 0.02) && waitUntil([&] {
                   const auto shot = grabScreen(driver->display(), program->panel());
                   return shot && shows(*shot, lookOf(PetState::idle()));
               });
    }
};

// Keys typed anywhere show in the statistics window as a bar in the hour they were typed, and
// `whiskora --stats --json`, run beside the cat, gives the same figures.
TEST_F(StatisticsTest, KeysTypedShowInTheWindowAndOnTheCommandLine) {
    ASSERT_TRUE(start());
    const int hourBefore = localHourNow();
    ASSERT_TRUE(typeKeys(50)) << "the cat never sat cold after the typing";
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

    const Figures figures = statsOnTheCommandLine();
    ASSERT_TRUE(figures.parsed) << figures.json;
    const std::int64_t keys = figures.keys;
    const std::vector<std::int64_t>& perHour = figures.perHour;
    const std::string json = figures.json;

    const int hourAfter = localHourNow();
    const std::int64_t inTheseHours = perHour[hourBefore] + (hourAfter != hourBefore ? perHour[hourAfter] : 0);
    // The keys that pick the menu's row go to the menu itself, and are none of the desktop's.
    EXPECT_EQ(inTheseHours, 50) << json;
    EXPECT_EQ(keys, inTheseHours) << json;
    EXPECT_EQ(std::accumulate(perHour.begin(), perHour.end(), std::int64_t{0}), keys);
    const int hoursWithKeys = static_cast<int>(std::count_if(perHour.begin(), perHour.end(), [](auto n) { return n > 0; }));
    EXPECT_EQ(bars, hoursWithKeys) << "the window and the command line disagree";
}

// What the cat counted is written when it is told to end; with "Keep History" unticked nothing is
// recorded; "Clear History…", once confirmed, deletes the file.
TEST_F(StatisticsTest, CountsAreWrittenAtTheEndKeptOnlyWhenAskedAndCleared) {
    ASSERT_TRUE(start());
    const auto typeAndEnd = [&] {
        ASSERT_TRUE(typeKeys(20));
        program->signal(SIGTERM);
        ASSERT_EQ(program->waitForExit(), 0);
    };
    ASSERT_NO_FATAL_FAILURE(typeAndEnd());
    EXPECT_EQ(statsOnTheCommandLine().keys, 20) << "the counts were not written at the end";

    home.writeSettings("[General]\nkeepHistory=false\n");
    ASSERT_TRUE(start());
    ASSERT_NO_FATAL_FAILURE(typeAndEnd());
    EXPECT_EQ(statsOnTheCommandLine().keys, 20) << "keys were recorded with Keep History unticked";

    home.writeSettings("[General]\nkeepHistory=true\n");
    ASSERT_TRUE(start());
    ASSERT_TRUE(std::filesystem::exists(home.historyFile()));
    // The question the row asks before clearing; nothing when none came.
    const auto askToClear = [&]() -> std::optional<unsigned long> {
        if (!driver->choose("Clear History…", MenuModelState{})) return std::nullopt;
        std::vector<unsigned long> questions;
        const bool asked = waitUntil([&] {
            questions = visibleWindows(driver->display(), {"Clear History", {}, program->pid()});
            return !questions.empty();
        });
        return asked ? std::optional(questions.front()) : std::nullopt;
    };
    const auto question = askToClear();
    ASSERT_TRUE(question) << "no question before clearing";
    // Return answers Cancel: the history stays.
    driver->input().key("Return");
    ASSERT_TRUE(driver->waitClosed(*question));
    EXPECT_TRUE(std::filesystem::exists(home.historyFile())) << "cleared without a yes";

    ASSERT_TRUE(askToClear()) << "no question before clearing";
    driver->input().key("shift+Tab");
    driver->input().key("space");
    EXPECT_TRUE(waitUntil([&] { return !std::filesystem::exists(home.historyFile()); })) << "the history stayed";
    EXPECT_EQ(statsOnTheCommandLine().keys, 0);
    EXPECT_FALSE(program->hasEnded());
}

}  // namespace
}  // namespace whiskora::testing
