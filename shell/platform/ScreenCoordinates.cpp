#include "shell/platform/ScreenCoordinates.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "shell/platform/PrimaryScreenAxes.h"

namespace whiskora::screen {

namespace {

// Without any screen the primary one is taken to sit at Qt's origin with no height.
PrimaryScreenAxes axes() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return {};
    const QRect geometry = primary->geometry();
    return {static_cast<double>(geometry.x()), static_cast<double>(geometry.y()) + geometry.height()};
}

Rect rectFrom(const QRectF& qt) {
    return {qt.x(), qt.y(), qt.width(), qt.height()};
}

}  // namespace

Point fromQt(const QPointF& qtGlobal) {
    return axes().fromQt(qtGlobal.x(), qtGlobal.y());
}

QPointF toQt(const Point& point) {
    const Point qt = axes().toQt(point);
    return {qt.x, qt.y};
}

Rect fromQt(const QRectF& qtGlobal) {
    return axes().fromQt(rectFrom(qtGlobal));
}

QRectF toQt(const Rect& frame) {
    const Rect qt = axes().toQt(frame);
    return {qt.x, qt.y, qt.width, qt.height};
}

QPointF fromDevicePixels(const QPoint& device) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        if (!QRect(logical.topLeft(), logical.size() * ratio).contains(device)) continue;
        return QPointF(logical.topLeft()) + QPointF(device - logical.topLeft()) / ratio;
    }
    return QPointF(device);
}

Point pointerLocation() {
    return fromQt(QPointF(QCursor::pos()));
}

// Not Qt's frame geometry: Qt keeps the margins it measured while a window manager was still taking
// the window into a frame of its own, before giving that frame its size (1 × 1 makes a 1 × 1 frame).
Rect frameOf(const QWidget& window) {
    return fromQt(QRectF(window.geometry()));
}

// The window itself is placed, as frameOf reads it; move() would go by those margins too.
void setFrameOrigin(QWidget& window, const Point& origin) {
    const QSize size = window.size();
    const QRectF target =
        toQt(Rect{origin.x, origin.y, static_cast<double>(size.width()), static_cast<double>(size.height())});
    window.setGeometry(QRect(target.topLeft().toPoint(), size));
}

std::optional<Rect> visibleFrameOfScreenOf(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return fromQt(QRectF(screen->availableGeometry()));
}

}  // namespace whiskora::screen
