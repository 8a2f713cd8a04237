/*
 * Compares the statistics texts with literal strings, so a change of wording, padding or rounding
 * shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "presentation/StatisticsTexts.h"

namespace whiskora {
namespace {

TEST(StatisticsTexts, Durations) {
    // 59 and 60 sit on either side of the switch to hours, from where minutes are padded to two
    // digits: 125 is 2 * 60 + 5, hence "2 h 05 min". Hours do not roll over into days at 1440.
    const struct {
        std::int64_t minutes;
        const char* text;
    } cases[] = {{0, "0 min"}, {59, "59 min"}, {60, "1 h 00 min"}, {125, "2 h 05 min"}, {1440, "24 h 00 min"}};
    for (const auto& c : cases) EXPECT_EQ(durationText(c.minutes), c.text) << c.minutes;
}

TEST(StatisticsTexts, TalliesBreaksAndStreaks) {
    EXPECT_EQ(tallyText({.shown = 3, .taken = 2, .snoozed = 1, .missed = 4}), "3 shown, 2 taken, 1 snoozed");
    EXPECT_EQ(breaksText(0, 0), "0");
    // The second argument is in seconds and rounds down: 35 * 60 + 59 = 2159 is one second short
    // of 36 minutes.
    EXPECT_EQ(breaksText(2, 35 * 60 + 59), "2 (35 min)");
    EXPECT_EQ(streakText(0), "Stretch streak: 0 days");
    EXPECT_EQ(streakText(1), "Stretch streak: 1 day");
    EXPECT_EQ(streakText(12), "Stretch streak: 12 days");
}

TEST(StatisticsTexts, DaysAreWeekdaysInAWeekAndDatesInAMonth) {
    const struct {
        const char* day;
        int shown;
        const char* label;
    } cases[] = {
        {"2026-12-14", 7, "Mon"}, {"2026-12-20", 7, "Sun"}, {"2024-02-29", 7, "Thu"}, {"2026-12-14", 30, "12-14"},
        {"2026-01-05", 30, "01-05"},
        // What does not read as a date the calendar has is shown as it came.
        {"2026-02-30", 7, "2026-02-30"}, {"2026-1-5", 30, "2026-1-5"}, {"20x6-12-14", 7, "20x6-12-14"}, {"", 30, ""},
        {"2026-12-1x", 7, "2026-12-1x"},
    };
    for (const auto& c : cases) EXPECT_EQ(dayLabel(c.day, c.shown), c.label) << c.day << " of " << c.shown;
}

}  // namespace
}  // namespace whiskora
