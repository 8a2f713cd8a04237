#pragma once

#include <map>
#include <memory>

#include "backends/x11/WatchConnection.h"

namespace whiskora {

// Keeps a window that the window manager leaves alone (override-redirect) above every window the
// window manager manages, full-screen ones included, yet below the other windows that it leaves
// alone: menus, tooltips and screen locks stay over it. Window managers put a full-screen window in
// a layer above "always on top" ones; only a window outside their stacking can show beside it.
// Listens to the stacking changes of the window's siblings on a watch connection.
class KeepAbove final : public WatchConnection::Watcher {
public:
    // Null when the window does not exist. The connection must outlive the keeper.
    static std::unique_ptr<KeepAbove> open(WatchConnection& connection, unsigned long window);
    ~KeepAbove() override;

    KeepAbove(const KeepAbove&) = delete;
    KeepAbove& operator=(const KeepAbove&) = delete;

    void take(const _XEvent& event) override;
    // Steps above a managed window that came over ours.
    void endOfRun() override;

private:
    KeepAbove(WatchConnection& connection, unsigned long window, unsigned long root);

    // True when the event may have put a managed window over ours.
    bool note(const _XEvent& event);
    void stayAbove();
    bool isOverrideRedirect(unsigned long sibling);

    WatchConnection& connection_;
    _XDisplay* display_;  // the connection's
    unsigned long window_;
    unsigned long root_;
    bool check_ = false;
    // Whether each sibling seen so far is left alone by the window manager.
    std::map<unsigned long, bool> overrideRedirect_;
};

}  // namespace whiskora
