/*
 * Turns pointer movements, key presses and button releases from the platform into calls on the
 * state machine. Keys arrive by two paths, a timer that polls a running count and a monitor for
 * local key events, while both pointer monitors share one handler. create() gives the object the
 * shared owner that weak_from_this() needs, so it comes before startTracking(); stopTracking()
 * undoes the registrations.
 */
#include "input/GlobalEventTracker.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/Weakly.h"

namespace whiskora {

std::shared_ptr<GlobalEventTracker> GlobalEventTracker::create(std::shared_ptr<PetInput> stateMachine,
                                                               InputPlatform& platform, MainLoop& loop) {
    return std::shared_ptr<GlobalEventTracker>(new GlobalEventTracker(std::move(stateMachine), platform, loop));
}

GlobalEventTracker::GlobalEventTracker(std::shared_ptr<PetInput> stateMachine, InputPlatform& platform,
                                       MainLoop& loop)
    : stateMachine_(std::move(stateMachine)), platform_(platform), loop_(loop) {
    // The tracker cannot work without its model.
    if (!stateMachine_) std::abort();
}

void GlobalEventTracker::startTracking() {
    // A refusal is just reported: the monitors and the timer are set up either way.
    const AccessPermission permission = platform_.requestAccessPermission();
    if (permission.granted) {
        platform_.printLine("Accessibility access checked: Granted.");
    } else {
        platform_.printLine(
            "Accessibility access not granted. Global event tracking (mouse + keyboard) requires permission.");
        if (!permission.howToGrant.empty()) platform_.printLine(permission.howToGrant);
    }

    globalMouseMonitor_ = platform_.addMonitor(MonitorKind::globalPointerMoved,
                                               weakly(weak_from_this(), [](GlobalEventTracker& self) { self.handleMouseMoved(); }));
    localMouseMonitor_ = platform_.addMonitor(MonitorKind::localPointerMoved,
                                              weakly(weak_from_this(), [](GlobalEventTracker& self) { self.handleMouseMoved(); }));

    platform_.printLine("Starting bulletproof keyboard counter...");
    // Keys pressed before this moment are never counted.
    lastKeyCount_ = platform_.keyDownCount();
    globalKeyboardTimer_ =
        loop_.scheduleRepeating(keyboardPollInterval, weakly(weak_from_this(), [](GlobalEventTracker& self) { self.pollKeyboard(); }));

    localKeyboardMonitor_ = platform_.addMonitor(MonitorKind::localKeyDown, weakly(weak_from_this(), [](GlobalEventTracker& self) {
                                                     self.platform_.printLine("Local key down event captured.");
                                                     self.stateMachine_->registerKeystroke();
                                                 }));
    globalLeftMouseUpMonitor_ =
        platform_.addMonitor(MonitorKind::globalLeftMouseUp,
                             weakly(weak_from_this(), [](GlobalEventTracker& self) { self.stateMachine_->stopDragging(); }));
}

// What is removed is also reset, so a second call finds nothing left to undo.
void GlobalEventTracker::stopTracking() {
    removeMonitor(globalMouseMonitor_);
    removeMonitor(localMouseMonitor_);
    if (globalKeyboardTimer_) {
        globalKeyboardTimer_->invalidate();
        globalKeyboardTimer_.reset();
    }
    removeMonitor(localKeyboardMonitor_);
    removeMonitor(globalLeftMouseUpMonitor_);
}

void GlobalEventTracker::removeMonitor(std::optional<MonitorToken>& monitor) {
    if (!monitor) return;
    platform_.removeMonitor(*monitor);
    monitor.reset();
}

void GlobalEventTracker::pollKeyboard() {
    const std::uint32_t current = platform_.keyDownCount();
    // A count that went backwards reports nothing until it passes the last one seen again.
    if (current <= lastKeyCount_) return;
    // One keystroke for each press counted since the last poll: from 120 to 123,
    // registerKeystroke() runs three times.
    for (std::uint32_t n = current - lastKeyCount_; n > 0; --n) stateMachine_->registerKeystroke();
    lastKeyCount_ = current;
}

void GlobalEventTracker::handleMouseMoved() {
    // Without a panel there is no centre to measure from, and the last position is left untouched.
    const std::optional<Rect> frame = platform_.panelFrame();
    if (!frame) return;

    const Point p = platform_.pointerLocation();
    // An estimate turns the eyes but never strokes: strokes are measured between real positions.
    const bool estimated = platform_.pointerLocationIsEstimated();
    // Both ends of a stroke must be real: after an estimate, then real positions A and B, A gives
    // 0 and B the distance from A. The first position seen also gives 0.
    const bool measured = lastMouseLoc_ && !estimated && !lastWasEstimated_;
    const double moved = measured ? std::hypot(p.x - lastMouseLoc_->x, p.y - lastMouseLoc_->y) : 0.0;
    lastMouseLoc_ = p;
    lastWasEstimated_ = estimated;

    // Where the pointer ends up decides, so a measured move from outside onto the cat counts in
    // full. A distance of 0 registers no petting but still centres the direction.
    if (isOnCat(p, *frame)) {
        if (moved > 0) stateMachine_->registerPetting(moved);
        stateMachine_->updateDirection(Direction::center);
    } else {
        stateMachine_->stopPetting();
        // The angle runs from the panel's centre to the pointer. Here y grows upwards: a pointer
        // straight above gives π/2 and Direction::up.
        stateMachine_->updateDirection(angleToDirection(std::atan2(p.y - frame->midY(), p.x - frame->midX())));
    }
}

// The cat is a circle about the panel's centre, not its rectangle; a pointer exactly pettingRadius
// away is off it.
bool GlobalEventTracker::isOnCat(Point pointer, const Rect& panelFrame) {
    return std::hypot(pointer.x - panelFrame.midX(), pointer.y - panelFrame.midY()) < pettingRadius;
}

Direction GlobalEventTracker::angleToDirection(double angle) {
    // Eight 45° sectors centred on multiples of 45°; a boundary angle belongs to the sector
    // counter-clockwise of it (std::round takes halves away from zero).
    const double sector = 8.0 * angle / 6.283185307179586 + 8.0;
    // The 8 added above keeps atan2's results positive: −π/2 becomes 6, down; π becomes 12 and −π
    // becomes 4, both left after the remainder.
    const int k = static_cast<int>(std::fmod(std::round(sector), 8.0));
    static constexpr Direction byIndex[] = {Direction::right,    Direction::upRight,  Direction::up,
                                            Direction::upLeft,   Direction::left,     Direction::downLeft,
                                            Direction::down,     Direction::downRight};
    // Angles outside −π…π (never produced by atan2) can give a negative remainder; fold them in.
    return byIndex[(k % 8 + 8) % 8];
}

}  // namespace whiskora
