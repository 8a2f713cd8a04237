/*
 * Asks Qt's X11 interface for its connection anew on each call and keeps nothing; without an
 * application object or off X11 the answer is null.
 */
#include "shell/platform/QtX11Display.h"

#include <QGuiApplication>

namespace whiskora {

namespace {

QNativeInterface::QX11Application* qtX11() {
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

}  // namespace

_XDisplay* qtX11Display() {
    auto* x11 = qtX11();
    return x11 ? x11->display() : nullptr;
}

xcb_connection_t* qtXcbConnection() {
    auto* x11 = qtX11();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace whiskora
