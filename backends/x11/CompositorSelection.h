#pragma once

#include <functional>
#include <memory>

#include "backends/x11/WatchConnection.h"

namespace whiskora {

// Whether a compositing manager runs on the connection's screen: someone owns _NET_WM_CM_S<screen>.
bool compositorSelectionOwned(_XDisplay* display);

// Follows the owner of that selection through selection-owner events on a watch connection:
// nothing runs while nothing changes.
class CompositorSelectionWatch final : public WatchConnection::Watcher {
public:
    // Null when the server lacks the XFixes extension. `changed` is called after a read that may
    // have changed the owner. The connection must outlive the watch.
    static std::unique_ptr<CompositorSelectionWatch> open(WatchConnection& connection, std::function<void()> changed);
    ~CompositorSelectionWatch() override;

    CompositorSelectionWatch(const CompositorSelectionWatch&) = delete;
    CompositorSelectionWatch& operator=(const CompositorSelectionWatch&) = delete;

    // Whether a compositing manager runs now.
    bool owned() const { return compositorSelectionOwned(connection_.display()); }

    void take(const _XEvent& event) override;
    void endOfRun() override;

private:
    CompositorSelectionWatch(WatchConnection& connection, int eventBase, std::function<void()> changed);

    WatchConnection& connection_;
    int eventBase_;
    std::function<void()> changed_;
    bool lookAgain_ = false;
};

}  // namespace whiskora
