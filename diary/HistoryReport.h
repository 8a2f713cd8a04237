#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace whiskora {

// How a reminder of one kind went on one day.
struct ReminderTally {
    int shown = 0;
    int taken = 0;    // acknowledged with a press, or a break away from the computer while it showed
    int snoozed = 0;
    int missed = 0;   // interval changed or turned off while showing, still showing at quit, or never ended

    bool operator==(const ReminderTally&) const = default;
};

// One local day of the diary.
struct DaySummary {
    std::string day;  // "YYYY-MM-DD"
    std::int64_t keys = 0;
    int activeMinutes = 0;
    ReminderTally stretch;
    ReminderTally water;  // its taken count is the day's glasses of water
    int pomodorosStarted = 0;
    int pomodorosCompleted = 0;
    int pomodorosStopped = 0;
    int breaks = 0;  // away spells of five minutes or more
    std::int64_t breakSeconds = 0;

    bool operator==(const DaySummary&) const = default;
};

// What the statistics window and `--stats` show: today hour by hour, and the last days.
struct HistoryReport {
    DaySummary today;
    std::array<std::int64_t, 24> keysPerHour{};
    std::array<int, 24> activeMinutesPerHour{};
    // The last `days` days, oldest first, today last; days without a record are there with zeros.
    std::vector<DaySummary> days;
    // Days in a row, back from today, on which stretch reminders showed and every one was taken.
    // Today counts once it qualifies and never breaks the streak while it is still going on; days
    // on which no stretch reminder showed neither count nor break it.
    int stretchStreak = 0;
};

}  // namespace whiskora
