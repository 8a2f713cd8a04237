/*
 * Merges new diary records into lists held in memory, searching linearly for a match and appending
 * when there is none, so each list keeps the order in which its records first came.
 */
#include "diary/RecordMerge.h"

#include <algorithm>

namespace whiskora {

bool addHourCounts(std::vector<HourCounts>& hours, const HourCounts& counts) {
    const auto same = std::find_if(hours.begin(), hours.end(), [&](const HourCounts& held) {
        return held.day == counts.day && held.hour == counts.hour;
    });
    if (same == hours.end()) {
        hours.push_back(counts);
        return true;
    }
    // Presses add up, but a minute active in both counts stays one bit.
    same->keys += counts.keys;
    same->activeMinutes |= counts.activeMinutes;
    return false;
}

bool putEvent(std::vector<DiaryEvent>& events, const DiaryEvent& event) {
    // The latest events are the likeliest to move on.
    const auto same =
        std::find_if(events.rbegin(), events.rend(), [&](const DiaryEvent& held) { return held.id == event.id; });
    if (same == events.rend()) {
        events.push_back(event);
        return true;
    }
    *same = event;
    return false;
}

}  // namespace whiskora
