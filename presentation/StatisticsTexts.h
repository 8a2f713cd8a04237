#pragma once

#include <cstdint>
#include <string>

#include "diary/HistoryReport.h"

namespace whiskora {

// "45 min" under an hour, "2 h 05 min" from one on.
std::string durationText(std::int64_t minutes);
// "3 shown, 2 taken, 1 snoozed".
std::string tallyText(const ReminderTally& tally);
// "2 (35 min)": how many breaks, and how long they were in all; "0" without one.
std::string breaksText(int breaks, std::int64_t seconds);
// "Stretch streak: 1 day", "Stretch streak: 4 days".
std::string streakText(int days);
// A day under its bar: the weekday ("Mon") where a week is shown, month and day ("12-14") where
// more are, so that no two bars share a label; a date that does not read is shown as it is.
std::string dayLabel(const std::string& day, int daysShown);
// Whether those labels fit side by side under their bars: a week's weekdays do; a month's dates
// stand on end.
bool dayLabelsSideBySide(int daysShown);

}  // namespace whiskora
