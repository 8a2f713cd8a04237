#pragma once

#include <vector>

#include "diary/DiaryRecords.h"

namespace whiskora {

// The diary's sink in memory, for tests: keeps every batch written, fails while told to, and
// shows what a store that took every written batch would hold.
class MemoryDiarySink final : public DiarySink {
public:
    bool write(const DiaryBatch& batch) override;

    // What a store would hold: the counts of each day and hour added up (minutes merged), in the
    // order first written; each event as last written, in the order first written.
    std::vector<HourCounts> hours() const;
    std::vector<DiaryEvent> events() const;

    // The batches written, in order; refused ones are not among them.
    std::vector<DiaryBatch> batches;
    bool failing = false;
    int refused = 0;
};

}  // namespace whiskora
