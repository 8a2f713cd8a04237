/*
 * Turns a moment into a local calendar date, writes dates as text and counts back in days.
 */
#include "diary/LocalDate.h"

#include <cstdio>
#include <ctime>

namespace whiskora {

std::chrono::year_month_day localDateOf(WallTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C library counts years from 1900 and months from 0.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::string dayText(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

std::chrono::year_month_day daysBefore(std::chrono::year_month_day day, int count) {
    // Going through sys_days carries over months and leap years: one day before 2024-03-01 is
    // 2024-02-29.
    return std::chrono::year_month_day{std::chrono::sys_days{day} - std::chrono::days{count}};
}

}  // namespace whiskora
