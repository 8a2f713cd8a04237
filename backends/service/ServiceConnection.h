#pragma once

#include <optional>
#include <string>

#include "service/wire/CountsMessage.h"

namespace whiskora {

// One connection to the input service's socket, as a client: non-blocking, closed with this.
class ServiceConnection {
public:
    // Connected and hello sent; nothing when the socket is not there or takes no connection.
    static std::optional<ServiceConnection> open(const std::string& path);
    ~ServiceConnection();
    ServiceConnection(ServiceConnection&& other) noexcept;
    ServiceConnection& operator=(ServiceConnection&& other) noexcept;

    int fd() const { return fd_; }

    enum class Reading { message, nothingYet, closed, malformed };
    // The next message, if one has come whole.
    Reading read(countswire::Message& message);
    // Waits at most `milliseconds` for the descriptor to become readable; whether it did.
    bool waitReadable(int milliseconds) const;

private:
    explicit ServiceConnection(int fd) : fd_(fd) {}

    int fd_ = -1;
};

}  // namespace whiskora
