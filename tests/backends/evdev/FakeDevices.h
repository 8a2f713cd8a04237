#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <linux/input.h>

#include "backends/evdev/EvdevInputSource.h"
#include "backends/evdev/testing/ScriptedDeviceFiles.h"
#include "tests/backends/evdev/DeviceKinds.h"
#include "tests/backends/evdev/TemporaryFolder.h"

namespace whiskora::testing {

// Kernel events, as a device writes them.
using Events = std::vector<input_event>;
input_event event(std::uint16_t type, std::uint16_t code, std::int32_t value);
input_event report();
// A key or button going down or up (or repeating, value 2), then the end of the report.
Events key(std::uint16_t code, std::int32_t value);
Events motion(std::int32_t dx, std::int32_t dy);
Events operator+(Events first, const Events& second);
std::vector<unsigned char> bytesOf(const Events& events);

// A folder of fake device nodes (FIFOs) and the evdev source reading it: the test plugs devices
// in and out, writes what they report, and wakes the source the way the shell would, when its
// descriptor is readable.
class FakeDevices {
public:
    FakeDevices();
    ~FakeDevices();

    // Makes the node; `kind` is what the classifier will say of it.
    void plug(const std::string& name, DeviceKind kind);
    void unplug(const std::string& name);
    // Opens the device's writing end, once the source has opened the node.
    void connect(const std::string& name);
    void disconnect(const std::string& name);
    void write(const std::string& name, const std::vector<unsigned char>& bytes);
    void send(const std::string& name, const Events& events) { write(name, bytesOf(events)); }
    ScriptedDeviceFiles::Script& script(const std::string& name);
    std::string pathOf(const std::string& name) const { return folder_.path() + "/" + name; }

    // Starts the source over the folder as it is now.
    void start();
    // Plugs these devices in, starts, and connects them.
    void startWith(const std::vector<std::pair<std::string, DeviceKind>>& nodes);
    EvdevInputSource& source() { return *source_; }
    // Gives the started source to another reader; only the devices are the test's from then on.
    std::unique_ptr<EvdevInputSource> handOver() { return std::move(source_); }
    ScriptedDeviceFiles& files() { return *files_; }

    // Waits (5 s at the most, a safety net only) for the source's descriptor to become readable,
    // then lets it process once; false if it never became readable.
    bool wake();
    // Processes until nothing is pending; the number of wake-ups it took.
    int drain();
    bool hasPending() const;

    int moves = 0;
    int leftReleases = 0;

private:
    TemporaryFolder folder_;
    std::map<std::string, DeviceKind> kinds_;
    std::map<std::string, int> writers_;
    // Scripts may be set before the start; the source owns the files from then on.
    std::unique_ptr<ScriptedDeviceFiles> filesToGive_ = std::make_unique<ScriptedDeviceFiles>();
    ScriptedDeviceFiles* files_ = filesToGive_.get();
    std::unique_ptr<EvdevInputSource> source_;
};

// A test with fake devices of its own.
struct FakeDevicesTest : ::testing::Test {
    FakeDevices devices;
};

}  // namespace whiskora::testing
