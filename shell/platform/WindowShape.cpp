/*
 * Remembers the region last set and the frame last learned from X, and sends the shape again when
 * either is renewed. set() brings the region; the native event filter watches for the window being
 * reparented and brings the frame. A property on the native window leads inputShapeOf back to the
 * shaper.
 */
#include "shell/platform/WindowShape.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "backends/x11/XWindowShape.h"
#include "shell/platform/QtX11Display.h"

namespace whiskora {

namespace {

constexpr const char* kShapeProperty = "whiskoraShape";

WindowRectangles rectanglesOf(const QRegion& region) {
    WindowRectangles rectangles;
    for (const QRect& rect : region) rectangles.push_back({rect.x(), rect.y(), rect.width(), rect.height()});
    return rectangles;
}

}  // namespace

// The filter is installed only with x11_ present, so nativeEventFilter uses it without a test.
WindowShape::WindowShape(QWidget& window) : QObject(&window), window_(window), x11_(XWindowShape::on(qtX11Display(), qtXcbConnection())) {
    if (x11_) QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowShape::~WindowShape() {
    // Otherwise inputShapeOf would follow a pointer to a destroyed object.
    if (namedOn_) namedOn_->setProperty(kShapeProperty, QVariant());
    if (!x11_) return;
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

void WindowShape::set(const QRegion& shown, bool cut) {
    QWindow* handle = window_.windowHandle();
    if (!handle) return;
    // The window names its shaper once; the shape itself changes with every picture.
    if (namedOn_ != handle) {
        handle->setProperty(kShapeProperty, QVariant::fromValue(static_cast<QObject*>(this)));
        namedOn_ = handle;
    }
    // Taken before the members are overwritten, and only if the last shape was cut with a frame
    // known.
    const std::optional<QRegion> previous = cut_ && frame_ ? shown_ : std::nullopt;
    shown_ = shown;
    cut_ = cut;
    apply(previous);
}

void WindowShape::apply(const std::optional<QRegion>& previous) {
    QWindow* handle = window_.windowHandle();
    if (!x11_ || !shown_ || !handle) return;
    std::optional<WindowRectangles> previousAndShown;
    // Just the part in both shapes: columns 0 to 9 followed by 5 to 14 leave 5 to 9.
    if (previous) previousAndShown = rectanglesOf(*previous & *shown_);
    x11_->apply(handle->winId(), frame_, cut_, rectanglesOf(*shown_), previousAndShown);
}

bool WindowShape::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const QWindow* handle = window_.windowHandle();
    // Asking winId() of a window not yet created would create it.
    if (!handle || !handle->handle()) return false;
    const std::optional<unsigned long> frame = x11_->frameAfterReparent(message, handle->winId());
    if (!frame) return false;
    frame_ = *frame;
    // No earlier shape is passed, as the one sent before was not for this frame.
    apply(std::nullopt);
    // Qt still has to handle the event itself.
    return false;
}

std::optional<QRegion> inputShapeOf(const QWindow& window) {
    const auto* shape = dynamic_cast<const WindowShape*>(window.property(kShapeProperty).value<QObject*>());
    if (!shape) return std::nullopt;
    return shape->shown_;
}

}  // namespace whiskora
