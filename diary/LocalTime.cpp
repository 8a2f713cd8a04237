#include "diary/LocalTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace whiskora {

namespace {

using std::chrono::hours;
using std::chrono::seconds;

std::time_t toTimeT(WallTime time) {
    return static_cast<std::time_t>(unixSeconds(time));
}

WallTime fromTimeT(std::time_t time) {
    return WallTime(seconds(time));
}

// A time the C library cannot place reads as the epoch, rather than as garbage.
std::tm localFields(WallTime time) {
    const std::time_t t = toTimeT(time);
    std::tm fields{};
    if (!localtime_r(&t, &fields)) {
        const std::time_t epoch = 0;
        localtime_r(&epoch, &fields);
    }
    return fields;
}

// The start of the local hour `time` falls in: the minutes and seconds past it taken off, so
// that the offset in force at `time` decides it.
WallTime localHourStart(WallTime time) {
    const std::tm fields = localFields(time);
    return std::chrono::floor<seconds>(time) - seconds(fields.tm_min * 60 + fields.tm_sec);
}

std::chrono::year_month_day dateOf(const std::tm& fields) {
    return std::chrono::year_month_day{std::chrono::year{fields.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(fields.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(fields.tm_mday)}};
}

std::string dayOf(const std::tm& fields) { return dayText(dateOf(fields)); }

}  // namespace

LocalHour localHourAt(WallTime time) {
    const std::tm fields = localFields(time);
    const WallTime start = localHourStart(time);
    WallTime end = localHourStart(start + hours(1));
    // A zone whose clocks move by half an hour may start the next hour early; never before this one.
    if (end <= start) end = start + hours(1);
    return LocalHour{dayOf(fields), fields.tm_hour, start, end};
}

std::string localDay(WallTime time) {
    return dayOf(localFields(time));
}

std::chrono::year_month_day localDate(WallTime time) { return dateOf(localFields(time)); }

std::string dayText(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::chrono::year_month_day daysBefore(std::chrono::year_month_day date, int count) {
    return std::chrono::year_month_day{std::chrono::sys_days{date} - std::chrono::days{count}};
}

WallTime nextLocalMidnight(WallTime time) {
    std::tm fields = localFields(time);
    fields.tm_mday += 1;
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    // Whether daylight saving is in force at that midnight is for the C library to find out.
    fields.tm_isdst = -1;
    const std::time_t midnight = std::mktime(&fields);
    const WallTime next = fromTimeT(midnight);
    if (midnight == static_cast<std::time_t>(-1) || next <= time) return std::chrono::floor<seconds>(time) + hours(24);
    return next;
}

std::int64_t unixSeconds(WallTime time) {
    return std::chrono::floor<seconds>(time).time_since_epoch().count();
}

}  // namespace whiskora
