#pragma once

#include <memory>

#include "input/SessionKind.h"
#include "platform/Subscription.h"
#include "platform/SystemRandom.h"
#include "shell/platform/QtMainLoop.h"
#include "shell/platform/QtSettingsStore.h"
#include "shell/app/StartAtLogin.h"

namespace whiskora {

class BusyDesktop;
class DesktopInput;
class HistoryKeeper;
class HidingTeleport;
class QuietFollower;
class SessionPresence;
class PetStateMachine;
class TrayItem;
class WhiskoraPanel;

// Builds the program once the event loop runs and owns every piece of it until the process ends.
class AppDelegate {
public:
    explicit AppDelegate(SessionKind session);
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Tray item, model, panel with its view, shown; then the input tracking and the hiding follower;
    // then the panel says that the program has launched.
    void applicationDidFinishLaunching();

private:
    const SessionKind session_;
    // The services first: everything below may use them until it is gone.
    QtMainLoop loop_;
    QtSettingsStore store_;
    SystemRandom random_;
    StartAtLogin startAtLogin_;

    std::unique_ptr<TrayItem> statusItem_;
    std::shared_ptr<PetStateMachine> stateMachine_;
    // Gone before the machine, which it tells to stop telling it.
    std::unique_ptr<HistoryKeeper> history_;
    std::unique_ptr<WhiskoraPanel> panel_;
    std::unique_ptr<DesktopInput> tracker_;
    std::shared_ptr<HidingTeleport> hiding_;
    std::shared_ptr<QuietFollower> quiet_;
    std::unique_ptr<SessionPresence> presence_;
    std::unique_ptr<BusyDesktop> busyDesktop_;
    Subscription quietChoice_;
};

}  // namespace whiskora
