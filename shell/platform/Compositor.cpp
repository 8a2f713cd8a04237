#include "shell/platform/Compositor.h"

#include <string>

#include <QGuiApplication>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace whiskora {

namespace {

Atom compositorSelection(Display* display) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    return XInternAtom(display, name.c_str(), False);
}

bool selectionOwned(Display* display) {
    return XGetSelectionOwner(display, compositorSelection(display)) != None;
}

}  // namespace

bool compositorRunning() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    return display && selectionOwned(display);
}

struct CompositorWatch::Connection {
    Display* display = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Connection() {
        notifier.reset();
        if (display) XCloseDisplay(display);
    }
};

CompositorWatch::CompositorWatch(QObject* parent) : QObject(parent), running_(compositorRunning()) {
    if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) return;
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(nullptr);
    if (!connection->display) return;
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(connection->display, &eventBase, &errorBase)) return;
    Display* display = connection->display;
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), compositorSelection(display),
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XFlush(display);
    connection->notifier =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    connect(connection->notifier.get(), &QSocketNotifier::activated, this, [this] { drain(); });
    connection_ = std::move(connection);
    // The owner may have changed between the first look and the selection of events.
    drain();
}

CompositorWatch::~CompositorWatch() = default;

void CompositorWatch::drain() {
    Display* display = connection_->display;
    // Only selection-owner events are selected on this connection: any of them means "look again".
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
    const bool now = selectionOwned(display);
    if (now == running_) return;
    running_ = now;
    Q_EMIT changed(running_);
}

}  // namespace whiskora
