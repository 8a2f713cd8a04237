/*
 * Builds kernel events and plays the devices that the evdev source reads. Each fake device is a
 * FIFO in a temporary folder: plug makes it, the source opens the reading end, connect opens the
 * writing end, and write puts raw input_event bytes through it. The map of kinds answers the
 * source's classifier and the scripted files decide how opening goes, so both should be set before
 * the source looks at a node.
 */
#include "tests/backends/evdev/FakeDevices.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace whiskora::testing {

input_event event(std::uint16_t type, std::uint16_t code, std::int32_t value) {
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}

input_event report() { return event(EV_SYN, SYN_REPORT, 0); }

Events key(std::uint16_t code, std::int32_t value) { return {event(EV_KEY, code, value), report()}; }

Events motion(std::int32_t dx, std::int32_t dy) {
    return {event(EV_REL, REL_X, dx), event(EV_REL, REL_Y, dy), report()};
}

Events operator+(Events first, const Events& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<unsigned char> bytesOf(const Events& events) {
    std::vector<unsigned char> bytes(events.size() * sizeof(input_event));
    // An empty vector may have a null data(), which memcpy must not be given even for zero bytes.
    if (!events.empty()) std::memcpy(bytes.data(), events.data(), bytes.size());
    return bytes;
}

FakeDevices::FakeDevices() { EXPECT_FALSE(folder_.path().empty()) << "no temporary folder"; }

FakeDevices::~FakeDevices() {
    // The source goes before the writing ends are closed. After handOver this pointer is null and
    // the reset does nothing.
    source_.reset();
    for (const auto& [name, fd] : writers_) ::close(fd);
}

void FakeDevices::plug(const std::string& name, DeviceKind kind) {
    // Recorded before the node appears, so the classifier already knows the kind whenever the
    // source finds it.
    kinds_[name] = kind;
    ASSERT_EQ(mkfifo(pathOf(name).c_str(), 0600), 0) << std::strerror(errno);
}

void FakeDevices::unplug(const std::string& name) {
    disconnect(name);
    ASSERT_EQ(::unlink(pathOf(name).c_str()), 0) << std::strerror(errno);
}

void FakeDevices::connect(const std::string& name) {
    // Fails (ENXIO) unless the source holds the reading end.
    const int fd = ::open(pathOf(name).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // O_NONBLOCK is what turns a missing reader into this failure; a plain open for writing would
    // wait for one forever.
    ASSERT_GE(fd, 0) << name << " is not open in the source: " << std::strerror(errno);
    writers_[name] = fd;
}

void FakeDevices::disconnect(const std::string& name) {
    const auto writer = writers_.find(name);
    // Not an error: unplug comes through here for devices that were never connected, such as
    // refused ones.
    if (writer == writers_.end()) return;
    ::close(writer->second);
    writers_.erase(writer);
}

void FakeDevices::write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const auto writer = writers_.find(name);
    ASSERT_NE(writer, writers_.end()) << name << " is not connected";
    // The descriptor does not block, so a batch too large for the FIFO fails here instead of
    // hanging the test.
    ASSERT_EQ(::write(writer->second, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

ScriptedDeviceFiles::Script& FakeDevices::script(const std::string& name) { return files_->script(pathOf(name)); }

void FakeDevices::start() {
    // Null once the files have been moved into the source, so a second start stops here. files_
    // still points at them, but only for as long as the source that owns them lives.
    ASSERT_TRUE(filesToGive_) << "started twice";
    source_ = EvdevInputSource::open(
        folder_.path(),
        [this](const std::string& name) {
            const auto kind = kinds_.find(name);
            // A node that was never plugged through this class gets a value-initialised kind.
            return kind == kinds_.end() ? DeviceKind{} : kind->second;
        },
        std::move(filesToGive_));
    ASSERT_NE(source_, nullptr);
    source_->setHandlers({[this] { ++moves; }, [this] { ++leftReleases; }});
}

void FakeDevices::startWith(const std::vector<std::pair<std::string, DeviceKind>>& nodes) {
    // All nodes exist before the start and are connected after it, so every one must be of a kind
    // the source opens, with no scripted error; otherwise connect fails.
    for (const auto& [name, kind] : nodes) plug(name, kind);
    start();
    for (const auto& [name, kind] : nodes) connect(name);
}

bool FakeDevices::wake() {
    pollfd fd{source_->watchFd(), POLLIN, 0};
    // poll gives 0 on a timeout and -1 on an error; both are reported as false, and the source is
    // then left alone.
    if (poll(&fd, 1, 5000) != 1) return false;
    source_->processPendingEvents();
    return true;
}

int FakeDevices::drain() {
    int wakes = 0;
    // The bound only keeps a broken source from hanging the test.
    while (hasPending() && wakes < 100000) {
        source_->processPendingEvents();
        ++wakes;
    }
    return wakes;
}

bool FakeDevices::hasPending() const {
    pollfd fd{source_->watchFd(), POLLIN, 0};
    // A timeout of 0 only looks and never waits, so input that arrives a moment later is not seen.
    return poll(&fd, 1, 0) == 1;
}

}  // namespace whiskora::testing
