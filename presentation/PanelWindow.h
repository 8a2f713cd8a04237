#pragma once

#include <optional>

#include "platform/Geometry.h"

namespace whiskora {

// What the teleport needs of the floating panel, in global points (y up).
class PanelWindow {
public:
    virtual ~PanelWindow() = default;

    virtual Rect frame() const = 0;
    // Moves the panel at once, without animation; the size stays.
    virtual void setFrameOrigin(const Point& origin) = 0;
    // The visible frame of the panel's screen, or of the main screen when it is on none.
    virtual std::optional<Rect> visibleFrameOfScreen() const = 0;
};

}  // namespace whiskora
