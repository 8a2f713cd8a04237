#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Time.h"
#include "service/daemon/CountBatcher.h"
#include "service/daemon/CountsServer.h"
#include "service/daemon/DeviceFeed.h"
#include "service/daemon/PacedFeed.h"
#include "service/daemon/ServiceLoop.h"

namespace whiskora {

// The service as a whole: what the devices report is batched into counts and served on the
// socket to the active seat user's programs. When that user changes, what was gathered for the
// old one is dropped unsent.
class InputService {
public:
    // Takes the listening socket; the loop and the seat must outlive this.
    InputService(ServiceLoop& loop, int listenFd, SeatUser& seat, CountsServer::Log log);
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    // Where the devices' events go.
    CountBatcher& counts() { return batcher_; }
    // Reads the devices from here on, at the pace of the batches.
    void readFrom(std::unique_ptr<DeviceFeed> feed);
    // Stops the loop once no client has been connected for `idle` seconds: systemd starts the
    // service again for the next connection, and a service nobody listens to reads no device. The
    // clients are the active user's only: a seat switch closes the earlier user's.
    void exitWhenIdle(Seconds idle);
    const CountsServer& server() const { return server_; }

private:
    void seatChanged();
    void checkIdle();

    ServiceLoop& loop_;
    SeatUser& seat_;
    CountsServer server_;
    CountBatcher batcher_;
    std::unique_ptr<DeviceFeed> feed_;
    std::optional<PacedFeed> devices_;
    std::optional<uid_t> activeUid_;
    TimerHandle idleCheck_;
    Seconds idle_ = 0;
    Instant lastClientSeen_;
};

}  // namespace whiskora
