/*
 * Puts the desktop program together in one pass once the event loop runs. The state machine is the
 * centre: the view, history, input tracking and followers are all handed it, while the desktop and
 * session watchers report back to it through callbacks. Several of those callbacks hold raw
 * pointers to the panel, the machine or the full-screen watcher, so the order in which pieces are
 * made here and destroyed as members is part of the design.
 */
#include "shell/app/AppDelegate.h"

#include <cstdio>

#include <QSystemTrayIcon>

#include "engine/PetStateMachine.h"
#include "presentation/HidingTeleport.h"
#include "presentation/QuietFollower.h"
#include "presentation/ViewLayout.h"
#include "shell/app/TrayItem.h"
#include "shell/app/WhiskoraPanel.h"
#include "shell/diary/HistoryKeeper.h"
#include "shell/input/DesktopInput.h"
#include "shell/platform/BusyDesktop.h"
#include "shell/platform/SessionPresence.h"
#include "shell/view/MainContentView.h"
#include "shell/view/Warning.h"

namespace whiskora {

namespace {

constexpr Rect kPanelFrame{500, 500, view_layout::panel.width, view_layout::panel.height};

}  // namespace

AppDelegate::AppDelegate(SessionKind session) : session_(session) {
    // Set before the state machine is given the store, so that a failure to save during its
    // creation is shown too.
    store_.onSaveFailure([](const std::string& message) { showWarning("Whiskora", QString::fromStdString(message)); });
}

// Defined here because the owning pointers need the complete types, which the header only
// declares.
AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
    // The tray item is made either way: a tray that appears later shows it.
    statusItem_ = std::make_unique<TrayItem>(startAtLogin_);
    const bool trayShown = QSystemTrayIcon::isSystemTrayAvailable();
    // Whether a tray draws its item's menu cannot be known (swaybar draws none), so the cat's own
    // menu carries "Start at Login" either way.
    std::puts(trayShown ? "System tray found: Start at Login is in the tray menu and the cat's menu."
                        : "No system tray: Start at Login is in the cat's menu.");
    // Output to a pipe or file is buffered, and the line would otherwise appear much later.
    std::fflush(stdout);
    stateMachine_ = PetStateMachine::create(loop_, store_, random_);

    panel_ = std::make_unique<WhiskoraPanel>(kPanelFrame);
    history_ = std::make_unique<HistoryKeeper>(*stateMachine_, loop_, store_, *panel_);
    statusItem_->carryHistory(history_->actions(), loop_);
    auto* content = new MainContentView(stateMachine_, loop_, random_, panel_.get());
    content->setGeometry(0, 0, static_cast<int>(kPanelFrame.width), static_cast<int>(kPanelFrame.height));
    content->carryStartAtLogin({[this] { return startAtLogin_.isOn(); }, [this](bool on) { startAtLogin_.set(on); }});
    content->carryHistory(history_->actions());
    panel_->onExposed([content](const QRegion& devicePixels) { content->showExposed(devicePixels); });
    // The cat's size: the panel makes room for it from its bottom-right corner.
    content->onResized([this](QSize room) { panel_->resizeFromCorner(room); });
    // A view whose size already differs from the panel's is matched now, before the panel is first
    // shown, not at its next resize.
    if (content->size() != panel_->size()) panel_->resizeFromCorner(content->size());
    panel_->show();

    tracker_ = DesktopInput::start(session_, stateMachine_, *panel_, loop_);
    hiding_ = HidingTeleport::start(stateMachine_, *panel_, loop_);
    quiet_ = QuietFollower::start(stateMachine_, [panel = panel_.get()](bool shown) { panel->setVisible(shown); }, loop_);
    busyDesktop_ = std::make_unique<BusyDesktop>(*panel_, [machine = stateMachine_.get()](bool busy) { machine->setDesktopBusy(busy); });
    // Only changes of the setting reach the watcher. The subscription is the last member declared
    // and so is destroyed before busyDesktop_, whose raw pointer the callback holds.
    quietChoice_ = stateMachine_->quietInFullScreen.stream().removeDuplicates().sink(
        [busy = busyDesktop_.get()](const Update<bool>& update) { busy->watchFullScreen(update.value); });
    // The callbacks keep a raw pointer to the machine; presence_ is declared after stateMachine_
    // and so is destroyed before that member lets go of it.
    presence_ = std::make_unique<SessionPresence>(SessionPresence::Callbacks{
        .away = [machine = stateMachine_.get()](bool away) { machine->setSessionAway(away); },
        .slept = [machine = stateMachine_.get()](double seconds) { machine->registerSleep(seconds); },
    });
    // Comes last, when the view, the input tracking and the watchers are all in place.
    panel_->markLaunched();
}

}  // namespace whiskora
