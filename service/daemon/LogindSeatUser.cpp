/*
 * Answers who is active on one seat by asking logind afresh on each call, and owns the monitor
 * whose descriptor signals changes.
 */
#include "service/daemon/LogindSeatUser.h"

#include <systemd/sd-login.h>
#include <utility>

namespace whiskora {

std::unique_ptr<LogindSeatUser> LogindSeatUser::open(std::string seat) {
    sd_login_monitor* monitor = nullptr;
    // The seat category tells of changes of a seat's active session.
    if (sd_login_monitor_new("seat", &monitor) < 0) return nullptr;
    return std::unique_ptr<LogindSeatUser>(new LogindSeatUser(monitor, std::move(seat)));
}

LogindSeatUser::~LogindSeatUser() { sd_login_monitor_unref(monitor_); }

std::optional<uid_t> LogindSeatUser::activeUid() {
    uid_t uid = 0;
    if (sd_seat_get_active(seat_.c_str(), nullptr, &uid) < 0) return std::nullopt;
    return uid;
}

int LogindSeatUser::watchFd() const { return sd_login_monitor_get_fd(monitor_); }

// Clears the monitor's pending events; without it the descriptor would stay readable and wake the
// loop again and again.
void LogindSeatUser::changed() { sd_login_monitor_flush(monitor_); }

}  // namespace whiskora
