#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "service/daemon/CountsServer.h"
#include "service/daemon/ListenSocket.h"
#include "tests/service/TemporaryFolder.h"

namespace whiskora {
namespace {

using countswire::Kind;

struct FakeSeat final : SeatUser {
    std::optional<uid_t> uid = getuid();
    std::optional<uid_t> activeUid() override { return uid; }
    int watchFd() const override { return -1; }
    void changed() override {}
};

// A client speaking raw bytes, as any program on the machine could.
class RawClient {
public:
    explicit RawClient(const std::string& path) : fd_(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }

    bool connected() const { return connected_; }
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

struct CountsServerTest : ::testing::Test {
    testing::TemporaryFolder folder;
    std::string path = folder.path() + "/input.socket";
    FakeSeat seat;
    ServiceLoop loop;
    std::vector<std::string> log;
    std::unique_ptr<CountsServer> server;

    void SetUp() override { start({}); }
    void start(CountsServer::Limits limits) {
        std::string error;
        const std::optional<ListenSocket> socket = openListenSocket(path, error);
        ASSERT_TRUE(socket) << error;
        server = std::make_unique<CountsServer>(
            loop, socket->fd, seat, [this](std::string_view line) { log.emplace_back(line); }, limits);
    }
    // Turns the loop until the client has something (or is closed); false if it never had.
    bool next(RawClient& client, countswire::Message& message, RawClient::Got& got) {
        for (int turn = 0; turn < 2000; ++turn) {
            got = client.receive(message);
            if (got != RawClient::Got::nothing) return true;
            loop.runOnce(0.01);
        }
        return false;
    }
    std::optional<countswire::Message> next(RawClient& client) {
        countswire::Message message;
        RawClient::Got got{};
        if (!next(client, message, got) || got != RawClient::Got::message) return std::nullopt;
        return message;
    }
    // Whether the client is closed after whatever it was sent before.
    bool closes(RawClient& client) {
        countswire::Message message;
        RawClient::Got got{};
        while (next(client, message, got)) {
            if (got == RawClient::Got::closed) return true;
        }
        return false;
    }
    void welcome(RawClient& client) {
        ASSERT_TRUE(client.connected());
        client.send(countswire::hello());
        const std::optional<countswire::Message> answer = next(client);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->kind, Kind::welcome);
    }
    void settle() {
        for (int turn = 0; turn < 20; ++turn) loop.runOnce(0);
    }
    bool logged(const std::string& words) const {
        for (const std::string& line : log) {
            if (line.find(words) != std::string::npos) return true;
        }
        return false;
    }
    static countswire::Counts keys(std::uint32_t presses) {
        countswire::Counts counts;
        counts.keyPresses = presses;
        return counts;
    }
};

TEST_F(CountsServerTest, TheActiveUserIsWelcomedAndGetsTheCountsInOrder) {
    RawClient client(path);
    welcome(client);
    for (std::uint32_t i = 1; i <= 5; ++i) server->send(keys(i));
    for (std::uint32_t i = 1; i <= 5; ++i) {
        const std::optional<countswire::Message> message = next(client);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->counts.keyPresses, i);
    }
}

TEST_F(CountsServerTest, AnotherUserIsToldWhyAndClosed) {
    seat.uid = getuid() + 1;
    server->seatChanged();
    RawClient client(path);
    const std::optional<countswire::Message> answer = next(client);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, Kind::refused);
    EXPECT_EQ(answer->reason, countswire::RefusalReason::notActiveUser);
    EXPECT_TRUE(closes(client));
    EXPECT_TRUE(logged("refused uid " + std::to_string(getuid())));
    EXPECT_EQ(server->clientCount(), 0u);
}

TEST_F(CountsServerTest, NoActiveSessionServesNobody) {
    seat.uid.reset();
    server->seatChanged();
    RawClient client(path);
    const std::optional<countswire::Message> answer = next(client);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, Kind::refused);
}

TEST_F(CountsServerTest, ABadMessageClosesThatClientAndNoOther) {
    const countswire::Bytes hello = countswire::encode(countswire::hello());
    const countswire::Bytes welcome = countswire::encode(countswire::welcome());
    std::vector<std::uint8_t> longer(hello.begin(), hello.end());
    longer.resize(4096, 0xAA);
    struct Bad {
        const char* what;
        std::vector<std::vector<std::uint8_t>> messages;
    };
    for (const Bad& bad : std::vector<Bad>{
             {"oversized", {longer}},
             {"short", {{hello.begin(), hello.begin() + 5}}},
             {"noise", {std::vector<std::uint8_t>(countswire::messageSize, 0x5A)}},
             {"a service's message", {{welcome.begin(), welcome.end()}}},
             {"a second hello", {{hello.begin(), hello.end()}, {hello.begin(), hello.end()}}},
         }) {
        SCOPED_TRACE(bad.what);
        RawClient good(path);
        this->welcome(good);
        RawClient client(path);
        for (const auto& message : bad.messages) client.sendBytes(message);
        EXPECT_TRUE(closes(client));

        server->send(keys(7));
        const std::optional<countswire::Message> counted = next(good);
        ASSERT_TRUE(counted);
        EXPECT_EQ(counted->counts.keyPresses, 7u);
        EXPECT_EQ(server->clientCount(), 1u);
    }
    EXPECT_TRUE(logged("malformed"));
    EXPECT_TRUE(logged("out of turn"));
}

TEST_F(CountsServerTest, AnotherVersionIsRefusedWithTheReason) {
    RawClient client(path);
    countswire::Message future = countswire::hello();
    future.version = 2;
    client.send(future);
    const std::optional<countswire::Message> answer = next(client);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, Kind::refused);
    EXPECT_EQ(answer->reason, countswire::RefusalReason::unsupportedVersion);
    EXPECT_TRUE(closes(client));
}

TEST_F(CountsServerTest, AClientThatNeverReadsIsDroppedWhileTheOthersGetEverything) {
    RawClient sleeper(path);
    welcome(sleeper);
    RawClient reader(path);
    welcome(reader);
    constexpr std::uint32_t total = 2000;
    std::uint32_t received = 0;
    for (std::uint32_t i = 1; i <= total; ++i) {
        server->send(keys(i));
        const std::optional<countswire::Message> message = next(reader);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->counts.keyPresses, i);
        ++received;
    }
    EXPECT_EQ(received, total);
    EXPECT_EQ(server->clientCount(), 1u);
    EXPECT_TRUE(logged("does not read"));
}

TEST_F(CountsServerTest, ASwitchToAnotherUserStopsTheCountsUntilTheUserIsBack) {
    RawClient client(path);
    welcome(client);
    seat.uid = getuid() + 1;
    server->seatChanged();
    server->send(keys(1));
    settle();
    countswire::Message message;
    EXPECT_EQ(client.receive(message), RawClient::Got::nothing);

    seat.uid = getuid();
    server->seatChanged();
    server->send(keys(2));
    const std::optional<countswire::Message> counted = next(client);
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->counts.keyPresses, 2u);
}

TEST_F(CountsServerTest, ConnectionsBeyondTheLimitAreRefused) {
    server.reset();
    start({32, 2});
    RawClient first(path), second(path), third(path);
    welcome(first);
    welcome(second);
    const std::optional<countswire::Message> answer = next(third);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->reason, countswire::RefusalReason::tooManyClients);
}

}  // namespace
}  // namespace whiskora
