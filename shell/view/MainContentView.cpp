#include "shell/view/MainContentView.h"

#include <optional>
#include <utility>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

#include "engine/PetStateMachine.h"
#include "platform/Time.h"
#include "presentation/PanelSize.h"
#include "presentation/PromptRules.h"
#include "shell/platform/BlockedClicks.h"
#include "shell/platform/Compositor.h"
#include "shell/platform/DesktopWatch.h"
#include "shell/platform/ScreenCoordinates.h"
#include "shell/platform/WindowPixels.h"
#include "shell/platform/WindowShape.h"
#include "shell/view/HistoryCommands.h"
#include "shell/view/MenuRows.h"
#include "shell/view/Prompts.h"

namespace whiskora {

namespace {

constexpr int shownAlpha = 128;

}  // namespace

MainContentView::MainContentView(std::shared_ptr<PetStateMachine> stateMachine, MainLoop& loop, Random& random,
                                 QWidget* parent)
    : QWidget(parent), machine_(std::move(stateMachine)), loop_(loop), scene_(machine_, loop, random), frameClock_(this) {
    setFixedSize(qRectF(view_layout::panel).size().toSize());
    // Coarse, the clock shares its wake-ups with the keyboard poll and the wag tick.
    frameClock_.setTimerType(Qt::CoarseTimer);
    connect(&frameClock_, &QTimer::timeout, this, [this] {
        // Events that waited for the frame: exposures, stacking and compositor changes.
        if (desktopWatch_) desktopWatch_->readNow();
        refresh();
    });
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        desktopWatch_ = DesktopWatch::instance();
        compositor_ = new CompositorWatch(this);
        connect(compositor_, &CompositorWatch::changed, this, [this] {
            // Cut anew for the new blending; the shape goes out with the whole picture, which also
            // covers pixels the old shape had cut away.
            reshapeWindow(true);
            showChanged(picture_.image().rect());
        });
        shape_ = new WindowShape(*window());
        pixels_ = WindowPixels::of(*window());
        // A right-click on the cat while a prompt is open brings the prompt to the front.
        new BlockedSecondaryClicks(*this, [] { bringOpenPromptToFront(); });
    }
    scene_.fillScene(loop_.now(), next_);
    unshaped_ = picture_.paint(next_, size(), devicePixelRatioF());
    scene_.onChange([this] {
        if (!frameClock_.isActive()) {
            refresh();
        } else if (secondsBetween(lastRefresh_, loop_.now()) >= SceneModel::quickFrameInterval) {
            // While frames come, a change brings the next one forward, and they go on from there:
            // a key's paw stroke shows in the wake-up of the poll that found it, and later frames
            // share that poll's wake-ups. One soon after a frame waits for the next.
            frameClock_.start(0);
        }
    });
    refresh();
    catSize_ = machine_->catSize.stream().removeDuplicates().sink([this](const Update<CatSize>& update) {
        applyCatSize(update.value);
    });
}

MainContentView::~MainContentView() = default;

void MainContentView::applyCatSize(CatSize size) {
    const qreal scale = catScale(size);
    if (scale == scale_) return;
    scale_ = scale;
    const QSize room = (qRectF(view_layout::panel).size() * scale).toSize();
    setFixedSize(room);
    if (makeRoom_) makeRoom_(room);
    refresh();
    reshapeWindow(true);
}

void MainContentView::refresh() {
    const Instant now = loop_.now();
    lastRefresh_ = now;
    scene_.fillScene(now, next_);
    showChanged(picture_.differs(next_, devicePixelRatioF(), scale_) ? showNext() : QRect());
    const std::optional<Seconds> interval = scene_.frameIntervalAt(now);
    if (!interval) {
        frameClock_.stop();
    } else if (!frameClock_.isActive() || frameClock_.intervalAsDuration() != toMilliseconds(*interval)) {
        frameClock_.start(toMilliseconds(*interval));
    }
    // While frames come, the desktop's events wait for them: without a compositor each frame's new
    // shape exposes the window, and those exposures then cost no wake-up of their own.
    if (desktopWatch_) desktopWatch_->holdReads(interval.has_value());
}

