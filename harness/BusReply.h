#pragma once

#include <systemd/sd-bus.h>

namespace whiskora::testing {

// A reply or an error of sd-bus, freed when it goes.
struct BusReply {
    sd_bus_message* message = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;

    BusReply() = default;
    ~BusReply() {
        sd_bus_message_unref(message);
        sd_bus_error_free(&error);
    }
    BusReply(const BusReply&) = delete;
    BusReply& operator=(const BusReply&) = delete;
};

}  // namespace whiskora::testing
