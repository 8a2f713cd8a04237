#include "shell/input/DesktopInputPlatform.h"

#include <cstdio>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include "input/GlobalEventTracker.h"
#include "platform/Time.h"
#include "shell/platform/ScreenCoordinates.h"
#include "shell/platform/WindowShape.h"

namespace whiskora {
namespace {

// A few polls' worth: the poll itself always comes first unless it is held back.
constexpr Seconds unwatchedGuardSeconds = 2.5 * GlobalEventTracker::keyboardPollInterval;
// A second's worth.
constexpr int pollsBetweenServerReads = static_cast<int>(1.0 / GlobalEventTracker::keyboardPollInterval + 0.5);

}  // namespace

DesktopInputPlatform::DesktopInputPlatform(std::unique_ptr<GlobalInputSource> source, AccessPermission permission,
                                           QWidget& panel, MainLoop& loop)
    : source_(std::move(source)), permission_(std::move(permission)), panel_(&panel) {
    if (source_) {
        source_->setHandlers({[this] { pointerMoved(); }, [this] { leftButtonReleased(); }});
        notifier_ = std::make_unique<QSocketNotifier>(source_->watchFd(), QSocketNotifier::Read);
        reading_ = std::make_unique<SourceReading>(
            *source_, loop, [this](bool watching) { watch(watching); }, [this] { return paced_ && !onCat_; });
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { reading_->readable(); });
        unwatchedGuard_.setSingleShot(true);
        unwatchedGuard_.setInterval(toMilliseconds(unwatchedGuardSeconds));
        QObject::connect(&unwatchedGuard_, &QTimer::timeout, this, [this] { pollSource(); });
        // Opening the connection may already have queued events that no wake-up will announce.
        reading_->readable();
    }
    QCoreApplication::instance()->installEventFilter(this);
}

DesktopInputPlatform::~DesktopInputPlatform() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

AccessPermission DesktopInputPlatform::requestAccessPermission() { return permission_; }

std::optional<MonitorToken> DesktopInputPlatform::addMonitor(MonitorKind kind, MonitorHandler handler) {
    const bool systemWide = kind != MonitorKind::localKeyDown;
    // Pointer movements over our own windows come from the raw events too.
    if (systemWide && !source_) return std::nullopt;
    const MonitorToken token = nextToken_++;
    monitors_.emplace(token, Monitor{kind, std::move(handler)});
    return token;
}

void DesktopInputPlatform::removeMonitor(MonitorToken token) { monitors_.erase(token); }

std::uint32_t DesktopInputPlatform::keyDownCount() {
    if (!source_) return 0;
    // Keys waiting unread are counted now.
    pollSource();
    return countAtMenuOpen_.value_or(source_->keyDownCount()) - menuKeys_;
}

void DesktopInputPlatform::menuOpened() {
    // A submenu opens inside its menu: the keys count as the menu's until the last one closes.
    if (openMenus_++ > 0 || !source_) return;
    source_->processPendingEvents();
    countAtMenuOpen_ = source_->keyDownCount();
}

void DesktopInputPlatform::menuClosed() {
    if (openMenus_ == 0 || --openMenus_ > 0 || !source_ || !countAtMenuOpen_) return;
    // The key that closed the menu is told to the source at the same moment as to us, on another
    // connection: a question answered there brings it in.
    source_->pointerPosition();
    source_->processPendingEvents();
    menuKeys_ += source_->keyDownCount() - *countAtMenuOpen_;
    countAtMenuOpen_.reset();
}

void DesktopInputPlatform::pollSource() {
    reading_->polled();
    // What the X server tells of its pointer is taken in at the movements, and now and then also
    // without them, so that it does not pile up while only the X pointer moves (XTest).
    if (estimated_ && ++pollsSinceServerRead_ >= pollsBetweenServerReads) {
        serverPointer_->movedSinceAsked();
        pollsSinceServerRead_ = 0;
    }
    // Put off while the polls come.
    if (reading_->waitsForPolls()) unwatchedGuard_.start();
}

Point DesktopInputPlatform::pointerLocation() {
    return pointerOfEvent_ ? screen::fromQt(*pointerOfEvent_) : screen::pointerLocation();
}

