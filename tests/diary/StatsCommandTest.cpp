/*
 * Checks the statistics command from its words to its output. The argument table tests the parser
 * alone; the fixture then writes a small history, runs the command with string streams in place of
 * the console, and compares exit status, output and errors. JSON is judged by Python's parser, not
 * by its text. The last tests cover a history that does not exist and a file that is not a
 * database.
 */
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "diary/StatsCommand.h"
#include "diary/StatsOutput.h"
#include "tests/diary/HistoryFixture.h"

namespace whiskora::testing {
namespace {

TEST(StatsArguments, TakesDaysAndOneFormat) {
    using enum StatsFormat;
    struct Case {
        std::vector<std::string> words;
        std::optional<StatsRequest> request;
    };
    // Without --days the request is for 7 days, and without a format it is text. The range is 1 to
    // 400, with both ends accepted and 0 and 401 refused. Repeating one format is allowed, while
    // two different ones are refused. The twenty nines do not fit in 64 bits and must be refused,
    // not wrapped round.
    const Case cases[] = {
        {{"--stats"}, StatsRequest{7, text}},
        {{"--stats", "--days", "30"}, StatsRequest{30, text}},
        {{"--stats", "--days=1", "--json"}, StatsRequest{1, json}},
        {{"--csv", "--stats", "--days", "400"}, StatsRequest{400, csv}},
        {{"--stats", "--json", "--json"}, StatsRequest{7, json}},
        {{"--stats", "--json", "--csv"}, std::nullopt},
        {{"--stats", "--days"}, std::nullopt},
        {{"--stats", "--days", "0"}, std::nullopt},
        {{"--stats", "--days", "401"}, std::nullopt},
        {{"--stats", "--days", "-3"}, std::nullopt},
        {{"--stats", "--days", "7.5"}, std::nullopt},
        {{"--stats", "--days", "seven"}, std::nullopt},
        {{"--stats", "--days="}, std::nullopt},
        {{"--stats", "--days", "99999999999999999999"}, std::nullopt},
        {{"--stats", "--verbose"}, std::nullopt},
        {{"--stats", "7"}, std::nullopt},
    };
    for (const Case& each : cases) {
        std::string words;
        for (const std::string& word : each.words) words += word + " ";
        std::string why;
        EXPECT_EQ(parseStatsArguments(each.words, why), each.request) << words;
        // The reason is filled in exactly when the words are refused.
        EXPECT_EQ(why.empty(), each.request.has_value()) << words << ": " << why;
    }
    EXPECT_TRUE(asksForStats({"--csv", "--stats"}));
    EXPECT_FALSE(asksForStats({"--help", "--statistics"}));
}

class StatsCommandTest : public HistoryTest {
protected:
    // Both streams are emptied first, so a test that runs the command twice sees only the latest
    // output. The result is the command's exit status.
    int run(std::vector<std::string> words) {
        out_.str("");
        err_.str("");
        words.insert(words.begin(), "--stats");
        return runStatsCommand(words, path(), today(), out_, err_);
    }

