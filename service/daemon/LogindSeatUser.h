#pragma once

#include <memory>
#include <string>

#include "service/daemon/SeatUser.h"

struct sd_login_monitor;

namespace whiskora {

// The active session's user as systemd-logind tells it.
class LogindSeatUser final : public SeatUser {
public:
    // Nothing when logind's state cannot be watched.
    static std::unique_ptr<LogindSeatUser> open(std::string seat);
    ~LogindSeatUser() override;
    LogindSeatUser(const LogindSeatUser&) = delete;
    LogindSeatUser& operator=(const LogindSeatUser&) = delete;

    std::optional<uid_t> activeUid() override;
    int watchFd() const override;
    void changed() override;

private:
    LogindSeatUser(sd_login_monitor* monitor, std::string seat) : monitor_(monitor), seat_(std::move(seat)) {}

    sd_login_monitor* const monitor_;
    const std::string seat_;
};

}  // namespace whiskora
