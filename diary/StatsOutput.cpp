/*
 * Renders a HistoryReport as aligned text or JSON, and a list of days as CSV, each returned as one
 * string. JSON and CSV take their numbers from one column table, while the text picks its own
 * selection and lays it out with printf widths. Nothing here reads the history or keeps state
 * between calls.
 */
#include "diary/StatsOutput.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace whiskora {

namespace {

// One number of a day, named for JSON and for the CSV header; both list them in this order.
struct DayColumn {
    const char* jsonName;
    const char* csvName;
    // Widens each count to 64 bits, so that ints and the larger totals can share one table and one
    // conversion to text.
    std::int64_t (*of)(const DaySummary&);
};

// A row added here appears in both JSON and CSV. Its place sets the CSV column, so inserting or
// moving rows shifts the columns for scripts that read by position.
constexpr DayColumn kDayColumns[] = {
    {"keys", "keys", [](const DaySummary& day) -> std::int64_t { return day.keys; }},
    {"activeMinutes", "active_minutes", [](const DaySummary& day) -> std::int64_t { return day.activeMinutes; }},
    {"stretchShown", "stretch_shown", [](const DaySummary& day) -> std::int64_t { return day.stretch.shown; }},
    {"stretchTaken", "stretch_taken", [](const DaySummary& day) -> std::int64_t { return day.stretch.taken; }},
    {"stretchSnoozed", "stretch_snoozed", [](const DaySummary& day) -> std::int64_t { return day.stretch.snoozed; }},
    {"stretchMissed", "stretch_missed", [](const DaySummary& day) -> std::int64_t { return day.stretch.missed; }},
    {"waterShown", "water_shown", [](const DaySummary& day) -> std::int64_t { return day.water.shown; }},
    {"waterTaken", "water_taken", [](const DaySummary& day) -> std::int64_t { return day.water.taken; }},
    {"waterSnoozed", "water_snoozed", [](const DaySummary& day) -> std::int64_t { return day.water.snoozed; }},
    {"waterMissed", "water_missed", [](const DaySummary& day) -> std::int64_t { return day.water.missed; }},
    {"pomodorosStarted", "pomodoros_started",
     [](const DaySummary& day) -> std::int64_t { return day.pomodorosStarted; }},
    {"pomodorosCompleted", "pomodoros_completed",
     [](const DaySummary& day) -> std::int64_t { return day.pomodorosCompleted; }},
    {"pomodorosStopped", "pomodoros_stopped",
     [](const DaySummary& day) -> std::int64_t { return day.pomodorosStopped; }},
    {"breaks", "breaks", [](const DaySummary& day) -> std::int64_t { return day.breaks; }},
    {"breakSeconds", "break_seconds", [](const DaySummary& day) -> std::int64_t { return day.breakSeconds; }},
};

// Text beyond 255 characters is cut off, so this is for short lines only. The arguments go
// straight to snprintf: their types must match the format, and a std::string has to be passed as
// c_str().
template <class... Values>
std::string formatted(const char* format, Values... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// The label is padded to 18 characters, the length of "Stretch reminders:", so the values in
// today's block line up. A longer label would push its own value to the right.
std::string reminderLine(const char* name, const ReminderTally& tally) {
    return formatted("  %-18s %d shown, %d taken, %d snoozed, %d missed\n", name, tally.shown, tally.taken,
                     tally.snoozed, tally.missed);
}

// "taken/shown", "completed/started".
std::string outOf(int part, int whole) { return std::to_string(part) + "/" + std::to_string(whole); }

// Returns the text with its quotes around it. Quotes, backslashes and control characters are
// escaped, as JSON does not allow them bare in a string.
std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    quoted += formatted("\\u%04x", static_cast<unsigned>(c));
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + '"';
}

template <class Number, std::size_t N>
std::string jsonArray(const std::array<Number, N>& numbers) {
    std::string array = "[";
    // The comma goes before each number but the first, so 0, 5, 2 gives [0,5,2] with no trailing
    // comma.
    for (std::size_t i = 0; i < N; ++i) array += (i == 0 ? "" : ",") + std::to_string(numbers[i]);
    return array + "]";
}

// The day's fields, without the braces, so that today can add its hours.
std::string jsonDayFields(const DaySummary& day) {
    std::string fields = "\"day\":" + jsonString(day.day);
    for (const DayColumn& column : kDayColumns) {
        // The comma can lead each field because "day" always comes first.
        fields += ",\"" + std::string(column.jsonName) + "\":" + std::to_string(column.of(day));
    }
    return fields;
}

}  // namespace

