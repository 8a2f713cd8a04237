#pragma once

#include <memory>

#include "platform/MainLoop.h"

namespace whiskora {

// The main loop on Qt's event loop. Program timers are Qt timers (coarse when repeating, precise
// otherwise) that this loop holds back itself while modal: Qt keeps delivering timer events inside QDialog::exec and QMenu::exec.
// Queued steps wait in a queue of its own and run a bounded number per turn of Qt's loop.
// Needs a QCoreApplication, and must live on its thread.
class QtMainLoop final : public MainLoop {
public:
    QtMainLoop();
    ~QtMainLoop() override;
    QtMainLoop(const QtMainLoop&) = delete;
    QtMainLoop& operator=(const QtMainLoop&) = delete;

    TimerHandle scheduleRepeating(Seconds interval, Step callback) override;
    TimerHandle scheduleOnce(Seconds interval, Step callback) override;
    void post(Step step) override;
    void postAfter(Seconds delay, Step step) override;
    Instant now() const override;

    void beginModal() override;
    void endModal() override;
    bool isModal() const override;

private:
    class Core;
    struct QtTimer;
    TimerHandle schedule(Seconds interval, bool repeating, Step callback);

    std::shared_ptr<Core> core_;
};

}  // namespace whiskora
