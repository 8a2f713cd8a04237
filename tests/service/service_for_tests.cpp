// The input service as the tests run it: the seat's active user read from a file, the device
// events from a FIFO, or from the devices of seat0 (fake ones under umockdev) for "--devices".
// Usage: service_for_tests SEAT_FILE (EVENTS_FIFO | --devices) [--socket PATH]
#include <cstdio>
#include <memory>
#include <string>

#include "service/daemon/ReaderFeed.h"
#include "service/daemon/ServiceMain.h"
#include "tests/service/FileSeatUser.h"
#include "tests/service/ScriptedFeed.h"

int main(int argc, char** argv) {
    using namespace whiskora;
    if (argc < 3) {
        std::fputs("usage: service_for_tests SEAT_FILE (EVENTS_FIFO | --devices) [--socket PATH]\n", stderr);
        return 2;
    }
    const std::string seatFile = argv[1];
    const std::string events = argv[2];
    argv[2] = argv[0];
    return serviceMain(argc - 2, argv + 2,
                       {[&] { return testing::FileSeatUser::open(seatFile); },
                        [&](CountBatcher& batcher) -> std::unique_ptr<DeviceFeed> {
                            if (events == "--devices") return openSeatDevices(batcher, serviceSeat);
                            return testing::ScriptedFeed::open(events, batcher);
                        }});
}
