#pragma once

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <poll.h>

#include "backends/libinput/LibinputInputSource.h"
#include "tests/backends/libinput/testing/FakeInputDevices.h"

namespace whiskora::testing {

// The kernel's calls, refusing the nodes named as the kernel does a user outside the input group.
class RefusingDeviceNodes final : public DeviceNodes {
public:
    explicit RefusingDeviceNodes(std::set<std::string> refused) : refused_(std::move(refused)) {}
    int open(const char* path, int flags) override { return refused_.contains(path) ? -EACCES : kernel_.open(path, flags); }
    void close(int fd) override { kernel_.close(fd); }

private:
    const std::set<std::string> refused_;
    KernelDeviceNodes kernel_;
};

// The source over fake devices, with what it reports counted.
class FakeDevicesTest : public ::testing::Test {
protected:
    void open(std::set<std::string> refused = {}) {
        source = LibinputInputSource::open("seat0", std::make_unique<RefusingDeviceNodes>(std::move(refused)));
        ASSERT_TRUE(source);
        source->setHandlers({[this] { ++moves; }, [this] { ++leftReleases; }});
    }

    // Handles what the source has, as the program does when its descriptor is readable, until
    // `done` says so; false if that takes longer than any machine should need.
    bool readUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd readable{source->watchFd(), POLLIN, 0};
            if (poll(&readable, 1, 50) > 0) source->processPendingEvents();
        }
        return true;
    }
    // The same, reading only every `interval` and never when the descriptor is readable, as the
    // input service reads at its batches' pace while input flows.
    bool readEveryUntil(std::chrono::milliseconds interval, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(interval);
            source->processPendingEvents();
        }
        return true;
    }

    FakeInputDevices devices;
    std::unique_ptr<LibinputInputSource> source;
    int moves = 0;
    int leftReleases = 0;
};

}  // namespace whiskora::testing
