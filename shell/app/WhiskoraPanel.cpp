#include "shell/app/WhiskoraPanel.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "shell/platform/ScreenCoordinates.h"

namespace whiskora {

namespace {

Display* qtDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// Compositors that draw shadows leave out windows that say 0 here; without a window manager's
// frame around the panel, they read it from the panel itself.
void askForNoShadow(const QWidget& panel) {
    Display* display = qtDisplay();
    if (!display) return;
    const unsigned long none = 0;
    XChangeProperty(display, static_cast<Window>(panel.winId()), XInternAtom(display, "_COMPTON_SHADOW", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&none), 1);
    XFlush(display);
}

}  // namespace

WhiskoraPanel::WhiskoraPanel(const Rect& contentRect)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::Tool |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setWindowTitle("Whiskora");
    setFixedSize(static_cast<int>(contentRect.width), static_cast<int>(contentRect.height));
    screen::setFrameOrigin(*this, Point{contentRect.x, contentRect.y});
    askForNoShadow(*this);
    keepAboveOtherWindows();
}

WhiskoraPanel::~WhiskoraPanel() = default;

Rect WhiskoraPanel::frame() const {
    return screen::frameOf(*this);
}

void WhiskoraPanel::setFrameOrigin(const Point& origin) {
    screen::setFrameOrigin(*this, origin);
}

std::optional<Rect> WhiskoraPanel::visibleFrameOfScreen() const {
    return screen::visibleFrameOfScreenOf(*this);
}

void WhiskoraPanel::keepAboveOtherWindows() {
    Display* display = qtDisplay();
    if (!display) return;
    keepAbove_ = KeepAbove::open(static_cast<unsigned long>(winId()), DisplayString(display));
    if (!keepAbove_) return;
    keepAboveNotifier_ = std::make_unique<QSocketNotifier>(keepAbove_->connectionFd(), QSocketNotifier::Read);
    connect(keepAboveNotifier_.get(), &QSocketNotifier::activated, this, [this] { keepAbove_->processPendingEvents(); });
    // Events read off the socket while it opened announce no wake-up.
    keepAbove_->processPendingEvents();
}

}  // namespace whiskora
