/*
 * Joins the parts of the service: the feed's events go through devices_ into batcher_, whose
 * batches server_ sends out. Seat changes and the idle check run on the same loop.
 */
#include "service/daemon/InputService.h"

#include <sys/epoll.h>
#include <utility>

namespace whiskora {

InputService::InputService(ServiceLoop& loop, int listenFd, SeatUser& seat, CountsServer::Log log)
    : loop_(loop),
      seat_(seat),
      server_(loop, listenFd, seat, std::move(log), {}),
      batcher_(loop, [this](const countswire::Counts& counts) { server_.send(counts); }),
      activeUid_(seat.activeUid()),
      lastClientSeen_(loop.now()) {
    if (seat_.watchFd() >= 0) loop_.watch(seat_.watchFd(), EPOLLIN, [this](std::uint32_t) { seatChanged(); });
}

void InputService::exitWhenIdle(Seconds idle) {
    idle_ = idle;
    idleCheck_ = loop_.scheduleRepeating(idle / 2, [this] { checkIdle(); });
}

void InputService::readFrom(std::unique_ptr<DeviceFeed> feed) {
    feed_ = std::move(feed);
    const int fd = feed_->watchFd();
    // PacedFeed calls this from its own constructor, before devices_ holds a value, so `fd` is
    // captured and devices_ is used only in the later event.
    devices_.emplace(loop_, *feed_, batcher_, [this, fd](bool watching) {
        if (watching) {
            loop_.watch(fd, EPOLLIN, [this](std::uint32_t) { devices_->readable(); });
        } else {
            loop_.unwatch(fd);
        }
    });
}

void InputService::seatChanged() {
    seat_.changed();
    const std::optional<uid_t> active = seat_.activeUid();
    if (active == activeUid_) return;
    activeUid_ = active;
    // The paced feed also reads and discards events still waiting unread, which would otherwise be
    // counted for the next user.
    if (devices_) {
        devices_->discard();
    } else {
        batcher_.discard();
    }
    server_.seatChanged();
}

void InputService::checkIdle() {
    if (server_.clientCount() > 0) {
        // Idle time runs from the last check that found a client.
        lastClientSeen_ = loop_.now();
    } else if (secondsBetween(lastClientSeen_, loop_.now()) >= idle_) {
        loop_.stop();
    }
}

}  // namespace whiskora
