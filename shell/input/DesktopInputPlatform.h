#pragma once

#include <map>
#include <optional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "input/EstimatedPointer.h"
#include "input/GlobalInputSource.h"
#include "input/InputPlatform.h"
#include "input/SourceReading.h"
#include "shell/input/XServerPointer.h"

namespace whiskora {

// The tracker's desktop: a system-wide source (X raw events, or the input devices through
// libinput) for what happens anywhere, Qt for the program's own windows. Each pointer movement and
// left-button release of the source is reported once, to the local monitors while the pointer is
// over one of our windows and to the global ones otherwise, just as events delivered to us and to
// other programs are told apart on other desktops. The pointer's position is the X server's; under
// Wayland XWayland's stands still while the pointer is over Wayland windows, and is then estimated.
class DesktopInputPlatform final : public QObject, public InputPlatform {
public:
    // Without a source nothing system-wide is seen; our own windows still are. The permission is
    // what the source's choice found.
    // The loop runs the quick reads of fast devices; it must outlive this.
    DesktopInputPlatform(std::unique_ptr<GlobalInputSource> source, AccessPermission permission, QWidget& panel,
                         MainLoop& loop);
    ~DesktopInputPlatform() override;

    // Paces the source to the keyboard poll (see SourceReading and PointerReporter::pace): away
    // from the cat, pointer movements are reported at most once per poll, the last position
    // always, and a source that keeps its events is read at the polls rather than per event.
    void paceMoves() { paced_ = true; }
    // Under Wayland: where the X server has nothing fresh, the pointer's position is estimated
    // from the devices' motion (see EstimatedPointer), for the gaze only; such a position is never
    // over our own windows. Only a source that sees the devices moves the estimate.
    void estimatePointer();

    AccessPermission requestAccessPermission() override;
    std::optional<MonitorToken> addMonitor(MonitorKind kind, MonitorHandler handler) override;
    void removeMonitor(MonitorToken token) override;
    std::uint32_t keyDownCount() override;
    Point pointerLocation() override;
    bool pointerLocationIsEstimated() override { return pointerOfEvent_ && estimatedOfEvent_; }
    std::optional<Rect> panelFrame() override;
    void printLine(std::string_view line) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Monitor {
        MonitorKind kind;
        MonitorHandler handler;
    };

    void watch(bool watching);
    void pollSource();
    void notify(MonitorKind kind);
    void pointerMoved();
    // Where the pointer is for the movement being handed out.
    void locatePointer();
    void leftButtonReleased();
    static bool isOverOwnWindow(const QPoint& pointer);
    static std::vector<Rect> screenFrames();
    // Keys pressed while a menu of ours is open operate the menu: they are not typing.
    void menuOpened();
    void menuClosed();

    // Under Wayland; moved by the source, so they go after it.
    std::unique_ptr<XServerPointer> serverPointer_;
    std::unique_ptr<EstimatedPointer> estimated_;
    int pollsSinceServerRead_ = 0;
    std::unique_ptr<GlobalInputSource> source_;
    const AccessPermission permission_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<SourceReading> reading_;
    QPointer<QWidget> panel_;
    std::map<MonitorToken, Monitor> monitors_;
    // The pointer as read for the event being handed out, so that the handlers do not ask the
    // server again.
    std::optional<QPointF> pointerOfEvent_;
    bool estimatedOfEvent_ = false;
    // Whether the pointer was on the cat at the last movement reported.
    bool onCat_ = false;
    bool paced_ = false;
    // Reads a source left unwatched, or one that learns of movements only at the polls, should the
    // keyboard poll not come, as while a prompt or menu is open; a Qt timer, so that it runs then.
    // Each poll puts it off again.
    QTimer unwatchedGuard_;
    MonitorToken nextToken_ = 1;
    // The source's count when the open menu opened; the presses that went to menus so far.
    std::optional<std::uint32_t> countAtMenuOpen_;
    std::uint32_t menuKeys_ = 0;
    int openMenus_ = 0;
};

}  // namespace whiskora
