/*
 * Starts the service with this build's two parts, the active user and the devices, both for the
 * same seat.
 */
#include "service/daemon/LogindSeatUser.h"
#include "service/daemon/ReaderFeed.h"
#include "service/daemon/ServiceMain.h"

int main(int argc, char** argv) {
    using namespace whiskora;
    return serviceMain(argc, argv,
                       {[] { return LogindSeatUser::open(serviceSeat); },
                        [](CountBatcher& batcher) { return openSeatDevices(batcher, serviceSeat); }});
}
