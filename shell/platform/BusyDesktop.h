#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

class QWidget;

namespace whiskora {

// Whether the desktop asks for quiet: the active window is full screen on the panel's screen (X11
// windows, also through XWayland), or the notification server's Do Not Disturb is on (its
// Inhibited property, where it offers one).
class BusyDesktop final : public QObject {
public:
    // The panel must outlive this object; `busy` is called on every change.
    BusyDesktop(const QWidget& panel, std::function<void(bool)> busy, QObject* parent = nullptr);

    // Looks at the active window every second while on; nothing is full screen while off.
    void watchFullScreen(bool on);
    // Reads the active window now.
    void readFullScreen();

private:
    void update();

    const QWidget& panel_;
    std::function<void(bool)> busy_;
    QTimer poll_;
    bool fullScreen_ = false;
    bool doNotDisturb_ = false;
    bool told_ = false;
};

}  // namespace whiskora
