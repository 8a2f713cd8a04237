#pragma once

#include <optional>
#include <string>

namespace whiskora {

// The socket the service listens on: the one systemd passes when it starts the service for a
// connection, else one bound here at `path`, open to every user (the service checks who connects).
struct ListenSocket {
    int fd = -1;
    bool fromSystemd = false;
};

// Nothing, with `error` set, when neither is possible.
std::optional<ListenSocket> openListenSocket(const std::string& path, std::string& error);

}  // namespace whiskora
