/*
 * Finds out whether the compositor selection has an owner, first on Qt's display and then on the
 * shared watch connection, whose events prompt another look. The signal goes out only when the
 * answer has changed.
 */
#include "shell/platform/Compositor.h"

#include "backends/x11/CompositorSelection.h"
#include "shell/platform/DesktopWatch.h"
#include "shell/platform/QtX11Display.h"

namespace whiskora {

bool compositorRunning() {
    _XDisplay* display = qtX11Display();
    return display && compositorSelectionOwned(display);
}

CompositorWatch::CompositorWatch(QObject* parent) : QObject(parent), running_(compositorRunning()) {
    DesktopWatch* watch = DesktopWatch::instance();
    // Without a watch connection the first answer stands for the life of this object.
    if (!watch) return;
    selection_ = CompositorSelectionWatch::open(watch->connection(), [this] { lookAgain(); });
    // The owner may have changed between the first look and the selection of events.
    lookAgain();
}

CompositorWatch::~CompositorWatch() = default;

void CompositorWatch::lookAgain() {
    if (!selection_) return;
    const bool now = selection_->owned();
    if (now == running_) return;
    running_ = now;
    Q_EMIT changed(running_);
}

}  // namespace whiskora
