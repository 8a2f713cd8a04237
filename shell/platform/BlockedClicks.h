#pragma once

#include <functional>

#include <QAbstractNativeEventFilter>
#include <QObject>

#include "backends/x11/SecondaryPresses.h"

class QWidget;

namespace whiskora {

// While a modal window is open Qt drops the presses on the program's other windows before any
// widget sees them. This watch still sees a press of the secondary button on `widget`'s window
// then, and calls `pressed`. Nothing is reported off X11.
class BlockedSecondaryClicks final : public QObject, public QAbstractNativeEventFilter {
public:
    BlockedSecondaryClicks(QWidget& widget, std::function<void()> pressed);
    ~BlockedSecondaryClicks() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& widget_;
    std::function<void()> pressed_;
    SecondaryPresses presses_;
};

}  // namespace whiskora
