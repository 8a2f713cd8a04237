#pragma once

#include <string>
#include <vector>

#include "diary/HistoryReport.h"

namespace whiskora {

// What `whiskora --stats` prints, three ways.

// For people: today's summary, then one line per day.
std::string statsText(const HistoryReport& report);

// One JSON object: "today" (its summary with "keysPerHour" and "activeMinutesPerHour"), "days"
// (oldest first) and "stretchStreak".
std::string statsJson(const HistoryReport& report);

// The daily table with a header row, one row per day; also what "Export CSV…" writes.
std::string dailyCsv(const std::vector<DaySummary>& days);

}  // namespace whiskora
