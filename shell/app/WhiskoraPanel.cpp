#include "shell/app/WhiskoraPanel.h"

#include "input/x11/DisplayConnection.h"
#include "input/x11/WindowProperties.h"
#include "shell/platform/QtX11Display.h"
#include "shell/platform/ScreenCoordinates.h"

namespace whiskora {

WhiskoraPanel::WhiskoraPanel(const Rect& contentRect)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::Tool |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setWindowTitle("Whiskora");
    setFixedSize(static_cast<int>(contentRect.width), static_cast<int>(contentRect.height));
    screen::setFrameOrigin(*this, Point{contentRect.x, contentRect.y});
    if (_XDisplay* display = qtX11Display()) askForNoShadow(display, static_cast<unsigned long>(winId()));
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

void WhiskoraPanel::markLaunched() {
    if (_XDisplay* display = qtX11Display()) whiskora::markLaunched(display, static_cast<unsigned long>(winId()));
}

void WhiskoraPanel::keepAboveOtherWindows() {
    _XDisplay* display = qtX11Display();
    if (!display) return;
    keepAbove_ = KeepAbove::open(static_cast<unsigned long>(winId()), displayNameOf(display));
    if (!keepAbove_) return;
    keepAboveNotifier_ = std::make_unique<QSocketNotifier>(keepAbove_->connectionFd(), QSocketNotifier::Read);
    connect(keepAboveNotifier_.get(), &QSocketNotifier::activated, this, [this] { keepAbove_->processPendingEvents(); });
    // Events read off the socket while it opened announce no wake-up.
    keepAbove_->processPendingEvents();
}

}  // namespace whiskora
