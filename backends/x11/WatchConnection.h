#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "backends/x11/DisplayConnection.h"

union _XEvent;

namespace whiskora {

// A display connection of the program's own on which several watchers follow what they selected:
// one socket to watch for all of them, and each event read once. Each watcher selects events on
// windows no other watcher selects on, since a selection replaces the connection's last one there.
class WatchConnection {
public:
    class Watcher {
    public:
        virtual ~Watcher() = default;
        // Every event read off the connection; a watcher passes over what it did not select.
        virtual void take(const _XEvent& event) = 0;
        // After the events of one read have all been taken.
        virtual void endOfRun() {}
    };

    // Null when no server answers at the name (the environment's DISPLAY when null).
    static std::unique_ptr<WatchConnection> open(const char* displayName);

    _XDisplay* display() const { return connection_.get(); }
    // Readable whenever events may be waiting; call processPendingEvents() then.
    int fd() const { return connection_.fd(); }

    // A watcher stays until removed, and must be removed before it goes.
    void add(Watcher& watcher);
    void remove(Watcher& watcher);

    // Hands every event that has arrived to every watcher, reading the socket once; whether there
    // was any.
    bool processPendingEvents();
    // Hands over what has been read off the socket already, without reading it. Events that a
    // watcher's own round trips bring in are handed over too before it returns: nothing else would
    // announce them.
    void handOverQueued();

private:
    explicit WatchConnection(DisplayConnection connection) : connection_(std::move(connection)) {}
    template <class F>
    void forEachWatcher(F&& call);

    DisplayConnection connection_;
    std::vector<Watcher*> watchers_;  // null where one was removed while they were being called
    int calling_ = 0;
};

}  // namespace whiskora
