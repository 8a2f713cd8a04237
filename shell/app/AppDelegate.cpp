#include "shell/app/AppDelegate.h"

#include "engine/PetStateMachine.h"
#include "presentation/HidingTeleport.h"
#include "presentation/ViewLayout.h"
#include "shell/app/TrayItem.h"
#include "shell/app/WhiskoraPanel.h"
#include "shell/input/DesktopInput.h"
#include "shell/view/MainContentView.h"
#include "shell/view/Warning.h"

namespace whiskora {

namespace {

constexpr Rect kPanelFrame{500, 500, view_layout::panel.width, view_layout::panel.height};

}  // namespace

AppDelegate::AppDelegate(SessionKind session) : session_(session) {
    store_.onSaveFailure([](const std::string& message) { showWarning("Whiskora", QString::fromStdString(message)); });
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
    statusItem_ = std::make_unique<TrayItem>();
    stateMachine_ = PetStateMachine::create(loop_, store_, random_);

    panel_ = std::make_unique<WhiskoraPanel>(kPanelFrame);
    auto* content = new MainContentView(stateMachine_, loop_, random_, panel_.get());
    content->setGeometry(0, 0, static_cast<int>(kPanelFrame.width), static_cast<int>(kPanelFrame.height));
    panel_->onExposed([content](const QRegion& devicePixels) { content->showExposed(devicePixels); });
    panel_->show();

    tracker_ = DesktopInput::start(session_, stateMachine_, *panel_, loop_);
    hiding_ = HidingTeleport::start(stateMachine_, *panel_, loop_);
    panel_->markLaunched();
}

}  // namespace whiskora
