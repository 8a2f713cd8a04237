#pragma once

#include <QWidget>

#include "shell/app/PanelWindow.h"

namespace whiskora {

// The cat's floating window: frameless and transparent, above other windows on every workspace,
// never focused or activated, without shadow, yet it gets presses, drags and right-clicks.
class WhiskoraPanel final : public QWidget, public PanelWindow {
public:
    // `contentRect` in global points (y up); the panel is not shown yet.
    explicit WhiskoraPanel(const Rect& contentRect);

    Rect frame() const override;
    void setFrameOrigin(const Point& origin) override;
    std::optional<Rect> visibleFrameOfScreen() const override;
};

}  // namespace whiskora
