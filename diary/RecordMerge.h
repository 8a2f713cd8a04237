#pragma once

#include <vector>

#include "diary/DiaryRecords.h"

namespace whiskora {

// How records of the diary come together, as the history file takes them: counts of the same day
// and hour add up (key presses added, active minutes merged), and an event written again replaces
// what was held of it.

// Adds `counts` to the entry of its day and hour in `hours`, or appends it; true when appended.
bool addHourCounts(std::vector<HourCounts>& hours, const HourCounts& counts);
// Replaces the event with `event`'s id in `events`, or appends it; true when appended.
bool putEvent(std::vector<DiaryEvent>& events, const DiaryEvent& event);

}  // namespace whiskora
