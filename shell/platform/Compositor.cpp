#include "shell/platform/Compositor.h"

#include "input/x11/CompositorSelection.h"
#include "shell/platform/QtX11Display.h"

namespace whiskora {

bool compositorRunning() {
    _XDisplay* display = qtX11Display();
    return display && compositorSelectionOwned(display);
}

CompositorWatch::CompositorWatch(QObject* parent) : QObject(parent), running_(compositorRunning()) {
    if (!qtX11Display()) return;
    selection_ = CompositorSelectionWatch::open();
    if (!selection_) return;
    notifier_ = std::make_unique<QSocketNotifier>(selection_->connectionFd(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drain(); });
    // The owner may have changed between the first look and the selection of events.
    drain();
}

CompositorWatch::~CompositorWatch() = default;

void CompositorWatch::drain() {
    const bool now = selection_->processPendingEvents();
    if (now == running_) return;
    running_ = now;
    Q_EMIT changed(running_);
}

}  // namespace whiskora
