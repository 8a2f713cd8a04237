/*
 * Runs the input service as a process of its own and checks what reaches its clients: key counts,
 * pointer events, refusals and a connection taken up again. Lines written to the service become
 * device events, and a client opened on its socket handles what arrives while pump() lets it. What
 * the client has to say is collected in one vector, which some tests search afterwards. A test
 * therefore connects first, then writes, pumps until a condition holds and only then compares
 * exact numbers. The tests that need a second user are skipped unless run as root.
 */
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "backends/service/ServiceInputSource.h"
#include "harness/ChildProcess.h"
#include "harness/Waiting.h"
#include "tests/service/FileSeatUser.h"
#include "tests/service/ServiceForTests.h"
#include "tests/service/TemporaryFolder.h"

namespace whiskora {
namespace {

using testing::ChildProcess;

// The service run as its own process, and the program's client reading it.
struct ServiceProcessTest : ::testing::Test {
    testing::ServiceForTests service;
    std::vector<std::string> said;

    // A fatal failure here keeps the test body from running, so no test goes on against a service
    // that did not start.
    void SetUp() override { ASSERT_EQ(service.failure(), ""); }
    std::unique_ptr<ServiceInputSource> connect() {
        // The callback writes into the fixture, so a client must not outlive it; the tests keep
        // theirs in local variables.
        return ServiceInputSource::open(service.socketPath(), [this](std::string_view line) { said.emplace_back(line); });
    }
    void write(const std::string& lines) { service.write(lines); }
    // Lets the client handle what arrives until the condition holds (30 s at the most, a safety
    // net only); whether it did.
    static bool pump(ServiceInputSource& client, const std::function<bool()>& condition) {
        return testing::waitUntil(
            [&] {
                // With a timeout of 0, poll only asks whether something is there, so the inner
                // loop empties the connection without blocking before the condition is judged.
                pollfd entry{client.watchFd(), POLLIN, 0};
                while (poll(&entry, 1, 0) > 0) client.processPendingEvents();
                return condition();
            },
            30.0);
    }
    std::size_t saidContaining(const std::string& words) const {
        std::size_t count = 0;
        // The comparison adds 1 or 0, so a line that holds the words twice still counts once.
        for (const std::string& line : said) count += line.find(words) != std::string::npos;
        return count;
    }
};

TEST_F(ServiceProcessTest, AHundredThousandPressesArriveExactly) {
    const auto client = connect();
    ASSERT_TRUE(client);
    for (int i = 0; i < 100; ++i) write("keys 1000\n");
    // At least, not exactly: a surplus ends the wait at once instead of running into the timeout.
    ASSERT_TRUE(pump(*client, [&] { return client->keyDownCount() >= 100'000; }));
    // Nothing more is on its way: one more press arrives on its own.
    write("keys 1\n");
    ASSERT_TRUE(pump(*client, [&] { return client->keyDownCount() != 100'000; }));
    EXPECT_EQ(client->keyDownCount(), 100'001u);
}

TEST_F(ServiceProcessTest, MovementsAndLeftReleasesReachTheProgram) {
    const auto client = connect();
    ASSERT_TRUE(client);
    int moves = 0, releases = 0;
    client->setHandlers({[&] { ++moves; }, [&] { ++releases; }});
    write("move 3 4\n");
    ASSERT_TRUE(pump(*client, [&] { return moves > 0; }));
    write("press 1 272\nmove 10 0\nrelease 1 272 1\n");
    ASSERT_TRUE(pump(*client, [&] { return releases > 0; }));
    // The release was written last, so a movement reported for the drag before it would be
    // expected in the count by now.
    EXPECT_EQ(moves, 1) << "motion with the button held is a drag";

    // A touch tells no position, yet it still wakes the cat, and its lifting is a click.
    write("to 0.8 0.9\npress 2 330\nto 0.81 0.9\nrelease 2 330 1\n");
    ASSERT_TRUE(pump(*client, [&] { return releases > 1; }));
    // Two positions were written but the count rises by one, from 1 to 2: the second falls between
    // press and release.
    EXPECT_EQ(moves, 2);
}

TEST_F(ServiceProcessTest, AnotherUsersProgramIsRefusedAndTold) {
    if (getuid() != 0) GTEST_SKIP() << "running a program as another user needs root";
    const auto asNobody = [&] {
        // Clearing the groups keeps the client from inheriting root's supplementary ones along
        // with the new uid.
        return ChildProcess::output({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", CLIENT_FOR_TESTS,
                                     service.socketPath()},
                                    {});
    };
    const std::string output = asNobody();
    EXPECT_NE(output.find("refuses this program: it serves only the user of the active session"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("welcomed"), std::string::npos);
    EXPECT_NE(service.log().find("refused uid 65534"), std::string::npos);

    // Once that user's session is the active one, it is that user who is served, and no other.
    testing::FileSeatUser::write(service.seatFile(), 65534);
    // Each round starts a new client, since one run tries once and ends; the wait gives the
    // service time to notice the changed file.
    ASSERT_TRUE(testing::waitUntil([&] { return asNobody().find("welcomed") != std::string::npos; }));
    EXPECT_FALSE(connect());
}

TEST_F(ServiceProcessTest, AnEarlierUsersProgramsAreToldAndClosedAndHoldNoPlaceFromTheNextUser) {
    if (getuid() != 0) GTEST_SKIP() << "running a program as another user needs root";
    testing::FileSeatUser::write(service.seatFile(), 65534);
    testing::TemporaryFolder folder;
    const std::string output = folder.path() + "/holder.out";
    // That user's program lingers with as many connections as the service takes.
    ChildProcess holder({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", CLIENT_FOR_TESTS,
                         service.socketPath(), "--hold", "16"},
                        {}, output);
    // The client prints this only after all 16 connections have opened, so from here on every
    // place is taken.
    ASSERT_TRUE(testing::waitUntil([&] { return testing::fileText(output).find("welcomed") != std::string::npos; }))
        << testing::fileText(output);

    testing::FileSeatUser::write(service.seatFile(), getuid());
    std::unique_ptr<ServiceInputSource> client;
    ASSERT_TRUE(testing::waitUntil([&] { return (client = connect()) != nullptr; })) << ::testing::PrintToString(said);
    // The holder ends by itself only when none of its connections is left, and its output is
    // complete once it has.
    ASSERT_TRUE(testing::waitUntil([&] { return holder.hasEnded(); }));
    const std::string told = testing::fileText(output);
    const std::string refusal = "serves only the user of the active session";
    std::size_t refusals = 0;
    for (std::size_t at = told.find(refusal); at != std::string::npos; at = told.find(refusal, at + 1)) ++refusals;
    EXPECT_EQ(refusals, 16u) << told;
}

TEST_F(ServiceProcessTest, ARestartLosesNoCountAndCountsNothingTwice) {
    const auto client = connect();
    ASSERT_TRUE(client);
    write("keys 250\n");
    ASSERT_TRUE(pump(*client, [&] { return client->keyDownCount() == 250; }));

    service.stop();
    // The client learns of the loss only by handling events, so it has to be pumped before the
    // service starts again.
    ASSERT_TRUE(pump(*client, [&] { return !client->isConnected(); }));
    ASSERT_TRUE(service.start()) << service.failure();
    ASSERT_TRUE(pump(*client, [&] { return client->isConnected(); }));
    write("keys 50\n");
    ASSERT_TRUE(pump(*client, [&] { return client->keyDownCount() >= 300; }));
    // 250 from before the restart and 50 after it; counting the first batch twice would give 550.
    EXPECT_EQ(client->keyDownCount(), 300u);
    EXPECT_EQ(saidContaining("has gone"), 1u);
    EXPECT_EQ(saidContaining("The input service is back"), 1u) << ::testing::PrintToString(said);
}

TEST_F(ServiceProcessTest, NoServiceIsNoSource) {
    service.stop();
    std::filesystem::remove(service.socketPath());
    EXPECT_FALSE(connect());
    EXPECT_TRUE(said.empty());
}

}  // namespace
}  // namespace whiskora
