/*
 * Opens a separate connection to the display that Qt uses and shares it across the program. A
 * socket notifier owned by the application processes the events as they arrive; holding reads
 * switches that notifier off, and events are then handled only through readNow().
 */
#include "shell/platform/DesktopWatch.h"

#include <QCoreApplication>

#include "backends/x11/WatchConnection.h"
#include "shell/platform/QtX11Display.h"

namespace whiskora {

DesktopWatch* DesktopWatch::instance() {
    // Kept to the end of the program: watchers remove themselves as they go.
    static const std::unique_ptr<DesktopWatch> watch = []() -> std::unique_ptr<DesktopWatch> {
        // This runs once, so a failure is kept as well: if the first call finds no X11 display or
        // cannot connect, later calls return null without trying again.
        _XDisplay* display = qtX11Display();
        if (!display) return nullptr;
        std::unique_ptr<WatchConnection> opened = WatchConnection::open(displayNameOf(display));
        if (!opened) return nullptr;
        return std::unique_ptr<DesktopWatch>(new DesktopWatch(std::move(opened)));
    }();
    return watch.get();
}

DesktopWatch::DesktopWatch(std::unique_ptr<WatchConnection> connection)
    : connection_(std::move(connection)),
      notifier_(new QSocketNotifier(connection_->fd(), QSocketNotifier::Read, QCoreApplication::instance())) {
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { readNow(); });
}

void DesktopWatch::readNow() { connection_->processPendingEvents(); }

void DesktopWatch::holdReads(bool held) {
    if (notifier_->isEnabled() == held) notifier_->setEnabled(!held);
}

}  // namespace whiskora
