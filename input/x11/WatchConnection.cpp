/*
 * Reads X events from its own display connection, hands each to the registered watchers, and tells
 * them when the run is over. Watchers are held as plain pointers, so each must be removed before
 * it is destroyed.
 */
#include "input/x11/WatchConnection.h"

#include <algorithm>
#include <utility>

#include <X11/Xlib.h>

namespace whiskora {

std::unique_ptr<WatchConnection> WatchConnection::open(const char* displayName) {
    DisplayConnection connection = DisplayConnection::open(displayName);
    if (!connection) return nullptr;
    return std::unique_ptr<WatchConnection>(new WatchConnection(std::move(connection)));
}

void WatchConnection::add(Watcher& watcher) { watchers_.push_back(&watcher); }

void WatchConnection::remove(Watcher& watcher) { std::erase(watchers_, &watcher); }

template <class F>
void WatchConnection::forEachWatcher(F&& call) {
    // A watcher may remove itself or another one while it is called.
    const std::vector<Watcher*> present = watchers_;
    for (Watcher* watcher : present) {
        // Looked up again in the live list, so a watcher removed by an earlier call is skipped.
        if (std::ranges::find(watchers_, watcher) != watchers_.end()) call(*watcher);
    }
}

void WatchConnection::processPendingEvents() {
    Display* display = connection_.get();
    // Reads the socket without blocking if Xlib's queue is empty; XQLength alone never reads it.
    XEventsQueued(display, QueuedAfterReading);
    do {
        while (XQLength(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            forEachWatcher([&event](Watcher& watcher) { watcher.take(event); });
        }
        // A request made in here can pull new events into Xlib's queue, where the socket no longer
        // announces them, so the outer loop checks again.
        forEachWatcher([](Watcher& watcher) { watcher.endOfRun(); });
    } while (XQLength(display) > 0);
}

}  // namespace whiskora
