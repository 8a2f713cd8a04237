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

void InputService::seatChanged() {
    seat_.changed();
    const std::optional<uid_t> active = seat_.activeUid();
    if (active == activeUid_) return;
    activeUid_ = active;
    batcher_.discard();
    server_.seatChanged();
}

void InputService::checkIdle() {
    if (server_.clientCount() > 0) {
        lastClientSeen_ = loop_.now();
    } else if (secondsBetween(lastClientSeen_, loop_.now()) >= idle_) {
        loop_.stop();
    }
}

}  // namespace whiskora
