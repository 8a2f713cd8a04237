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

#include "input/InputPlatform.h"
#include "input/x11/XInputSource.h"

namespace whiskora {

class MainLoop;

// The tracker's desktop: X raw events for what happens anywhere, Qt for the program's own
// windows. Each raw pointer movement and left-button release is reported once, to the local
// monitors while the pointer is over one of our windows and to the global ones otherwise, just
// as events delivered to us and to other programs are told apart on other desktops.
class DesktopInputPlatform final : public QObject, public InputPlatform {
public:
    // Without a source (no X display) nothing system-wide is seen; our own windows still are.
    DesktopInputPlatform(std::unique_ptr<XInputSource> source, QWidget& panel);
    ~DesktopInputPlatform() override;

    // Pointer movements away from the cat come no closer together than its gaze can change, the
    // last position always reported; meanwhile the source is left unread, so that what it gets
    // wakes the program once, not once per event. The loop must outlive this.
    void paceMoves(MainLoop& loop);

    bool requestAccessPermission() override;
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

    std::unique_ptr<XInputSource> source_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QPointer<QWidget> panel_;
    std::map<MonitorToken, Monitor> monitors_;
    // The pointer as read for the event being handed out, so that the handlers do not ask the
    // server again.
    std::optional<QPointF> pointerOfEvent_;
    // Whether the pointer was away from the cat at the last movement reported.
    bool awayFromCat_ = false;
    bool paced_ = false;
    // Reads the source again once a paused movement may be reported; a Qt timer, so that it also
    // runs while a prompt or menu is open.
    QTimer resumeReading_;
    MonitorToken nextToken_ = 1;
};

}  // namespace whiskora
