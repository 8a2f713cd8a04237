#include "input/PointerReporter.h"

#include <algorithm>

namespace whiskora {

PointerReporter::~PointerReporter() { cancelRest(); }

void PointerReporter::pace(MainLoop& loop, Seconds interval, std::function<bool()> mayWait) {
    loop_ = &loop;
    interval_ = interval;
    mayWait_ = std::move(mayWait);
}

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
    if (!mayHoldBack()) {
        reportMove();
        return;
    }
    cancelRest();
    rest_ = loop_->scheduleOnce(interval_, [this] { reportMove(); });
}

bool PointerReporter::mayHoldBack() const {
    return loop_ && lastReport_ && secondsBetween(*lastReport_, loop_->now()) <= interval_ && mayWait_ && mayWait_();
}

void PointerReporter::reportMove() {
    cancelRest();
    movePending_ = false;
    if (loop_) lastReport_ = loop_->now();
    if (handlers_.pointerMoved) handlers_.pointerMoved();
}

void PointerReporter::cancelRest() {
    if (!rest_) return;
    rest_->invalidate();
    rest_.reset();
}

}  // namespace whiskora
