/*
 * Accepts connections on a listening packet socket, admits those of the active user and passes
 * counts on to the ones that have said hello. A connection goes from acceptAll through admit into
 * clients_, its hello through readFrom and handle, and every later message out through queue and
 * flush. clients_ owns the admitted descriptors, and each one in it is also watched by the loop.
 * Handling a client can erase it from the map, so code that goes on afterwards looks it up again
 * or returns.
 */
#include "service/daemon/CountsServer.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace whiskora {
namespace {

// Small, so that a client that stops reading is noticed after a few messages, not thousands.
constexpr int sendBufferBytes = 4096;

std::string describeClient(uid_t uid, pid_t pid) {
    return "uid " + std::to_string(uid) + " (pid " + std::to_string(pid) + ")";
}

// One attempt, its result ignored, since the connection is closed next either way. MSG_NOSIGNAL
// keeps a peer that has already gone from raising SIGPIPE here.
void sendNow(int fd, const countswire::Message& message) {
    const countswire::Bytes bytes = countswire::encode(message);
    (void)::send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

}  // namespace

CountsServer::CountsServer(ServiceLoop& loop, int listenFd, SeatUser& seat, Log log, Limits limits)
    : loop_(loop), listenFd_(listenFd), seat_(seat), log_(std::move(log)), limits_(limits) {
    activeUid_ = seat_.activeUid();
    loop_.watch(listenFd_, EPOLLIN, [this](std::uint32_t) { acceptAll(); });
}

CountsServer::~CountsServer() {
    for (const auto& [fd, client] : clients_) {
        loop_.unwatch(fd);
        ::close(fd);
    }
    loop_.unwatch(listenFd_);
    ::close(listenFd_);
}

void CountsServer::send(const countswire::Counts& counts) {
    const countswire::Message message = countswire::counts(counts);
    // queue drops at most the client it is given, so the other descriptors collected here are
    // still in the map when at() asks for them.
    std::vector<int> listening;
    for (const auto& [fd, client] : clients_) {
        if (client.welcomed) listening.push_back(fd);
    }
    // Dropping a client while walking the map would pull it from under the loop.
    for (const int fd : listening) queue(fd, clients_.at(fd), message);
}

// The earlier user's programs are closed, not kept waiting: kept, a lingering one could hold every
// place there is from the next user, and keep the service from ever going idle.
void CountsServer::seatChanged() {
    // Without an active session this is empty, isActive is false for every uid, and all clients
    // are turned away.
    activeUid_ = seat_.activeUid();
    std::vector<int> earlier;
    for (const auto& [fd, client] : clients_) {
        if (!isActive(client.uid)) earlier.push_back(fd);
    }
    for (const int fd : earlier) {
        turnAway(fd, countswire::refused(countswire::RefusalReason::notActiveUser), "the seat went to another user");
    }
}

void CountsServer::acceptAll() {
    for (;;) {
        // The loop ends only when accept4 fails, so the listening socket has to be non-blocking: a
        // blocking one would hold up the whole service once no connection waits.
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        admit(fd);
    }
}

void CountsServer::admit(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials) {
        log_("closed a connection whose credentials the kernel would not give");
        ::close(fd);
        return;
    }
    const std::string who = describeClient(credentials.uid, credentials.pid);
    if (!isActive(credentials.uid)) {
        refuse(fd, countswire::refused(countswire::RefusalReason::notActiveUser),
               "refused " + who + ": not the active session's user");
        return;
    }
    if (clients_.size() >= limits_.clients) {
        refuse(fd, countswire::refused(countswire::RefusalReason::tooManyClients),
               "refused " + who + ": too many clients");
        return;
    }
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBufferBytes, sizeof sendBufferBytes);
    clients_.emplace(fd, Client{credentials.uid, credentials.pid, false, false, {}});
    // EPOLLHUP and EPOLLERR are reported without being asked for. Reading then takes in what the
    // client sent before it went and reaches the end or the error that drops it, which is why the
    // client is looked up again before flushing.
    loop_.watch(fd, EPOLLIN, [this, fd](std::uint32_t events) {
        if ((events & EPOLLIN) != 0 || (events & (EPOLLHUP | EPOLLERR)) != 0) readFrom(fd);
        const auto found = clients_.find(fd);
        if (found != clients_.end() && (events & EPOLLOUT) != 0) flush(fd, found->second);
    });
}

