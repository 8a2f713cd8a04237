#include "shell/platform/BlockedClicks.h"

#include <utility>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace whiskora {

namespace {

// Core events carry the logical button: the secondary one also on a left-handed pointer.
constexpr xcb_button_t kSecondaryButton = 3;

}  // namespace

BlockedSecondaryClicks::BlockedSecondaryClicks(QWidget& widget, std::function<void()> pressed)
    : QObject(&widget), widget_(widget), pressed_(std::move(pressed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedSecondaryClicks::~BlockedSecondaryClicks() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool BlockedSecondaryClicks::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_BUTTON_PRESS) return false;
    const auto* press = static_cast<const xcb_button_press_event_t*>(message);
    const QWidget* window = widget_.window();
    const QWindow* modal = QGuiApplication::modalWindow();
    if (press->detail != kSecondaryButton || !modal || press->event != window->internalWinId() ||
        modal == window->windowHandle()) {
        return false;
    }
    pressed_();
    return false;
}

}  // namespace whiskora
