#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Direction.h"
#include "input/InputPlatform.h"
#include "input/PetInput.h"
#include "platform/Geometry.h"
#include "platform/MainLoop.h"

namespace whiskora {

// Turns what the user does anywhere on the desktop into calls on the pet: key presses counted
// system-wide, pointer movements as gaze or strokes, left-button releases elsewhere as the end of a
// drag. Its monitors and poll refer to it weakly and do nothing once it is gone.
class GlobalEventTracker final : public std::enable_shared_from_this<GlobalEventTracker> {
public:
    // The pointer closer than this to the panel's centre is on the cat.
    static constexpr double pettingRadius = 60.0;
    static constexpr Seconds keyboardPollInterval = 0.1;

    // The platform and the loop must outlive the tracker; the pet is kept alive by it. The panel
    // is whatever the platform reports a frame for.
    static std::shared_ptr<GlobalEventTracker> create(std::shared_ptr<PetInput> stateMachine, InputPlatform& platform,
                                                      MainLoop& loop);

    GlobalEventTracker(const GlobalEventTracker&) = delete;
    GlobalEventTracker& operator=(const GlobalEventTracker&) = delete;

    void startTracking();
    void stopTracking();

    // One pointer movement; the position is read from the platform, not from the event.
    void handleMouseMoved();
    static Direction angleToDirection(double angle);
    // Whether the pointer is on the cat: closer than pettingRadius to the panel's centre.
    static bool isOnCat(Point pointer, const Rect& panelFrame);

    std::uint32_t lastKeyCount() const { return lastKeyCount_; }
    std::optional<Point> lastMouseLoc() const { return lastMouseLoc_; }

private:
    GlobalEventTracker(std::shared_ptr<PetInput> stateMachine, InputPlatform& platform, MainLoop& loop);

    void pollKeyboard();
    void removeMonitor(std::optional<MonitorToken>& monitor);

    const std::shared_ptr<PetInput> stateMachine_;
    InputPlatform& platform_;
    MainLoop& loop_;

    std::optional<MonitorToken> globalMouseMonitor_;
    std::optional<MonitorToken> localMouseMonitor_;
    std::optional<MonitorToken> localKeyboardMonitor_;
    std::optional<MonitorToken> globalLeftMouseUpMonitor_;
    TimerHandle globalKeyboardTimer_;
    std::uint32_t lastKeyCount_ = 0;
    std::optional<Point> lastMouseLoc_;
    bool lastWasEstimated_ = false;
};

}  // namespace whiskora
