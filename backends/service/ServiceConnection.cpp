#include "backends/service/ServiceConnection.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace whiskora {

std::optional<ServiceConnection> ServiceConnection::open(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ServiceConnection connection(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (connection.fd_ < 0) return std::nullopt;
    // A Unix socket connects at once or not at all; a full backlog is a refusal like any other.
    if (connect(connection.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return std::nullopt;
    // A service that refuses this user may have answered and closed already: the hello is then
    // lost, and the answer waits to be read.
    const countswire::Bytes hello = countswire::encode(countswire::hello());
    (void)send(connection.fd_, hello.data(), hello.size(), MSG_NOSIGNAL);
    return connection;
}

ServiceConnection::~ServiceConnection() {
    if (fd_ >= 0) ::close(fd_);
}

ServiceConnection::ServiceConnection(ServiceConnection&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ServiceConnection& ServiceConnection::operator=(ServiceConnection&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ServiceConnection::Reading ServiceConnection::read(countswire::Message& message) {
    std::uint8_t bytes[countswire::messageSize + 1];
    bool reset = false;
    for (;;) {
        const ssize_t size = recv(fd_, bytes, sizeof bytes, MSG_DONTWAIT | MSG_TRUNC);
        if (size < 0 && errno == EINTR) continue;
        // A service that closed before reading our hello leaves a reset to be told first, and
        // then its last message (a refusal) still to be read.
        if (size < 0 && errno == ECONNRESET && !reset) {
            reset = true;
            continue;
        }
        if (size < 0 && reset && (errno == EAGAIN || errno == EWOULDBLOCK)) return Reading::closed;
        if (size < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Reading::nothingYet : Reading::closed;
        if (size == 0) return Reading::closed;
        if (static_cast<std::size_t>(size) != countswire::messageSize) return Reading::malformed;
        const std::optional<countswire::Message> decoded = countswire::decode(bytes, countswire::messageSize);
        if (!decoded) return Reading::malformed;
        message = *decoded;
        return Reading::message;
    }
}

bool ServiceConnection::waitReadable(int milliseconds) const {
    pollfd entry{fd_, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&entry, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

}  // namespace whiskora
