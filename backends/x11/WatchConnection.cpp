#include "backends/x11/WatchConnection.h"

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

void WatchConnection::remove(Watcher& watcher) {
    const auto found = std::ranges::find(watchers_, &watcher);
    if (found == watchers_.end()) return;
    // While watchers are being called the list keeps its places; the gap goes afterwards.
    if (calling_ > 0) {
        *found = nullptr;
    } else {
        watchers_.erase(found);
    }
}

template <class F>
void WatchConnection::forEachWatcher(F&& call) {
    // A watcher may add or remove watchers while it is called: one added meanwhile is called from
    // the next event on, one removed is not called again.
    ++calling_;
    const std::size_t count = watchers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Watcher* watcher = watchers_[i]) call(*watcher);
    }
    if (--calling_ == 0) std::erase(watchers_, nullptr);
}

bool WatchConnection::processPendingEvents() {
    if (XEventsQueued(connection_.get(), QueuedAfterReading) == 0) return false;
    handOverQueued();
    return true;
}

void WatchConnection::handOverQueued() {
    Display* display = connection_.get();
    do {
        while (XQLength(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            forEachWatcher([&event](Watcher& watcher) { watcher.take(event); });
        }
        forEachWatcher([](Watcher& watcher) { watcher.endOfRun(); });
    } while (XQLength(display) > 0);
}

}  // namespace whiskora
