#include "service/daemon/SourceFeed.h"

#include <linux/input.h>
#include <utility>

namespace whiskora {

SourceFeed::SourceFeed(std::unique_ptr<GlobalInputSource> source, CountBatcher& batcher)
    : source_(std::move(source)), batcher_(batcher), keysSeen_(source_->keyDownCount()) {
    // The source tells that the pointer moved, not by how much, and drags apart already.
    source_->setHandlers({[this] { batcher_.movedBy(0, 0); }, [this] { batcher_.buttonReleased(0, BTN_LEFT, true); }});
}

void SourceFeed::readable() {
    source_->processPendingEvents();
    const std::uint32_t keys = source_->keyDownCount();
    for (; keysSeen_ != keys; ++keysSeen_) batcher_.keyPressed();
}

}  // namespace whiskora
