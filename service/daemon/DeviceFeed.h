#pragma once

namespace whiskora {

// What the service reads its events from; it hands them to the service's batcher.
class DeviceFeed {
public:
    virtual ~DeviceFeed() = default;
    // Readable when events wait; call readable() then.
    virtual int watchFd() const = 0;
    virtual void readable() = 0;
};

}  // namespace whiskora
