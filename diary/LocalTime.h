#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/WallClock.h"

namespace whiskora {

// The user's calendar: local dates and hours as the C library sees them (TZ, else the system's
// zone), daylight saving included.

// One local hour: the date and hour it is counted under, and the wall times it runs between. On
// the night the clocks go back the same hour of the day comes twice, as two of these.
struct LocalHour {
    std::string day;  // "YYYY-MM-DD"
    int hour = 0;
    WallTime start;
    WallTime end;
};

LocalHour localHourAt(WallTime time);
std::string localDay(WallTime time);
std::chrono::year_month_day localDate(WallTime time);
// A date as the diary writes it: "YYYY-MM-DD".
std::string dayText(std::chrono::year_month_day date);
// The date `count` days before `date`.
std::chrono::year_month_day daysBefore(std::chrono::year_month_day date, int count);
// The first local midnight after `time`.
WallTime nextLocalMidnight(WallTime time);
// Whole seconds since the Unix epoch, rounded down.
std::int64_t unixSeconds(WallTime time);

}  // namespace whiskora
