#include "shell/platform/QtX11Display.h"

#include <QGuiApplication>

namespace whiskora {

_XDisplay* qtX11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace whiskora
