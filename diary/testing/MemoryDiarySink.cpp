/*
 * Stores accepted batches whole and replays them from the start on each hours() or events() call,
 * so merging happens only on reading. A refused batch is only counted and leaves the held records
 * unchanged.
 */
#include "diary/testing/MemoryDiarySink.h"

#include "diary/RecordMerge.h"

namespace whiskora {

bool MemoryDiarySink::write(const DiaryBatch& batch) {
    if (failing) {
        ++refused;
        return false;
    }
    batches.push_back(batch);
    return true;
}

std::vector<HourCounts> MemoryDiarySink::hours() const {
    std::vector<HourCounts> held;
    for (const DiaryBatch& batch : batches) {
        for (const HourCounts& counts : batch.hours) addHourCounts(held, counts);
    }
    return held;
}

std::vector<DiaryEvent> MemoryDiarySink::events() const {
    std::vector<DiaryEvent> held;
    for (const DiaryBatch& batch : batches) {
        for (const DiaryEvent& event : batch.events) putEvent(held, event);
    }
    return held;
}

}  // namespace whiskora
