#pragma once

#include <memory>

#include <QObject>

namespace whiskora {

class CompositorSelectionWatch;

// Whether a compositing manager runs on the X screen (someone owns _NET_WM_CM_S<screen>). Without
// one, translucent windows are not blended and a window must be shaped to its drawn pixels.
// False when the program is not on X11.
bool compositorRunning();

// Tells when a compositing manager starts or stops, from selection-owner events on the desktop
// watch connection: nothing runs while nothing changes.
class CompositorWatch final : public QObject {
    Q_OBJECT
public:
    explicit CompositorWatch(QObject* parent = nullptr);
    ~CompositorWatch() override;

    bool running() const { return running_; }

Q_SIGNALS:
    void changed(bool running);

private:
    void lookAgain();

    std::unique_ptr<CompositorSelectionWatch> selection_;
    bool running_ = false;
};

}  // namespace whiskora
