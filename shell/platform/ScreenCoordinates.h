#pragma once

#include <optional>

#include <QPoint>
#include <QPointF>
#include <QRectF>

#include "platform/Geometry.h"

class QWidget;

namespace whiskora::screen {

// The one place that converts between Qt's global coordinates (top-left origin, y down) and the
// program's global points (bottom-left corner of the primary screen, y up). Logical pixels both.
Point fromQt(const QPointF& qtGlobal);
QPointF toQt(const Point& point);
Rect fromQt(const QRectF& qtGlobal);
QRectF toQt(const Rect& frame);

// A position in the window system's device pixels as Qt's logical one: each screen keeps its
// top-left corner and scales by its own ratio.
QPointF fromDevicePixels(const QPoint& device);

// The pointer, in global points.
Point pointerLocation();
// A frameless top-level window's frame (its own rectangle), in global points.
Rect frameOf(const QWidget& window);
// Moves a frameless top-level window so that its bottom-left origin is at `origin`; size unchanged.
void setFrameOrigin(QWidget& window, const Point& origin);
// The visible frame (without panels and docks) of the screen the window is on, or of the primary
// screen when it is on none; nothing when there is no screen at all.
std::optional<Rect> visibleFrameOfScreenOf(const QWidget& window);

}  // namespace whiskora::screen