    void writeADay() {
        DiaryBatch batch;
        // The four set bits are four active minutes, which the tests expect back as 4.
        batch.hours = {hourOf(dayText(today()), 9, 1234, 0b1111)};
        // The stretch is yesterday's and today has none, yet the streak expected is 1 day: a day
        // without a stretch so far does not break it.
        batch.events = {eventOf("w", dayText(today()), DiaryEventKind::water, DiaryOutcome::acknowledged),
                        eventOf("s", dayBack(1), DiaryEventKind::stretch, DiaryOutcome::acknowledged)};
        ASSERT_TRUE(store().write(batch));
    }

    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(StatsCommandTest, PrintsTodayThenADayALine) {
    // An ASSERT inside writeADay() leaves only that helper; the wrapper makes the test stop too.
    ASSERT_NO_FATAL_FAILURE(writeADay());
    ASSERT_EQ(run({"--days", "3"}), 0) << err_.str();
    const std::string text = out_.str();
    // Searching backwards from position 0 can match only at the very start, so nothing may come
    // before the heading.
    EXPECT_EQ(text.rfind("Today, " + dayText(today()) + "\n", 0), 0u) << text;
    for (const char* line :
         {"Keys pressed:      1234", "Active minutes:    4", "Glasses of water:  1", "Stretch streak:    1 day\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
    // Three days means today and the two before it, back 0 to 2, so the day three back must be
    // absent. The newline in front ties each date to the start of a line.
    for (int back = 0; back < 3; ++back) EXPECT_NE(text.find("\n" + dayBack(back) + " "), std::string::npos) << back;
    EXPECT_EQ(text.find(dayBack(3)), std::string::npos);
    EXPECT_EQ(err_.str(), "");
}

TEST_F(StatsCommandTest, WritesTheDailyTableAsCsv) {
    ASSERT_NO_FATAL_FAILURE(writeADay());
    ASSERT_EQ(run({"--csv", "--days", "2"}), 0) << err_.str();
    // The oldest day comes first. An acknowledged reminder counts as both shown and taken:
    // yesterday has 1,1 under stretch, and today has 1,1 under water.
    EXPECT_EQ(out_.str(),
              "day,keys,active_minutes,stretch_shown,stretch_taken,stretch_snoozed,stretch_missed,water_shown,"
              "water_taken,water_snoozed,water_missed,pomodoros_started,pomodoros_completed,pomodoros_stopped,breaks,"
              "break_seconds\n" +
                  dayBack(1) + ",0,0,1,1,0,0,0,0,0,0,0,0,0,0,0\n" + dayBack(0) + ",1234,4,0,0,0,0,1,1,0,0,0,0,0,0,0\n");
}

// Whether python3 reads the text as JSON and finds in it what `check` (a Python expression about
// `d`) says.
bool pythonAgrees(const std::string& folder, const std::string& json, const std::string& check) {
    writeFile(folder + "/stats.json", json);
    writeFile(folder + "/check.py",
              "import json, sys\nd = json.load(sys.stdin)\nsys.exit(0 if " + check + " else 1)\n");
    // The JSON and the check travel in files, so their quotes never pass through the shell.
    const std::string command = "python3 '" + folder + "/check.py' < '" + folder + "/stats.json'";
    // Python also exits with a non-zero status when json.load raises an error, so malformed JSON
    // counts as disagreement.
    return std::system(command.c_str()) == 0;
}

TEST_F(StatsCommandTest, WritesJsonThatReadsBack) {
    if (std::system("command -v python3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    ASSERT_NO_FATAL_FAILURE(writeADay());
    ASSERT_EQ(run({"--json"}), 0) << err_.str();
    // Seven days, oldest first, put today at index 6, which is also -1, and yesterday's stretch at
    // index 5.
    EXPECT_TRUE(
        pythonAgrees(folder(), out_.str(),
                     "len(d['days']) == 7 and d['stretchStreak'] == 1 and d['today']['keys'] == 1234 and "
                     "d['today']['keysPerHour'][9] == 1234 and sum(d['today']['activeMinutesPerHour']) == 4 and "
                     "d['today']['waterTaken'] == 1 and d['days'][5]['stretchTaken'] == 1 and "
                     "d['days'][-1]['day'] == d['today']['day']"))
        << out_.str();

    HistoryReport odd;
    // JSON forbids raw control characters in strings, so the newline, tab and bell must be written
    // as escapes. The é is compared as one character, \xe9, which also checks the encoding.
    odd.today.day = "quote \" slash \\ line \n tab \t bell \x07 é";
    odd.days = {odd.today};
    EXPECT_TRUE(pythonAgrees(folder(), statsJson(odd),
                             "d['today']['day'] == 'quote \\\" slash \\\\ line \\n tab \\t bell \\x07 \\xe9' and "
                             "d['days'][0]['day'] == d['today']['day']"))
        << statsJson(odd);
}

TEST_F(StatsCommandTest, AnswersWithZerosWhenThereIsNoHistoryYet) {
    ASSERT_EQ(run({"--csv"}), 0) << err_.str();
    const std::string csv = out_.str();
    // Eight lines are the header and the seven default days, which are listed even with nothing
    // recorded.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 8) << csv;
    EXPECT_NE(csv.find(dayText(today()) + ",0,0,"), std::string::npos) << csv;
    // No path at all is answered like a missing file, with status 0. run() always passes a path,
    // so the command is called directly.
    EXPECT_EQ(runStatsCommand({"--stats"}, std::nullopt, today(), out_, err_), 0);
    // Asking for statistics must not create the history's folder.
    EXPECT_FALSE(std::filesystem::exists(folder() + "/whiskora"));
}

TEST_F(StatsCommandTest, SaysWhatIsWrongWithTheWordsOrTheFile) {
    // Status 2 means the words were wrong and 1 that the history could not be read; in both cases
    // standard output stays empty.
    EXPECT_EQ(run({"--days", "0"}), 2);
    EXPECT_EQ(err_.str(),
              "whiskora: --days takes a whole number from 1 to 400, not '0'.\n" + std::string(kStatsUsage) + "\n");
    EXPECT_EQ(out_.str(), "");

    std::filesystem::create_directories(folder() + "/whiskora");
    writeFile(path(), "not a history file, not a database either; long enough to be read as one");
    EXPECT_EQ(run({"--json"}), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find("whiskora: Cannot read the history file " + path()), std::string::npos) << err_.str();
    // The unreadable file must be left as it was, not replaced by a new database.
    EXPECT_EQ(fileText(path()), "not a history file, not a database either; long enough to be read as one");
}

}  // namespace
}  // namespace whiskora::testing
