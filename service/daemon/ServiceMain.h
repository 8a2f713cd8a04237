#pragma once

#include <functional>
#include <memory>

#include "service/daemon/CountBatcher.h"
#include "service/daemon/DeviceFeed.h"
#include "service/daemon/SeatUser.h"

namespace whiskora {

// The seat whose devices the service reads and whose active user it serves.
inline constexpr const char* serviceSeat = "seat0";

// How a build of the service learns who is at the seat and what the devices do.
struct ServiceParts {
    std::function<std::unique_ptr<SeatUser>()> openSeat;
    std::function<std::unique_ptr<DeviceFeed>(CountBatcher&)> openDevices;
};

// The service's command line (--socket PATH, --help, --version); returns the exit status.
int serviceMain(int argc, char** argv, const ServiceParts& parts);

}  // namespace whiskora
