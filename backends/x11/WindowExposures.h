#pragma once

#include <functional>
#include <memory>

#include "backends/x11/WatchConnection.h"
#include "backends/x11/WindowRectangle.h"

namespace whiskora {

// Takes a window's exposures off the connection that owns the window (Qt's) onto a watch
// connection, and hands them over once a read is done. Every exposure on Qt's connection wakes its
// reader thread and then the main thread, and a window cut to its drawn pixels is exposed by every
// change of its shape: each animated frame without a compositor, a frame that is painted whole
// anyway. Read with the watch connection's other events, the exposures cost no wake-up of their own.
class WindowExposures final : public WatchConnection::Watcher {
public:
    using Handler = std::function<void(const WindowRectangles& exposed)>;

    // Null when the window does not exist. Both connections must outlive the watcher.
    static std::unique_ptr<WindowExposures> take(WatchConnection& connection, _XDisplay* owner, unsigned long window,
                                                 Handler handler);
    // Gives the exposures back to the owner's connection.
    ~WindowExposures() override;

    WindowExposures(const WindowExposures&) = delete;
    WindowExposures& operator=(const WindowExposures&) = delete;

    void take(const _XEvent& event) override;
    void endOfRun() override;

private:
    WindowExposures(WatchConnection& connection, _XDisplay* owner, unsigned long window, long ownerMask,
                    Handler handler);

    WatchConnection& connection_;
    _XDisplay* owner_;
    unsigned long window_;
    long ownerMask_;  // what the owner selected, exposures included
    Handler handler_;
    WindowRectangles exposed_;
};

}  // namespace whiskora
