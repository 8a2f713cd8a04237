#include "shell/platform/BlockedClicks.h"

#include <cstdint>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <X11/Xlib.h>
#include <X11/extensions/XI2proto.h>

namespace whiskora {

namespace {

// Core and XInput 2 device events carry the logical button: the secondary one also on a
// left-handed pointer.
constexpr std::uint32_t kSecondaryButton = 3;

struct Press {
    std::uint32_t window;
    std::uint32_t button;
};

int inputExtensionOpcode() {
    static const int opcode = [] {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        int major = -1, firstEvent = 0, firstError = 0;
        if (!x11 || !x11->display() ||
            !XQueryExtension(x11->display(), "XInputExtension", &major, &firstEvent, &firstError)) {
            return -1;
        }
        return major;
    }();
    return opcode;
}

// Qt takes its mouse input as XInput 2 events where the server offers them, as core events
// otherwise.
std::optional<Press> pressIn(const xcb_generic_event_t& event) {
    const int type = event.response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS) {
        const auto& press = reinterpret_cast<const xcb_button_press_event_t&>(event);
        return Press{press.event, press.detail};
    }
    if (type != XCB_GE_GENERIC) return std::nullopt;
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (generic.extension != inputExtensionOpcode() || generic.event_type != XI_ButtonPress) return std::nullopt;
    const auto& press = reinterpret_cast<const xXIDeviceEvent&>(event);
    return Press{press.event, press.detail};
}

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
    const std::optional<Press> press = pressIn(*static_cast<const xcb_generic_event_t*>(message));
    if (!press) return false;
    const QWidget* window = widget_.window();
    const QWindow* modal = QGuiApplication::modalWindow();
    if (press->button != kSecondaryButton || !modal || press->window != window->internalWinId() ||
        modal == window->windowHandle()) {
        return false;
    }
    pressed_();
    return false;
}

}  // namespace whiskora
