/*
 * Builds the cat's window and ties it to the X server and the screens. The constructor sets the
 * window's attributes, size and place, then follows the screens, and last takes up the desktop
 * watch, which needs the native window's id. From then on screen changes move the panel back into
 * view, and exposed rectangles go to whoever registered for them. Without an X11 display the panel
 * still works, but skips the shadow, stacking and exposure steps.
 */
#include "shell/app/WhiskoraPanel.h"

#include <vector>

#include <QGuiApplication>
#include <QScreen>

#include "backends/x11/WindowProperties.h"
#include "presentation/PanelOnScreens.h"
#include "presentation/PanelSize.h"
#include "shell/platform/DesktopWatch.h"
#include "shell/platform/QtX11Display.h"
#include "shell/platform/ScreenCoordinates.h"

namespace whiskora {

WhiskoraPanel::WhiskoraPanel(const Rect& contentRect)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::Tool |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
    // Set before winId() below, which creates the native window: translucency has to be known by
    // then.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setWindowTitle("Whiskora");
    setFixedSize(static_cast<int>(contentRect.width), static_cast<int>(contentRect.height));
    screen::setFrameOrigin(*this, Point{contentRect.x, contentRect.y});
    followTheScreens();
    if (_XDisplay* display = qtX11Display()) askForNoShadow(display, static_cast<unsigned long>(winId()));
    watchTheDesktop();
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

void WhiskoraPanel::followTheScreens() {
    // Queued: the list of screens is up to date once the change has been handled.
    const auto follow = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [this] { keepOnTheScreens(); }, Qt::QueuedConnection);
    };
    for (QScreen* screen : QGuiApplication::screens()) follow(screen);
    // Not queued, unlike the move below: a new screen's geometry is followed from the moment it is
    // added.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, follow);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { keepOnTheScreens(); }, Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { keepOnTheScreens(); }, Qt::QueuedConnection);
    keepOnTheScreens();
}

void WhiskoraPanel::keepOnTheScreens() {
    std::vector<Rect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // A screen of no size stands in while there is none.
        if (!screen->geometry().isEmpty()) screens.push_back(screen::fromQt(QRectF(screen->geometry())));
    }
    // No origin means that the panel stays where it is.
    if (const auto origin = originOnScreens(frame(), screens)) setFrameOrigin(*origin);
}

void WhiskoraPanel::resizeFromCorner(QSize room) {
    // Worked out first, because frame() would give the new size once setFixedSize() has run.
    const Rect resized = resizedPanelFrame(frame(), room.width(), room.height(), visibleFrameOfScreen());
    setFixedSize(room);
    setFrameOrigin(Point{resized.x, resized.y});
}

void WhiskoraPanel::markLaunched() {
    // The qualified name reaches the free function; without it the call would find this method.
    if (_XDisplay* display = qtX11Display()) whiskora::markLaunched(display, static_cast<unsigned long>(winId()));
}

void WhiskoraPanel::watchTheDesktop() {
    _XDisplay* display = qtX11Display();
    DesktopWatch* watch = DesktopWatch::instance();
    if (!display || !watch) return;
    const auto window = static_cast<unsigned long>(winId());
    keepAbove_ = KeepAbove::open(watch->connection(), window);
    // The callback holds a bare pointer to the panel, which owns the exposures object and so
    // outlives it.
    exposures_ = WindowExposures::take(watch->connection(), display, window,
                                       [this](const WindowRectangles& exposed) { handOnExposed(exposed); });
    // Events read off the socket meanwhile announce no wake-up.
    watch->readNow();
}

void WhiskoraPanel::handOnExposed(const WindowRectangles& exposed) {
    // Nobody may have registered yet, and calling an empty std::function throws.
    if (!showExposed_) return;
    QRegion devicePixels;
    for (const WindowRectangle& r : exposed) devicePixels += QRect(r.x, r.y, r.width, r.height);
    showExposed_(devicePixels);
}

}  // namespace whiskora