std::string statsText(const HistoryReport& report) {
    const DaySummary& today = report.today;
    std::string text = "Today, " + today.day + "\n";
    // The cast makes the argument match %lld on platforms where std::int64_t is a long.
    text += formatted("  %-18s %lld\n", "Keys pressed:", static_cast<long long>(today.keys));
    text += formatted("  %-18s %d\n", "Active minutes:", today.activeMinutes);
    text += reminderLine("Stretch reminders:", today.stretch);
    text += reminderLine("Water reminders:", today.water);
    text += formatted("  %-18s %d\n", "Glasses of water:", today.water.taken);
    text += formatted("  %-18s %d started, %d completed, %d stopped\n", "Pomodoros:", today.pomodorosStarted,
                      today.pomodorosCompleted, today.pomodorosStopped);
    // Whole minutes, rounded down: 450 seconds of breaks show as 7 min.
    text += formatted("  %-18s %d, %lld min in all\n", "Breaks:", today.breaks,
                      static_cast<long long>(today.breakSeconds / 60));
    text += formatted("  %-18s %d %s\n", "Stretch streak:", report.stretchStreak,
                      report.stretchStreak == 1 ? "day" : "days");
    // The widths here and in the row format below must stay the same, or the headings no longer
    // stand over their columns. A value wider than its column is not cut; it pushes the rest of
    // its row to the right.
    text += formatted("\n%-10s %8s %10s %9s %5s %9s %6s\n", "Day", "Keys", "Active min", "Stretches", "Water",
                      "Pomodoros", "Breaks");
    for (const DaySummary& day : report.days) {
        // The strings made by outOf() live until the end of this statement, so their c_str()
        // pointers stay valid during the call. With 3 of 4 stretches taken, the column shows 3/4.
        text += formatted("%-10s %8lld %10d %9s %5d %9s %6d\n", day.day.c_str(), static_cast<long long>(day.keys),
                          day.activeMinutes, outOf(day.stretch.taken, day.stretch.shown).c_str(), day.water.taken,
                          outOf(day.pomodorosCompleted, day.pomodorosStarted).c_str(), day.breaks);
    }
    return text;
}

std::string statsJson(const HistoryReport& report) {
    // The object of today is left open here, so that the two hourly arrays become its last fields;
    // the brace after the second array closes it.
    std::string json = "{\"today\":{" + jsonDayFields(report.today);
    json += ",\"keysPerHour\":" + jsonArray(report.keysPerHour);
    json += ",\"activeMinutesPerHour\":" + jsonArray(report.activeMinutesPerHour) + "},\"days\":[";
    for (std::size_t i = 0; i < report.days.size(); ++i) {
        // Each day has the same fields as today except the hourly arrays. An empty list gives
        // "days":[].
        json += (i == 0 ? "{" : ",{") + jsonDayFields(report.days[i]) + "}";
    }
    return json + "],\"stretchStreak\":" + std::to_string(report.stretchStreak) + "}\n";
}

std::string dailyCsv(const std::vector<DaySummary>& days) {
    // Days are dates and the rest numbers: nothing in a row needs quoting.
    std::string csv = "day";
    // The header and the rows walk the same table, which keeps each name over its number. With no
    // days, the result is the header line alone.
    for (const DayColumn& column : kDayColumns) csv += std::string(",") + column.csvName;
    csv += "\n";
    for (const DaySummary& day : days) {
        csv += day.day;
        for (const DayColumn& column : kDayColumns) csv += "," + std::to_string(column.of(day));
        csv += "\n";
    }
    return csv;
}

}  // namespace whiskora
