#pragma once

#include <memory>

#include <QSocketNotifier>

namespace whiskora {

class WatchConnection;

// The program's watch connection to the X server that Qt is on: the stacking, compositor and
// exposure watchers share it. Its socket is watched, and whatever arrives is read at once, except
// while reads are held for a frame clock that reads at each frame.
class DesktopWatch {
public:
    // Opened on first use; null off X11, or when no connection opens.
    static DesktopWatch* instance();

    WatchConnection& connection() { return *connection_; }

    // Hands every event that has arrived to the watchers.
    void readNow();
    // While held, events wait for readNow() instead of waking the program.
    void holdReads(bool held);

private:
    explicit DesktopWatch(std::unique_ptr<WatchConnection> connection);

    std::unique_ptr<WatchConnection> connection_;
    QSocketNotifier* notifier_;  // the application's, so that it goes before the application
};

}  // namespace whiskora
