#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "service/daemon/InputService.h"
#include "service/daemon/ListenSocket.h"
#include "tests/service/FileSeatUser.h"
#include "tests/service/RawClient.h"
#include "tests/service/TemporaryFolder.h"

namespace whiskora {
namespace {

using testing::RawClient;

// The service as a whole on its loop, the seat's user switched by a file as in the process tests.
struct InputServiceTest : ::testing::Test {
    static constexpr Seconds idle = 0.2;

    testing::TemporaryFolder folder;
    std::string path = folder.path() + "/input.socket";
    std::string seatFile = folder.path() + "/seat/active-uid";
    std::unique_ptr<testing::FileSeatUser> seat;
    ServiceLoop loop;
    std::unique_ptr<InputService> service;

    void SetUp() override {
        std::filesystem::create_directory(folder.path() + "/seat");
        testing::FileSeatUser::write(seatFile, getuid());
        seat = testing::FileSeatUser::open(seatFile);
        ASSERT_TRUE(seat);
        std::string error;
        const std::optional<ListenSocket> socket = openListenSocket(path, error);
        ASSERT_TRUE(socket) << error;
        service = std::make_unique<InputService>(loop, socket->fd, *seat, [](std::string_view) {});
        service->exitWhenIdle(idle);
    }
    // Runs the service until it stops by itself or `limit` seconds have gone; whether it stopped.
    bool stopsWithin(Seconds limit) {
        bool timedOut = false;
        const TimerHandle timeout = loop.scheduleOnce(limit, [&] {
            timedOut = true;
            loop.stop();
        });
        loop.run();
        timeout->invalidate();
        return !timedOut;
    }
};

TEST_F(InputServiceTest, OnlyTheActiveUsersProgramsKeepTheServiceRunning) {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<RawClient>(path));
        testing::welcome(loop, *clients.back());
    }
    EXPECT_FALSE(stopsWithin(5 * idle)) << "it went while its user's programs were connected";

    // Programs of the earlier user, still running, are told and closed, and hold it no longer.
    testing::FileSeatUser::write(seatFile, getuid() + 1);
    for (const auto& client : clients) {
        const std::optional<countswire::Message> answer = testing::next(loop, *client);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->reason, countswire::RefusalReason::notActiveUser);
    }
    EXPECT_EQ(service->server().clientCount(), 0u);
    EXPECT_TRUE(stopsWithin(60)) << "an earlier user's programs kept it running";
}

}  // namespace
}  // namespace whiskora
