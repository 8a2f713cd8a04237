#include "shell/platform/WindowShape.h"

#include <cmath>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>

namespace whiskora {

namespace {

constexpr const char* kShapeProperty = "whiskoraShape";

// X counts device pixels; a fractional scale rounds each rectangle outwards.
std::vector<XRectangle> deviceRectangles(const QRegion& region, qreal ratio) {
    std::vector<XRectangle> rectangles;
    for (const QRect& rect : region) {
        const auto left = static_cast<int>(std::floor(rect.left() * ratio));
        const auto top = static_cast<int>(std::floor(rect.top() * ratio));
        const auto right = static_cast<int>(std::ceil((rect.right() + 1) * ratio));
        const auto bottom = static_cast<int>(std::ceil((rect.bottom() + 1) * ratio));
        rectangles.push_back({static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(right - left),
                              static_cast<unsigned short>(bottom - top)});
    }
    return rectangles;
}

void combine(Display* display, Window window, int kind, const QRegion& region, qreal ratio) {
    std::vector<XRectangle> rectangles = deviceRectangles(region, ratio);
    XShapeCombineRectangles(display, window, kind, 0, 0, rectangles.data(), static_cast<int>(rectangles.size()), ShapeSet,
                            Unsorted);
}

// Whether `frame` holds `window` and nothing else: no title bar, no border.
bool isBareFrame(Display* display, Window window, Window frame) {
    XWindowAttributes own{};
    XWindowAttributes around{};
    if (!XGetWindowAttributes(display, window, &own) || !XGetWindowAttributes(display, frame, &around)) return false;
    return own.x == 0 && own.y == 0 && own.width == around.width && own.height == around.height;
}

}  // namespace

struct WindowShape::X11 {
    Display* display = nullptr;
};

WindowShape::WindowShape(QWidget& window) : QObject(&window), window_(window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    int eventBase = 0;
    int errorBase = 0;
    // Asked once here, before the window is shown: no round trip to the server when it changes.
    if (!display || !XShapeQueryExtension(display, &eventBase, &errorBase)) return;
    x11_ = new X11{display};
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowShape::~WindowShape() {
    if (!x11_) return;
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    delete x11_;
}

void WindowShape::set(const QRegion& shown, bool cut) {
    QWindow* handle = window_.windowHandle();
    if (!handle) return;
    handle->setProperty(kShapeProperty, QVariant::fromValue(shown));
    const std::optional<QRegion> previous = cut_ ? shown_ : std::nullopt;
    shown_ = shown;
    cut_ = cut;
    apply(previous);
}

void WindowShape::apply(const std::optional<QRegion>& previous) {
    QWindow* handle = window_.windowHandle();
    if (!x11_ || !shown_ || !handle) return;
    Display* display = x11_->display;
    const qreal ratio = handle->devicePixelRatio();
    const auto own = static_cast<Window>(handle->winId());
    const auto frame = static_cast<Window>(frame_);
    if (cut_) {
        // In this order no pixel shows that neither the old nor the new picture draws: the frame
        // gives up what the window loses, the window takes its new shape, the frame follows it.
        if (frame && previous) combine(display, frame, ShapeBounding, *previous & *shown_, ratio);
        combine(display, own, ShapeBounding, *shown_, ratio);
        if (frame) combine(display, frame, ShapeBounding, *shown_, ratio);
    } else {
        XShapeCombineMask(display, own, ShapeBounding, 0, 0, None, ShapeSet);
        if (frame) XShapeCombineMask(display, frame, ShapeBounding, 0, 0, None, ShapeSet);
    }
    combine(display, own, ShapeInput, *shown_, ratio);
    if (frame) combine(display, frame, ShapeInput, *shown_, ratio);
    XFlush(display);
}

bool WindowShape::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_REPARENT_NOTIFY) return false;
    const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
    const QWindow* handle = window_.windowHandle();
    if (!handle || !handle->handle() || reparent->window != handle->winId()) return false;
    Display* display = x11_->display;
    const auto own = static_cast<Window>(reparent->window);
    const auto parent = static_cast<Window>(reparent->parent);
    frame_ = parent != DefaultRootWindow(display) && isBareFrame(display, own, parent) ? parent : 0;
    apply(std::nullopt);
    return false;
}

std::optional<QRegion> inputShapeOf(const QWindow& window) {
    const QVariant shape = window.property(kShapeProperty);
    if (!shape.isValid()) return std::nullopt;
    return shape.value<QRegion>();
}

}  // namespace whiskora
