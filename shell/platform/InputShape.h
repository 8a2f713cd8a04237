#pragma once

#include <optional>

#include <QRegion>

class QWidget;
class QWindow;

namespace whiskora {

// Lets pointer events through a top-level window wherever `takesInput` (the window's logical
// pixels) is empty: clicks there reach whatever lies below. The window manager's frame around the
// window gets the same input shape, since it would otherwise take those clicks itself.
void setInputShape(QWidget& window, const QRegion& takesInput);

// The input shape last set on the window, in logical pixels; none while the whole window takes input.
std::optional<QRegion> inputShapeOf(const QWindow& window);

}  // namespace whiskora
