/*
 * Gathers motion into one pending flag and decides when the handler hears of it. A press or the
 * keyboard poll reports pending motion at once, the end of a run only if it may not wait.
 */
#include "input/PointerReporter.h"

#include <algorithm>
#include <utility>

namespace whiskora {

void PointerReporter::moved() {
    if (held_.empty()) movePending_ = true;
}

void PointerReporter::pressed(Button button) {
    if (movePending_) reportMove();
    if (!isHeld(button)) held_.push_back(button);
}

void PointerReporter::released(Button button, bool isLeft) {
    std::erase(held_, button);
    if (isLeft && handlers_.leftButtonReleased) handlers_.leftButtonReleased();
}

void PointerReporter::forgetDevice(std::uint32_t device) {
    std::erase_if(held_, [device](const Button& button) { return button.device == device; });
}

bool PointerReporter::isHeld(Button button) const { return std::ranges::find(held_, button) != held_.end(); }

void PointerReporter::endOfRun() {
    if (!movePending_) return;
    // Just after a poll the first flag is already cleared, so the second is needed to show that
    // the pointer was moving.
    const bool busy = reportedSincePoll_ || reportedLastPoll_;
    if (busy && mayWait()) return;
    reportMove();
}

bool PointerReporter::polled() {
    const bool reporting = movePending_;
    if (reporting) reportMove();
    // A report made by this very poll counts too, which keeps the next span busy.
    reportedLastPoll_ = std::exchange(reportedSincePoll_, false);
    return reporting;
}

void PointerReporter::reportMove() {
    movePending_ = false;
    reportedSincePoll_ = true;
    if (handlers_.pointerMoved) handlers_.pointerMoved();
}

}  // namespace whiskora
