#pragma once

#include <optional>
#include <sys/types.h>

namespace whiskora {

// Whom the service may serve: the user who owns the active session on the seat. The service asks
// again whenever the descriptor says the answer may have changed (a user switch, a log-out).
class SeatUser {
public:
    virtual ~SeatUser() = default;

    // Nothing while no session is active (at the greeter, between users).
    virtual std::optional<uid_t> activeUid() = 0;
    // Readable when the active session may have changed; call changed() then.
    virtual int watchFd() const = 0;
    virtual void changed() = 0;
};

}  // namespace whiskora
