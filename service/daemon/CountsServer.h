#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <sys/types.h>

#include "service/daemon/SeatUser.h"
#include "service/daemon/ServiceLoop.h"
#include "service/wire/CountsMessage.h"

namespace whiskora {

// The service's side of its socket. Each connection is checked against the kernel's word on who
// made it (SO_PEERCRED): a user other than the one of the active session on the seat is told so
// and closed at once, and so is every connection of a user when the seat goes to another. Counts
// go only to connections that have said hello in a version the service speaks. Nothing a client
// sends is trusted: anything but one well-formed hello closes that client. A client that does not
// read falls behind by a bounded number of messages and is then closed, so that it holds up
// neither the service nor the other clients.
class CountsServer {
public:
    struct Limits {
        // Messages waiting for one client beyond what its socket holds: about 1.5 s of motion.
        std::size_t queuedMessages = 32;
        // Connections of the active user; no other user's are open.
        std::size_t clients = 16;
    };
    using Log = std::function<void(std::string_view)>;

    // `listenFd` is a listening socket of packets (SOCK_SEQPACKET), closed with this. The loop and
    // the seat must outlive this.
    CountsServer(ServiceLoop& loop, int listenFd, SeatUser& seat, Log log, Limits limits);
    ~CountsServer();
    CountsServer(const CountsServer&) = delete;
    CountsServer& operator=(const CountsServer&) = delete;

    // To every client of the active user.
    void send(const countswire::Counts& counts);
    // The seat's active session may have changed: the connections of a user no longer active are
    // told so and closed.
    void seatChanged();
    // All of them the active user's.
    std::size_t clientCount() const { return clients_.size(); }

private:
    struct Client {
        uid_t uid = 0;
        pid_t pid = 0;
        bool welcomed = false;
        // Whether the service waits for room in the client's socket.
        bool waitingForRoom = false;
        std::deque<countswire::Bytes> queue;
    };

    void acceptAll();
    void admit(int fd);
    void refuse(int fd, const countswire::Message& refusal, std::string_view why);
    // Refuses a client admitted before.
    void turnAway(int fd, const countswire::Message& refusal, std::string_view why);
    void readFrom(int fd);
    void handle(int fd, Client& client, const countswire::Message& message);
    void queue(int fd, Client& client, const countswire::Message& message);
    // Whether the client is still there.
    bool flush(int fd, Client& client);
    void drop(int fd, std::string_view why);
    bool isActive(uid_t uid) const { return activeUid_ && *activeUid_ == uid; }

    ServiceLoop& loop_;
    const int listenFd_;
    SeatUser& seat_;
    const Log log_;
    const Limits limits_;
    std::optional<uid_t> activeUid_;
    std::map<int, Client> clients_;
};

}  // namespace whiskora
