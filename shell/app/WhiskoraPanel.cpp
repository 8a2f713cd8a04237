#include "shell/app/WhiskoraPanel.h"

#include <cstdint>
#include <vector>

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "shell/platform/ScreenCoordinates.h"

namespace whiskora {

namespace {

void setCardinal(Display* display, Window window, const char* property, unsigned long value) {
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

// Qt sets none of these; it merges its own _NET_WM_STATE atoms with ours when it maps the window,
// and the window manager reads them all at that first map.
void askForEveryWorkspaceAndNoShadow(const QWidget& panel) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return;
    Display* display = x11->display();
    const auto window = static_cast<Window>(panel.winId());

    setCardinal(display, window, "_NET_WM_DESKTOP", 0xFFFFFFFFul);
    std::vector<Atom> states;
    for (const char* name : {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                             "_NET_WM_STATE_SKIP_PAGER"})
        states.push_back(XInternAtom(display, name, False));
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
    // Compositors that draw shadows leave out windows that say 0 here.
    setCardinal(display, window, "_COMPTON_SHADOW", 0);
    XFlush(display);
}

}  // namespace

WhiskoraPanel::WhiskoraPanel(const Rect& contentRect)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setWindowTitle("Whiskora");
    setFixedSize(static_cast<int>(contentRect.width), static_cast<int>(contentRect.height));
    screen::setFrameOrigin(*this, Point{contentRect.x, contentRect.y});
    askForEveryWorkspaceAndNoShadow(*this);
}

Rect WhiskoraPanel::frame() const {
    return screen::frameOf(*this);
}

void WhiskoraPanel::setFrameOrigin(const Point& origin) {
    screen::setFrameOrigin(*this, origin);
}

std::optional<Rect> WhiskoraPanel::visibleFrameOfScreen() const {
    return screen::visibleFrameOfScreenOf(*this);
}

}  // namespace whiskora
