/*
 * Limits where a window takes pointer input, using the X Shape extension. The region is stored as
 * a property on the QWindow; applying it reads that property back, scales it to device pixels and
 * sets it on the window and on a bare window manager frame around it. An event filter, installed
 * at the first call, applies it again when a top-level window is reparented. Without X11 or the
 * extension the property is stored but has no effect on input.
 */
#include "shell/platform/InputShape.h"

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

constexpr const char* kInputShapeProperty = "whiskoraInputShape";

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
        // QRect::right() is the last column inside the rectangle, hence the + 1 below. At a ratio
        // of 1.5, a rectangle with left 1 and width 3 has right() 3 and runs from floor(1.5) = 1
        // to ceil(6.0) = 6, so it is 5 device pixels wide.
        const auto left = static_cast<int>(std::floor(rect.left() * ratio));
        const auto top = static_cast<int>(std::floor(rect.top() * ratio));
        const auto right = static_cast<int>(std::ceil((rect.right() + 1) * ratio));
        const auto bottom = static_cast<int>(std::ceil((rect.bottom() + 1) * ratio));
        rectangles.push_back({static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(right - left),
                              static_cast<unsigned short>(bottom - top)});
    }
    return rectangles;
}

// The window manager's frame when it holds the window and nothing else (no title bar, no border):
// where the window lets the pointer through, the frame would catch it.
std::optional<Window> bareFrameOf(Display* display, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return std::nullopt;
    // XQueryTree allocates the list of children even though only the parent is wanted here, and
    // the caller has to free it.
    if (children) XFree(children);
    // A window directly under the root has no frame, and the root itself must not be shaped.
    if (parent == 0 || parent == root) return std::nullopt;
    XWindowAttributes own{};
    XWindowAttributes frame{};
    if (!XGetWindowAttributes(display, window, &own) || !XGetWindowAttributes(display, parent, &frame)) return std::nullopt;
    // The window's position is relative to its parent, so a title bar shows up as an offset or a
    // size difference: a 400x300 window at (0, 24) in a 400x324 frame is not bare.
    const bool bare = own.x == 0 && own.y == 0 && own.width == frame.width && own.height == frame.height;
    return bare ? std::optional(parent) : std::nullopt;
}

void applyInputShape(QWindow& window) {
    const auto shape = inputShapeOf(window);
    Display* display = displayWithShapes();
    // The reparenting filter comes here for windows that never had a shape set, and those are left
    // as they are.
    if (!shape || !display) return;
    std::vector<XRectangle> rectangles = deviceRectangles(*shape, window.devicePixelRatio());
    const auto own = static_cast<Window>(window.winId());
    std::vector<Window> targets{own};
    if (const auto frame = bareFrameOf(display, own)) targets.push_back(*frame);
    for (Window target : targets) {
        // An empty region gives zero rectangles, and ShapeSet then leaves the target taking no
        // pointer input at all.
        XShapeCombineRectangles(display, target, ShapeInput, 0, 0, rectangles.data(), static_cast<int>(rectangles.size()),
                                ShapeSet, Unsorted);
    }
    XFlush(display);
}

// The window manager puts the window in its frame after the window is first shown: the frame
// then gets the shape too.
class ReparentWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client, so it is masked off before the type is
        // compared.
        if ((event->response_type & 0x7f) != XCB_REPARENT_NOTIFY) return false;
        const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->winId() == reparent->window) applyInputShape(*window);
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

void setInputShape(QWidget& window, const QRegion& takesInput) {
    QWindow* handle = window.windowHandle();
    // A widget has no handle until its native window exists. The region is not even stored then,
    // so call this after the window has been created.
    if (!handle || !qGuiApp) return;
    watchReparenting();
    // Stored before applying, because applyInputShape() takes the region from the property, now
    // and after a later reparenting.
    handle->setProperty(kInputShapeProperty, QVariant::fromValue(takesInput));
    applyInputShape(*handle);
}

std::optional<QRegion> inputShapeOf(const QWindow& window) {
    const QVariant shape = window.property(kInputShapeProperty);
    if (!shape.isValid()) return std::nullopt;
    return shape.value<QRegion>();
}

}  // namespace whiskora
