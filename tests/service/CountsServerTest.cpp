/*
 * Tests CountsServer over a real socket in a temporary folder, with raw clients that can send any
 * bytes. The fixture's next(), closes() and welcome() pass its loop on together with the client,
 * since the server works on that same loop. To switch users, a test sets seat.uid and then calls
 * server->seatChanged(). The results are read from the clients' messages, the client count and the
 * collected log lines.
 */
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "service/daemon/CountsServer.h"
#include "service/daemon/ListenSocket.h"
#include "tests/service/RawClient.h"
#include "tests/service/TemporaryFolder.h"

namespace whiskora {
namespace {

using countswire::Kind;
using testing::RawClient;

// A seat held in a plain variable. It starts with this process's own uid, which is the one the
// test's clients connect with. There is no descriptor to watch, so the tests report a switch to
// the server themselves.
struct FakeSeat final : SeatUser {
    std::optional<uid_t> uid = getuid();
    std::optional<uid_t> activeUid() override { return uid; }
    int watchFd() const override { return -1; }
    void changed() override {}
};

// The server is the last member, so it is destroyed first, while the loop, the seat and the log it
// was given still exist.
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
    // This form also reports through `got` what the read ended with, where the shorter one gives
    // just an optional message.
    bool next(RawClient& client, countswire::Message& message, RawClient::Got& got) {
        return testing::next(loop, client, message, got);
    }
    std::optional<countswire::Message> next(RawClient& client) { return testing::next(loop, client); }
    bool closes(RawClient& client) { return testing::closes(loop, client); }
    void welcome(RawClient& client) { testing::welcome(loop, client); }
    void settle() {
        for (int turn = 0; turn < 20; ++turn) loop.runOnce(0);
    }
    // Matches part of a line, so the tests do not depend on the full wording of the log.
    bool logged(const std::string& words) const {
        for (const std::string& line : log) {
            if (line.find(words) != std::string::npos) return true;
        }
        return false;
    }
    // The number of presses also serves as a label: it tells a test which send() a message came
    // from.
    static countswire::Counts keys(std::uint32_t presses) {
        countswire::Counts counts;
        counts.keyPresses = presses;
        return counts;
    }
};

TEST_F(CountsServerTest, TheActiveUserIsWelcomedAndGetsTheCountsInOrder) {
    RawClient client(path);
    welcome(client);
    // All five go out before the first read, so they have to wait for the client and arrive as
    // separate messages, neither merged nor reordered.
    for (std::uint32_t i = 1; i <= 5; ++i) server->send(keys(i));
    for (std::uint32_t i = 1; i <= 5; ++i) {
        const std::optional<countswire::Message> message = next(client);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->counts.keyPresses, i);
    }
}

TEST_F(CountsServerTest, AnotherUserIsToldWhyAndClosed) {
    // The test cannot connect as somebody else, so it moves the seat to another uid instead, which
    // makes its own uid the wrong one.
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
    // With no active uid there is nobody to match, so even the user who was served before is
    // refused.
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
    // Begins with a complete, valid hello, so it must be rejected for its length and not cut down
    // to the part that fits.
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
        // `good` is welcomed before the bad client connects and must still get its count
        // afterwards. The client count is then 1: neither the bad client nor those of earlier
        // rounds are still held.
        RawClient good(path);
        // The local `welcome` bytes hide the fixture's method, hence this->.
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
    // The log keeps two cases apart: bytes that do not decode, and a valid message at the wrong
    // time, such as a second hello.
    EXPECT_TRUE(logged("malformed"));
    EXPECT_TRUE(logged("out of turn"));
}

TEST_F(CountsServerTest, AnotherVersionIsRefusedWithTheReasonInItsOwnVersion) {
    // The refusal is laid out alike in every version: an older or a newer program reads its reason.
    constexpr std::uint16_t older = countswire::version - 1, newer = countswire::version + 1;
    for (const std::uint16_t version : {older, newer}) {
        SCOPED_TRACE(version);
        RawClient client(path);
        countswire::Message other = countswire::hello();
        // Everything but the version is a proper hello, so the refusal can only be about the
        // version.
        other.version = version;
        client.send(other);
        countswire::Message answer;
        RawClient::Got got{};
        ASSERT_TRUE(next(client, answer, got));
        ASSERT_EQ(got, RawClient::Got::message);
        EXPECT_EQ(answer.version, version);
        EXPECT_EQ(answer.kind, Kind::refused);
        EXPECT_EQ(answer.reason, countswire::RefusalReason::unsupportedVersion);
        EXPECT_TRUE(closes(client));
    }
    EXPECT_TRUE(logged("it speaks version " + std::to_string(newer)));
}

TEST_F(CountsServerTest, AClientThatNeverReadsIsDroppedWhileTheOthersGetEverything) {
    RawClient sleeper(path);
    welcome(sleeper);
    RawClient reader(path);
    welcome(reader);
    constexpr std::uint32_t total = 2000;
    std::uint32_t received = 0;
    // The reader takes each count right after it is sent and so never falls behind. The sleeper's
    // counts pile up unread until the server drops it, which has to happen within these 2000
    // messages.
    for (std::uint32_t i = 1; i <= total; ++i) {
        server->send(keys(i));
        const std::optional<countswire::Message> message = next(reader);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->counts.keyPresses, i);
        ++received;
    }
    EXPECT_EQ(received, total);
    // Only the reader is left.
    EXPECT_EQ(server->clientCount(), 1u);
    EXPECT_TRUE(logged("does not read"));
}

TEST_F(CountsServerTest, ASwitchClosesTheEarlierUsersConnectionsSoThatTheyHoldNoPlace) {
    // As many connections as the service takes, left open by the earlier user.
    std::vector<std::unique_ptr<RawClient>> earlier;
    // Each client is welcomed before the next one connects, so every place is really taken when
    // the seat changes.
    for (std::size_t i = 0; i < CountsServer::Limits{}.clients; ++i) {
        earlier.push_back(std::make_unique<RawClient>(path));
        welcome(*earlier.back());
    }
    seat.uid = getuid() + 1;
    server->seatChanged();
    // Sent after the switch, so it must not reach the earlier clients: the next message they read
    // has to be the refusal.
    server->send(keys(1));
    for (const auto& client : earlier) {
        const std::optional<countswire::Message> answer = next(*client);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->kind, Kind::refused);
        EXPECT_EQ(answer->reason, countswire::RefusalReason::notActiveUser);
        EXPECT_TRUE(closes(*client));
    }
    EXPECT_EQ(server->clientCount(), 0u);
    EXPECT_TRUE(logged("the seat went to another user"));

    // The user whose session is active now (this test's own, again) has every place.
    seat.uid = getuid();
    server->seatChanged();
    RawClient next(path);
    welcome(next);
    server->send(keys(2));
    // The local client named `next` hides the fixture's method, hence this->.
    const std::optional<countswire::Message> counted = this->next(next);
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->counts.keyPresses, 2u);
}

TEST_F(CountsServerTest, ConnectionsBeyondTheLimitAreRefused) {
    // The old server goes before the same path is opened again. The new one allows two clients, so
    // the third is the first to be refused.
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
