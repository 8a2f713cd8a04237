/*
 * Listens to the application's raw XCB events and calls back for a secondary press on one widget's
 * window while another window is modal. It only observes: the filter returns false on every path,
 * so Qt goes on handling the event as usual.
 */
#include "shell/platform/BlockedClicks.h"

#include <utility>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "shell/platform/QtX11Display.h"

namespace whiskora {

BlockedSecondaryClicks::BlockedSecondaryClicks(QWidget& widget, std::function<void()> pressed)
    : QObject(&widget), widget_(widget), pressed_(std::move(pressed)), presses_(SecondaryPresses::on(qtX11Display())) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedSecondaryClicks::~BlockedSecondaryClicks() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool BlockedSecondaryClicks::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const QWidget* window = widget_.window();
    const QWindow* modal = QGuiApplication::modalWindow();
    // If the widget's own window is the modal one, Qt still delivers its presses, so they are not
    // reported here as well.
    if (!modal || modal == window->windowHandle() || !presses_.isPressOn(message, window->internalWinId())) {
        return false;
    }
    pressed_();
    return false;
}

}  // namespace whiskora
