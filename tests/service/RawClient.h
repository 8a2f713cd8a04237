/*
 * Connects to the service's socket as a program would and exchanges encoded messages with it,
 * while the waiting helpers turn the service's own loop. A test calls `welcome` first, which sends
 * the hello and waits for its answer, and then `next` or `closes` to see what follows. Client and
 * loop share the calling thread, so nothing here may block on the socket.
 */
#pragma once

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "service/daemon/ServiceLoop.h"
#include "service/wire/CountsMessage.h"

namespace whiskora::testing {

// A client speaking raw bytes, as any program on the machine could.
class RawClient {
public:
    // A SOCK_SEQPACKET socket keeps message boundaries, so one `recv` takes one whole message and
    // nothing has to be pieced together.
    explicit RawClient(const std::string& path) : fd_(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }

    bool connected() const { return connected_; }
    // With MSG_NOSIGNAL, sending after the service has closed its end is an error and not a
    // SIGPIPE that would end the test process.
    void sendBytes(const std::vector<std::uint8_t>& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void send(const countswire::Message& message) {
        const countswire::Bytes bytes = countswire::encode(message);
        sendBytes({bytes.begin(), bytes.end()});
    }
    enum class Got { message, nothing, closed };
    Got receive(countswire::Message& message) {
        countswire::Bytes bytes{};
        const ssize_t size = recv(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Got::nothing;
        // Zero is the peer's orderly close; errors other than "nothing yet" count as closed too.
        if (size <= 0) return Got::closed;
        const std::optional<countswire::Message> decoded = countswire::decode(bytes.data(), static_cast<std::size_t>(size));
        EXPECT_TRUE(decoded);
        if (decoded) message = *decoded;
        return Got::message;
    }

private:
    const int fd_;
    bool connected_ = false;
};

// Turns the loop until the client has something (or is closed); false if it never had.
inline bool next(ServiceLoop& loop, RawClient& client, countswire::Message& message, RawClient::Got& got) {
    // At most 2000 turns of 0.01 s, so about 20 s if each turn waits its full time.
    for (int turn = 0; turn < 2000; ++turn) {
        got = client.receive(message);
        if (got != RawClient::Got::nothing) return true;
        loop.runOnce(0.01);
    }
    return false;
}

inline std::optional<countswire::Message> next(ServiceLoop& loop, RawClient& client) {
    countswire::Message message;
    RawClient::Got got{};
    // A close and a wait that ran out both give nullopt; use the overload above to tell them
    // apart.
    if (!next(loop, client, message, got) || got != RawClient::Got::message) return std::nullopt;
    return message;
}

// Whether the client is closed after whatever it was sent before.
inline bool closes(ServiceLoop& loop, RawClient& client) {
    countswire::Message message;
    RawClient::Got got{};
    while (next(loop, client, message, got)) {
        if (got == RawClient::Got::closed) return true;
    }
    return false;
}

inline void welcome(ServiceLoop& loop, RawClient& client) {
    // A failed ASSERT leaves only this helper, so the calling test goes on after it.
    ASSERT_TRUE(client.connected());
    client.send(countswire::hello());
    const std::optional<countswire::Message> answer = next(loop, client);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->kind, countswire::Kind::welcome);
}

}  // namespace whiskora::testing
