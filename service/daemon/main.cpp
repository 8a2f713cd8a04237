#include <memory>

#include "backends/evdev/EvdevInputSource.h"
#include "service/daemon/LogindSeatUser.h"
#include "service/daemon/ServiceMain.h"
#include "service/daemon/SourceFeed.h"

int main(int argc, char** argv) {
    using namespace whiskora;
    return serviceMain(argc, argv,
                       {[] { return LogindSeatUser::open(); },
                        [](CountBatcher& batcher) -> std::unique_ptr<DeviceFeed> {
                            std::unique_ptr<EvdevInputSource> source = EvdevInputSource::open();
                            if (!source) return nullptr;
                            return std::make_unique<SourceFeed>(std::move(source), batcher);
                        }});
}
