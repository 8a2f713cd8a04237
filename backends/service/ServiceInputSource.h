#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backends/service/ServiceConnection.h"
#include "input/GlobalInputSource.h"
#include "input/PointerReporter.h"
#include "platform/Time.h"

namespace whiskora {

// Key presses, pointer movements and left-button releases as counted by the input service, for
// Wayland sessions where the user may not read the input devices. When the service goes away
// (restarted, upgraded, stopped) this says so once, keeps the count it has and connects again as
// soon as the service answers: the count only ever grows by what the service reports afterwards.
class ServiceInputSource final : public GlobalInputSource {
public:
    using Say = std::function<void(std::string_view)>;

    // Connected and welcomed by the service at `path` within `answerWait`; nothing otherwise (no
    // service, or one that refuses this user, which `say` is told).
    static std::unique_ptr<ServiceInputSource> open(std::string path, Say say, Seconds answerWait = 0.5);
    ~ServiceInputSource() override;
    ServiceInputSource(const ServiceInputSource&) = delete;
    ServiceInputSource& operator=(const ServiceInputSource&) = delete;

    int watchFd() const override { return epollFd_; }
    std::uint32_t keyDownCount() const override { return keyDownCount_; }
    // The socket holds what the service sends while the program does not read; a program far
    // behind is dropped by the service, and connects again.
    bool keepsEventsWhileUnread() const override { return true; }
    // The service sends the devices' summed motion, by which the estimate moves.
    bool moveEstimate(PointerEstimate& estimate) override {
        estimate_ = &estimate;
        return true;
    }
    void setHandlers(PointerHandlers handlers) override { pointer_.setHandlers(std::move(handlers)); }
    void pacePointer(std::function<bool()> mayWait) override { pointer_.pace(std::move(mayWait)); }
    bool processPendingEvents() override;
    void polled() override { pointer_.polled(); }

    // Whether the service is connected and sending.
    bool isConnected() const { return connection_ && welcomed_; }

private:
    ServiceInputSource(int epollFd, int retryFd, std::string path, Say say);

    void adopt(ServiceConnection connection);
    void readMessages();
    void handle(const countswire::Message& message);
    void lose(std::string_view why);
    void retry();
    Seconds retryDelay() const;
    void armRetry(Seconds delay);

    const int epollFd_;
    const int retryFd_;
    const std::string path_;
    const Say say_;
    std::optional<ServiceConnection> connection_;
    bool welcomed_ = false;
    // Since when the service has been away, while it is.
    std::optional<Instant> lostAt_;
    std::uint32_t keyDownCount_ = 0;
    PointerReporter pointer_;
    PointerEstimate* estimate_ = nullptr;
};

}  // namespace whiskora
