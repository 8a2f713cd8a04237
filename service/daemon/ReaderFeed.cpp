/*
 * Opens the seat's devices through libinput with a node opener that swaps the access mode for
 * read-only: O_RDWR | O_NONBLOCK becomes O_RDONLY | O_NONBLOCK.
 */
#include "service/daemon/ReaderFeed.h"

#include <fcntl.h>

namespace whiskora {

int ReadOnlyDeviceNodes::open(const char* path, int flags) { return kernel_.open(path, (flags & ~O_ACCMODE) | O_RDONLY); }

std::unique_ptr<DeviceFeed> openSeatDevices(DeviceEventSink& sink, const std::string& seat) {
    std::unique_ptr<LibinputReader> reader = LibinputReader::open(sink, seat, std::make_unique<ReadOnlyDeviceNodes>());
    if (!reader) return nullptr;
    return std::make_unique<ReaderFeed>(std::move(reader));
}

}  // namespace whiskora
