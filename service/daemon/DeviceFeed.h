#pragma once

namespace whiskora {

// What the service reads its events from; it hands them to the service's batcher. Events wait
// in it, unread, until read() is called.
class DeviceFeed {
public:
    virtual ~DeviceFeed() = default;
    // Readable when events wait.
    virtual int watchFd() const = 0;
    // Hands on whatever waits; whether there was anything, told to the batcher or not (a key's
    // release is read but not told).
    virtual bool read() = 0;
};

}  // namespace whiskora
