#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QWidget>

#include "backends/x11/KeepAbove.h"
#include "backends/x11/WindowExposures.h"
#include "presentation/PanelWindow.h"

namespace whiskora {

// The cat's floating window: frameless and transparent, above other windows on every workspace and
// beside full-screen ones, never focused or activated, without shadow, yet it gets presses, drags
// and right-clicks. The window manager leaves it alone (no frame, no taskbar entry, no workspace
// of its own); it keeps itself above the windows that the window manager stacks.
class WhiskoraPanel final : public QWidget, public PanelWindow {
public:
    // `contentRect` in global points (y up); the panel is not shown yet.
    explicit WhiskoraPanel(const Rect& contentRect);
    ~WhiskoraPanel() override;

    Rect frame() const override;
    void setFrameOrigin(const Point& origin) override;
    std::optional<Rect> visibleFrameOfScreen() const override;

    // Takes the size of `room` points, keeping the bottom-right corner where it is unless that
    // would put part of the panel off its screen's visible frame.
    void resizeFromCorner(QSize room);

    // Marks the shown panel for those who drive the program from outside: it has finished
    // launching, and tracks the keyboard and pointer.
    void markLaunched();
    // Who shows again what the X server exposes of the panel's content (device pixels of the
    // window).
    void onExposed(std::function<void(const QRegion&)> show) { showExposed_ = std::move(show); }

private:
    // A panel not wholly on a screen moves onto the nearest one: at start, and whenever the
    // screens change.
    void followTheScreens();
    void keepOnTheScreens();
    // Keeps above the other windows, and hands on what the X server exposes.
    void watchTheDesktop();
    void handOnExposed(const WindowRectangles& exposed);

    std::unique_ptr<KeepAbove> keepAbove_;
    std::unique_ptr<WindowExposures> exposures_;
    std::function<void(const QRegion&)> showExposed_;
};

}  // namespace whiskora