QRect MainContentView::showNext() {
    const QRect changed = picture_.paint(next_, size(), devicePixelRatioF(), scale_);
    unshaped_ |= changed;
    return changed;
}

void MainContentView::showChanged(const QRect& devicePixels) {
    unshown_ += devicePixels;
    if (unshown_.isEmpty()) return;
    if (showsDirectly()) {
        // The new shape goes out with the pixels that changed, in one write.
        reshapeWindow(false);
        unshaped_ = QRect();
        if (pixels_->put(picture_.image(), unshown_, deviceOrigin())) {
            unshown_ = QRegion();
            return;
        }
        // The window was made anew: Qt paints it from now on.
        pixels_ = nullptr;
    }
    update(logicalRegion(std::exchange(unshown_, QRegion()), devicePixelRatioF()));
    painted_ = true;
}

void MainContentView::showExposed(const QRegion& windowPixels) {
    const QRegion exposed = windowPixels.translated(-deviceOrigin());
    if (!showsDirectly() || !unshaped_.isEmpty()) {
        update(logicalRegion(exposed, devicePixelRatioF()));
        return;
    }
    // While frames come, what was exposed goes out with the next frame, in its write: most of it
    // is what that frame's new shape exposed.
    unshown_ += exposed;
    if (!frameClock_.isActive()) showChanged(QRect());
}

bool MainContentView::showsDirectly() const { return pixels_ && isVisible(); }

QPoint MainContentView::deviceOrigin() const {
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    const qreal ratio = devicePixelRatioF();
    return QPoint(qRound(origin.x() * ratio), qRound(origin.y() * ratio));
}

void MainContentView::paintEvent(QPaintEvent* event) {
    // A paint asked for by someone else (an exposure, a grab) shows the scene as of now; a new
    // picture, though, only in a paint of the whole window, so that what it shows and the shape
    // cut for it never disagree. The paint a refresh asked for shows the picture it painted.
    if (!std::exchange(painted_, false)) scene_.fillScene(loop_.now(), next_);
    if (picture_.differs(next_, devicePixelRatioF(), scale_)) {
        if ((QRegion(rect()) - event->region()).isEmpty()) {
            showNext();
        } else {
            update();
        }
    }
    // Without a compositor the window's shape must change with its picture: the new shape goes
    // out with the pixels that changed, in one write.
    if (!unshaped_.isEmpty()) {
        const QRegion changed = logicalRegion(unshaped_, devicePixelRatioF());
        if ((changed - event->region()).isEmpty()) {
            reshapeWindow(false);
            unshaped_ = QRect();
        } else {
            update(changed);
        }
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), picture_.image());
}

void MainContentView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window this view ends up in gets its shape before it first appears.
    reshapeWindow(true);
}

void MainContentView::reshapeWindow(bool always) {
    if (!compositor_) return;
    // A compositor blends every pixel; without one, a pixel at least half opaque shows whole and
    // the others are cut away.
    const bool blended = compositor_->running();
    const int minimumAlpha = blended ? 1 : shownAlpha;
    const QImage& picture = picture_.image();
    if (!drawn_.take(picture, minimumAlpha, always ? picture.rect() : unshaped_) && !always) return;
    shape_->set(drawn_.region().translated(deviceOrigin()), !blended);
}

void MainContentView::mousePressEvent(QMouseEvent* event) {
    const QRectF catArea = QTransform::fromScale(scale_, scale_).mapRect(qRectF(view_layout::catArea));
    if (event->button() != Qt::LeftButton || !catArea.contains(event->position())) {
        QWidget::mousePressEvent(event);
        return;
    }
    machine_->startDragging();
    machine_->stretch().acknowledge();
    machine_->water().acknowledge();
    machine_->acknowledgePomodoro();
    dragAnchor_ = DragAnchor{screen::pointerLocation(), topLeftOf(screen::frameOf(*window()))};
    dragging_ = true;
}

void MainContentView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    QWidget& panel = *window();
    screen::setFrameOrigin(panel, draggedOrigin(dragAnchor_, screen::pointerLocation(), screen::frameOf(panel).height));
}

void MainContentView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    machine_->stopDragging();
}

void MainContentView::carryStartAtLogin(Switch startAtLogin) { startAtLogin_ = std::move(startAtLogin); }