std::optional<Rect> DesktopInputPlatform::panelFrame() {
    if (panel_.isNull()) return std::nullopt;
    return screen::frameOf(*panel_);
}

void DesktopInputPlatform::printLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool DesktopInputPlatform::eventFilter(QObject* watched, QEvent* event) {
    // Each key press from the window system reaches the window object once before Qt passes it on
    // to widgets (and up their parents), so only window objects are looked at.
    if (qobject_cast<QMenu*>(watched)) {
        if (event->type() == QEvent::Show) menuOpened();
        if (event->type() == QEvent::Hide) menuClosed();
    }
    if (event->type() == QEvent::KeyPress && watched->isWindowType() && !QApplication::activePopupWidget()) {
        notify(MonitorKind::localKeyDown);
    }
    return false;
}

void DesktopInputPlatform::pointerMoved() {
    locatePointer();
    onCat_ = !panel_.isNull() && GlobalEventTracker::isOnCat(screen::fromQt(*pointerOfEvent_), screen::frameOf(*panel_));
    const bool overOwnWindow = !estimatedOfEvent_ && isOverOwnWindow(pointerOfEvent_->toPoint());
    notify(overOwnWindow ? MonitorKind::localPointerMoved : MonitorKind::globalPointerMoved);
    pointerOfEvent_.reset();
    estimatedOfEvent_ = false;
}

void DesktopInputPlatform::locatePointer() {
    if (estimated_) {
        // Screens come and go; the estimate keeps to those there are now.
        estimated_->estimate().setScreens(screenFrames());
        pollsSinceServerRead_ = 0;
        if (const auto located = estimated_->locate(onCat_)) {
            pointerOfEvent_ = screen::toQt(located->at);
            estimatedOfEvent_ = located->estimated;
            return;
        }
    }
    // Asked on the source's own connection: on Qt's, the answer would wake its reader thread too.
    const auto root = source_->pointerPosition();
    pointerOfEvent_ = root ? screen::fromDevicePixels(QPoint(root->x, root->y)) : QPointF(QCursor::pos());
}

void DesktopInputPlatform::estimatePointer() {
    if (!source_ || estimated_) return;
    auto server = std::make_unique<XServerPointer>();
    auto estimated = std::make_unique<EstimatedPointer>(*server);
    if (!source_->moveEstimate(estimated->estimate())) return;
    serverPointer_ = std::move(server);
    estimated_ = std::move(estimated);
    estimated_->estimate().setScreens(screenFrames());
}

std::vector<Rect> DesktopInputPlatform::screenFrames() {
    std::vector<Rect> frames;
    for (const QScreen* screen : QGuiApplication::screens()) frames.push_back(screen::fromQt(QRectF(screen->geometry())));
    return frames;
}

void DesktopInputPlatform::watch(bool watching) {
    notifier_->setEnabled(watching);
    if (watching) {
        unwatchedGuard_.stop();
    } else {
        unwatchedGuard_.start();
    }
}

void DesktopInputPlatform::leftButtonReleased() {
    // A release over our own windows is the drag surface's to handle.
    if (!isOverOwnWindow(QCursor::pos())) notify(MonitorKind::globalLeftMouseUp);
}

bool DesktopInputPlatform::isOverOwnWindow(const QPoint& pointer) {
    // Asked of the window geometry rather than followed through enter and leave events, which Qt
    // also sends around clicks and which arrive on another connection than the raw events.
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || !window->geometry().contains(pointer)) continue;
        // Where a window lets the pointer through, the pointer is over whatever lies below it.
        const auto shape = inputShapeOf(*window);
        if (!shape || shape->contains((pointer - window->geometry().topLeft()) * window->devicePixelRatio())) return true;
    }
    return false;
}

void DesktopInputPlatform::notify(MonitorKind kind) {
    // A handler may add or remove monitors; call the ones installed when the event came.
    std::vector<MonitorHandler> handlers;
    for (const auto& [token, monitor] : monitors_) {
        if (monitor.kind == kind) handlers.push_back(monitor.handler);
    }
    for (const auto& handler : handlers) handler();
}

}  // namespace whiskora