// Closes `fd`, which must be neither in clients_ nor watched by the loop: admit calls this before
// adding it, turnAway after removing it.
void CountsServer::refuse(int fd, const countswire::Message& refusal, std::string_view why) {
    log_(why);
    sendNow(fd, refusal);
    // What the client sent is read, unlooked at: closing on unread messages would make the client
    // see a reset before the refusal.
    std::uint8_t unread[countswire::messageSize];
    for (int i = 0; i < 4 && recv(fd, unread, sizeof unread, MSG_DONTWAIT) > 0; ++i) {
    }
    ::close(fd);
}

void CountsServer::readFrom(int fd) {
    // One byte more than a message, so that a longer one shows as such.
    std::uint8_t bytes[countswire::messageSize + 1];
    for (;;) {
        // Looked up anew each round, as handling the previous message may have dropped the client.
        const auto found = clients_.find(fd);
        if (found == clients_.end()) return;
        // With MSG_TRUNC recv returns the packet's real length, even beyond the buffer. A packet
        // 10 bytes too long gives messageSize + 10, decode is shown only the messageSize + 1 bytes
        // that were stored, and the length check below closes the client.
        const ssize_t size = recv(fd, bytes, sizeof bytes, MSG_DONTWAIT | MSG_TRUNC);
        if (size < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) drop(fd, "");
            if (errno != EINTR) return;
            continue;
        }
        if (size == 0) {
            drop(fd, "");
            return;
        }
        const std::optional<countswire::Message> message =
            countswire::decode(bytes, static_cast<std::size_t>(std::min<ssize_t>(size, sizeof bytes)));
        if (!message || static_cast<std::size_t>(size) != countswire::messageSize) {
            drop(fd, "sent a malformed message");
            return;
        }
        handle(fd, found->second, *message);
    }
}

// `client` may be destroyed when this returns, as may happen on each path: by drop, by turnAway,
// or by a failed send under queue.
void CountsServer::handle(int fd, Client& client, const countswire::Message& message) {
    if (message.kind != countswire::Kind::hello || client.welcomed) {
        drop(fd, "sent a message out of turn");
        return;
    }
    if (message.version != countswire::version) {
        turnAway(fd, countswire::refused(countswire::RefusalReason::unsupportedVersion, message.version),
                 "it speaks version " + std::to_string(message.version));
        return;
    }
    client.welcomed = true;
    queue(fd, client, countswire::welcome());
}

// The limit is checked before adding: with 32 messages waiting, the next one closes the client
// instead. `client` must not be used after this call, since both the limit and a failed send erase
// it.
void CountsServer::queue(int fd, Client& client, const countswire::Message& message) {
    if (client.queue.size() >= limits_.queuedMessages) {
        drop(fd, "does not read what it is sent");
        return;
    }
    client.queue.push_back(countswire::encode(message));
    flush(fd, client);
}

bool CountsServer::flush(int fd, Client& client) {
    while (!client.queue.empty()) {
        const countswire::Bytes& bytes = client.queue.front();
        // A packet socket takes a message whole or not at all, so the front one is either popped
        // or kept entire for the next try.
        if (::send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // EPOLLOUT is asked for only while messages wait. A socket with room is always
                // writable, and would otherwise wake the loop without end.
                if (!client.waitingForRoom) loop_.changeWatch(fd, EPOLLIN | EPOLLOUT);
                client.waitingForRoom = true;
                return true;
            }
            drop(fd, "");
            return false;
        }
        client.queue.pop_front();
    }
    if (client.waitingForRoom) loop_.changeWatch(fd, EPOLLIN);
    client.waitingForRoom = false;
    return true;
}

// `fd` must be in clients_. The description is made before the entry is erased, and the loop lets
// go of the descriptor before refuse closes it.
void CountsServer::turnAway(int fd, const countswire::Message& refusal, std::string_view why) {
    const auto found = clients_.find(fd);
    const std::string who = describeClient(found->second.uid, found->second.pid);
    loop_.unwatch(fd);
    clients_.erase(found);
    refuse(fd, refusal, "refused " + who + ": " + std::string(why));
}

// `why` continues a sentence starting with "it"; an empty one closes without a log line, as for a
// client that simply hung up. A descriptor no longer in the map is ignored, so a second drop does
// no harm.
void CountsServer::drop(int fd, std::string_view why) {
    const auto found = clients_.find(fd);
    if (found == clients_.end()) return;
    if (!why.empty()) log_("closed " + describeClient(found->second.uid, found->second.pid) + ": it " + std::string(why));
    loop_.unwatch(fd);
    ::close(fd);
    clients_.erase(found);
}

}  // namespace whiskora