void MainContentView::carryHistory(HistoryActions history) { history_ = std::move(history); }

std::unique_ptr<QMenu> MainContentView::buildContextMenu() {
    auto menu = std::make_unique<QMenu>();
    MenuModelState state = MenuModelState::of(*machine_);
    // Read afresh each time: the entry may change behind the cat's back.
    if (startAtLogin_) state.startAtLogin = startAtLogin_->isOn();
    if (history_) state.keepHistory = history_->keepHistory.isOn();
    addMenuItems(*menu, contextMenuItems(state));
    return menu;
}

void MainContentView::contextMenuEvent(QContextMenuEvent* event) {
    // Right-clicks queued while the menu is open reach the view inside the menu's own loop: each
    // would open a menu inside the last, without end.
    if (menuOpen_) return;
    const auto menu = buildContextMenu();
    QAction* chosen = nullptr;
    {
        ModalScope modal(loop_);
        menuOpen_ = true;
        chosen = menu->exec(event->globalPos());
        menuOpen_ = false;
    }
    if (const std::optional<MenuCommand> command = chosen ? commandOf(*chosen) : std::nullopt) perform(*command);
}

void MainContentView::perform(MenuCommand command) {
    PetStateMachine& machine = *machine_;
    switch (command) {
    case MenuCommand::snoozeReminder:
        machine.snoozeReminder();
        break;
    case MenuCommand::togglePauseRemindersWhileAway:
        machine.setPauseRemindersWhileAway(!machine.pauseRemindersWhileAway.get());
        break;
    case MenuCommand::toggleQuietInFullScreen:
        machine.setQuietInFullScreen(!machine.quietInFullScreen.get());
        break;
    case MenuCommand::catSizeSmall:
    case MenuCommand::catSizeNormal:
    case MenuCommand::catSizeLarge:
    case MenuCommand::catSizeHuge:
        machine.setCatSize(*catSizeChosenBy(command));
        break;
    case MenuCommand::togglePurrMessage:
        machine.setShowPurrMessage(!machine.baseShowPurrMessage.get());
        break;
    case MenuCommand::setPurrMessage:
        promptForPurrMessage();
        break;
    case MenuCommand::setStretchReminder:
        promptForStretchReminder();
        break;
    case MenuCommand::turnOffStretchReminder:
        machine.stretch().turnOff();
        break;
    case MenuCommand::setWaterReminder:
        promptForWaterReminder();
        break;
    case MenuCommand::turnOffWaterReminder:
        machine.water().turnOff();
        break;
    case MenuCommand::togglePomodoro:
        if (machine.isPomodoroActive.get()) {
            machine.stopPomodoro();
        } else {
            machine.startPomodoro();
        }
        break;
    case MenuCommand::showStatistics:
    case MenuCommand::toggleKeepHistory:
    case MenuCommand::clearHistory:
        if (history_) performHistoryCommand(command, *history_, loop_);
        break;
    case MenuCommand::hide:
        machine.hide();
        break;
    case MenuCommand::toggleStartAtLogin:
        if (startAtLogin_) startAtLogin_->set(!startAtLogin_->isOn());
        break;
    case MenuCommand::quit:
        QCoreApplication::quit();
        break;
    }
}

void MainContentView::promptForPurrMessage() {
    const auto text = runPrompt(purrMessagePrompt(machine_->basePurrMessage.get()), loop_, *window());
    if (!text) return;
    machine_->setPurrMessage(purrMessageFromText(*text).toStdString());
    machine_->setShowPurrMessage(true);
}

void MainContentView::promptForStretchReminder() {
    const auto text = runPrompt(stretchReminderPrompt(machine_->stretchInterval.get()), loop_, *window());
    if (!text) return;
    if (const auto seconds = intervalSecondsFromText(text->toStdString())) machine_->stretch().set(StretchInterval::custom(*seconds));
}

void MainContentView::promptForWaterReminder() {
    const auto text = runPrompt(waterReminderPrompt(machine_->waterInterval.get()), loop_, *window());
    if (!text) return;
    if (const auto seconds = intervalSecondsFromText(text->toStdString())) machine_->water().set(WaterInterval::custom(*seconds));
}

}  // namespace whiskora
