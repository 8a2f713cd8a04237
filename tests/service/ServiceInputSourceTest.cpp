/*
 * Checks what the program makes of the service's first answer: whether it takes the service as its
 * source and what it tells the user. A thread plays the service for one connection, reading the
 * hello and sending a prepared answer, while the test's own thread opens the source and gathers
 * the lines said.
 */
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "backends/service/ServiceInputSource.h"
#include "service/daemon/ListenSocket.h"
#include "tests/service/TemporaryFolder.h"

namespace whiskora {
namespace {

using countswire::Message;
using countswire::RefusalReason;

// Changes only the version number, so the kind and the reason stay those of a current message.
Message olderVersion(Message message) {
    message.version = countswire::version - 1;
    return message;
}

// What the program says of a service that answers its hello with `answer`, and whether it takes
// that service as its source.
struct Outcome {
    bool source = false;
    std::vector<std::string> said;
};

Outcome connectTo(const Message& answer) {
    testing::TemporaryFolder folder;
    const std::string path = folder.path() + "/input.socket";
    std::string error;
    const std::optional<ListenSocket> socket = openListenSocket(path, error);
    EXPECT_TRUE(socket) << error;
    // EXPECT and a plain return, since ASSERT works only in functions returning void.
    if (!socket) return {};
    std::thread service([&] {
        // The listening socket does not block: wait for the program's connection.
        pollfd listening{socket->fd, POLLIN, 0};
        (void)poll(&listening, 1, -1);
        const int fd = accept(socket->fd, nullptr, nullptr);
        countswire::Bytes hello{};
        (void)recv(fd, hello.data(), hello.size(), 0);
        const countswire::Bytes bytes = countswire::encode(answer);
        (void)send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        countswire::Bytes rest{};
        // Open until the program has read the answer and gone.
        while (recv(fd, rest.data(), rest.size(), 0) > 0) {
        }
        ::close(fd);
    });
    Outcome outcome;
    {
        // The block destroys the source before the join below: the thread reads until the
        // connection ends, so a source still alive there would keep the join waiting forever.
        const auto source = ServiceInputSource::open(
            path, [&](std::string_view line) { outcome.said.emplace_back(line); }, 30);
        outcome.source = source != nullptr;
    }
    // The thread uses the listening socket and this function's locals by reference, so it must be
    // finished before the socket is closed and the function returns.
    service.join();
    ::close(socket->fd);
    return outcome;
}

TEST(ServiceInputSource, AServiceOfAnotherVersionIsNotTakenAndTheUserIsToldWhy) {
    // Both answers of an older version expect this same text, though one is a refusal and the
    // other a welcome: the version counts before the kind.
    const std::string otherVersion =
        "The input service refuses this program: it speaks another version of its protocol: install matching "
        "versions of whiskora.";
    struct Case {
        const char* what;
        Message answer;
        bool source;
        std::string said;
    };
    for (const Case& c : std::vector<Case>{
             {"welcomed", countswire::welcome(), true, ""},
             {"an older service's refusal", olderVersion(countswire::refused(RefusalReason::unsupportedVersion)),
              false, otherVersion},
             {"an older service's welcome", olderVersion(countswire::welcome()), false, otherVersion},
             {"a refusal for another user", countswire::refused(RefusalReason::notActiveUser), false,
              "The input service refuses this program: it serves only the user of the active session on the seat."},
         }) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = connectTo(c.answer);
        EXPECT_EQ(outcome.source, c.source);
        // The whole list is compared, so a refusal must be told in exactly one line and a welcome
        // in none; a repeated or extra line fails the case.
        EXPECT_EQ(outcome.said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
    }
}

}  // namespace
}  // namespace whiskora
