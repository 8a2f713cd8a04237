/*
 * Turns tallies, durations and dates into short English labels, keeping no state between calls.
 * dayLabel reads its date strictly, through dateOf and number, and picks its form by
 * dayLabelsSideBySide, so the two change over at the same count of days.
 */
#include "presentation/StatisticsTexts.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>

namespace whiskora {

namespace {

constexpr int kWeek = 7;

// The whole field must read as one integer: from_chars stops at the first character that does not
// fit, so "1x" ends before `last` and gives nothing. The caller ensures that the field lies inside
// the text.
std::optional<int> number(const std::string& text, std::size_t at, std::size_t length) {
    int value = 0;
    const char* first = text.data() + at;
    const char* last = first + length;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

// "YYYY-MM-DD", a date the calendar has.
std::optional<std::chrono::year_month_day> dateOf(const std::string& day) {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
    const auto year = number(day, 0, 4);
    const auto month = number(day, 5, 2);
    const auto dayOfMonth = number(day, 8, 2);
    if (!year || !month || !dayOfMonth) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*dayOfMonth))};
    // Three readable numbers may still name no day, such as 30 February.
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace

std::string durationText(std::int64_t minutes) {
    if (minutes < 60) return std::to_string(minutes) + " min";
    char text[48];
    std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}

std::string tallyText(const ReminderTally& tally) {
    return std::to_string(tally.shown) + " shown, " + std::to_string(tally.taken) + " taken, " +
           std::to_string(tally.snoozed) + " snoozed";
}

std::string breaksText(int breaks, std::int64_t seconds) {
    if (breaks == 0) return "0";
    // Whole minutes, rounded down: 2 breaks of 2159 seconds in all give "2 (35 min)".
    return std::to_string(breaks) + " (" + durationText(seconds / 60) + ")";
}

std::string streakText(int days) {
    return "Stretch streak: " + std::to_string(days) + (days == 1 ? " day" : " days");
}

std::string dayLabel(const std::string& day, int daysShown) {
    const auto date = dateOf(day);
    if (!date) return day;
    // dateOf has proved the text ten characters long, so substr(5) cannot throw.
    if (!dayLabelsSideBySide(daysShown)) return day.substr(5);
    static constexpr const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // c_encoding gives 0 for Sunday up to 6 for Saturday, the order of the table.
    return weekdays[std::chrono::weekday(std::chrono::sys_days(*date)).c_encoding()];
}

bool dayLabelsSideBySide(int daysShown) { return daysShown <= kWeek; }

}  // namespace whiskora
