#pragma once

#include <chrono>
#include <string>

#include "platform/WallClock.h"

namespace whiskora {

// The user's calendar day at a moment, in the local time zone.
std::chrono::year_month_day localDateOf(WallTime time);

// A day as the history file keeps it: "YYYY-MM-DD".
std::string dayText(std::chrono::year_month_day day);

// The day `count` days before `day`.
std::chrono::year_month_day daysBefore(std::chrono::year_month_day day, int count);

}  // namespace whiskora
