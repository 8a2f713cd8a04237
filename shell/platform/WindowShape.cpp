#include "shell/platform/WindowShape.h"

#include <cmath>
#include <vector>

#include <QAbstractNativeEventFilter>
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
constexpr const char* kCutProperty = "whiskoraShapeCut";

Display* displayWithShapes() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    int eventBase = 0;
    int errorBase = 0;
    return display && XShapeQueryExtension(display, &eventBase, &errorBase) ? display : nullptr;
}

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

// The window manager's frame when it holds the window and nothing else (no title bar, no border).
std::optional<Window> bareFrameOf(Display* display, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return std::nullopt;
    if (children) XFree(children);
    if (parent == 0 || parent == root) return std::nullopt;
    XWindowAttributes own{};
    XWindowAttributes frame{};
    if (!XGetWindowAttributes(display, window, &own) || !XGetWindowAttributes(display, parent, &frame)) return std::nullopt;
    const bool bare = own.x == 0 && own.y == 0 && own.width == frame.width && own.height == frame.height;
    return bare ? std::optional(parent) : std::nullopt;
}

void combine(Display* display, Window window, int kind, const QRegion& region, qreal ratio) {
    std::vector<XRectangle> rectangles = deviceRectangles(region, ratio);
    XShapeCombineRectangles(display, window, kind, 0, 0, rectangles.data(), static_cast<int>(rectangles.size()), ShapeSet,
                            Unsorted);
}

// `previous` is the cut shape the window had before, if any.
void applyShape(QWindow& window, const std::optional<QRegion>& previous) {
    const auto shown = inputShapeOf(window);
    Display* display = displayWithShapes();
    if (!shown || !display) return;
    const qreal ratio = window.devicePixelRatio();
    const auto own = static_cast<Window>(window.winId());
    const auto frame = bareFrameOf(display, own);
    if (window.property(kCutProperty).toBool()) {
        // In this order no pixel shows that neither the old nor the new picture draws: the frame
        // gives up what the window loses, the window takes its new shape, the frame follows it.
        if (frame && previous) combine(display, *frame, ShapeBounding, *previous & *shown, ratio);
        combine(display, own, ShapeBounding, *shown, ratio);
        if (frame) combine(display, *frame, ShapeBounding, *shown, ratio);
    } else {
        XShapeCombineMask(display, own, ShapeBounding, 0, 0, None, ShapeSet);
        if (frame) XShapeCombineMask(display, *frame, ShapeBounding, 0, 0, None, ShapeSet);
    }
    combine(display, own, ShapeInput, *shown, ratio);
    if (frame) combine(display, *frame, ShapeInput, *shown, ratio);
    XFlush(display);
}

// The window manager puts the window in its frame after the window is first shown: the frame
// then gets the shape too.
class ReparentWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_REPARENT_NOTIFY) return false;
        const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->handle() && window->winId() == reparent->window) applyShape(*window, std::nullopt);
        }
        return false;
    }
};

void watchReparenting() {
    static ReparentWatch* watch = [] {
        auto* filter = new ReparentWatch;
        qGuiApp->installNativeEventFilter(filter);
        return filter;
    }();
    (void)watch;
}

}  // namespace

void setWindowShape(QWidget& window, const QRegion& shown, bool cut) {
    QWindow* handle = window.windowHandle();
    if (!handle || !qGuiApp) return;
    watchReparenting();
    const auto before = inputShapeOf(*handle);
    const bool wasCut = handle->property(kCutProperty).toBool();
    handle->setProperty(kShapeProperty, QVariant::fromValue(shown));
    handle->setProperty(kCutProperty, cut);
    applyShape(*handle, wasCut ? before : std::nullopt);
}

std::optional<QRegion> inputShapeOf(const QWindow& window) {
    const QVariant shape = window.property(kShapeProperty);
    if (!shape.isValid()) return std::nullopt;
    return shape.value<QRegion>();
}

}  // namespace whiskora
