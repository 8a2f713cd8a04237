#pragma once

#include <optional>

#include <QRegion>

class QWidget;
class QWindow;

namespace whiskora {

// Shapes a top-level window to the pixels it shows, `shown` (the window's logical pixels): the
// pointer passes through everywhere else to whatever lies below. With `cut` the window also shows
// nothing outside `shown`, for screens where no compositor blends its transparent pixels. The
// window manager's frame, when it holds the window and nothing else, is shaped in the same step:
// it would otherwise catch the clicks, and show its own background where the window was cut.
void setWindowShape(QWidget& window, const QRegion& shown, bool cut);

// The shape last set on the window, in logical pixels; none while the whole window takes input.
std::optional<QRegion> inputShapeOf(const QWindow& window);

}  // namespace whiskora
