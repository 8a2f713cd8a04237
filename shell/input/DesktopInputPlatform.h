#pragma once

#include <map>
#include <optional>
#include <memory>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "input/GlobalInputSource.h"
#include "input/InputPlatform.h"

namespace whiskora {

// The tracker's desktop: a system-wide source (X raw events, or the kernel's devices) for what
// happens anywhere, Qt for the program's own windows. Each pointer movement and left-button release
// of the source is reported once, to the local monitors while the pointer is over one of our
// windows and to the global ones otherwise, just as events delivered to us and to other programs
// are told apart on other desktops. The pointer's position is always the X server's: under
// Wayland, XWayland's, which stands still while the pointer is over Wayland windows.
class DesktopInputPlatform final : public QObject, public InputPlatform {
public:
    // Without a source nothing system-wide is seen; our own windows still are. The permission is
    // what the source's choice found.
    DesktopInputPlatform(std::unique_ptr<GlobalInputSource> source, AccessPermission permission, QWidget& panel);
    ~DesktopInputPlatform() override;

    // Pointer movements away from the cat come no closer together than its gaze can change, the
    // last position always reported; meanwhile a source that keeps its events is left unread, so
    // that what it gets wakes the program once, not once per event. The loop must outlive this.
    void paceMoves(MainLoop& loop);

    AccessPermission requestAccessPermission() override;
    std::optional<MonitorToken> addMonitor(MonitorKind kind, MonitorHandler handler) override;
    void removeMonitor(MonitorToken token) override;
    std::uint32_t keyDownCount() override;
    Point pointerLocation() override;
    std::optional<Rect> panelFrame() override;
    void printLine(std::string_view line) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Monitor {
        MonitorKind kind;
        MonitorHandler handler;
    };

    void readSource();
    void pauseReading();
    void notify(MonitorKind kind);
    void pointerMoved();
    void leftButtonReleased();
    static bool isOverOwnWindow(const QPoint& pointer);

    std::unique_ptr<GlobalInputSource> source_;
    const AccessPermission permission_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QPointer<QWidget> panel_;
    std::map<MonitorToken, Monitor> monitors_;
    // The pointer as read for the event being handed out, so that the handlers do not ask the
    // server again.
    std::optional<QPointF> pointerOfEvent_;
    // Whether the pointer was away from the cat at the last movement reported.
    bool awayFromCat_ = false;
    bool pausesReading_ = false;
    // Reads the source again once a paused movement may be reported; a Qt timer, so that it also
    // runs while a prompt or menu is open.
    QTimer resumeReading_;
    MonitorToken nextToken_ = 1;
};

}  // namespace whiskora
