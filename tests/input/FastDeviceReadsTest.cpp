#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "input/FastDeviceReads.h"
#include "platform/testing/VirtualLoop.h"

namespace whiskora {
namespace {

// A device reporting motion frames at a steady rate, read at a planned poll every tenth of a
// second and by the quick reads.
struct PolledDevice {
    VirtualLoop loop;
    std::uint32_t unread = 0;
    std::uint32_t mostUnread = 0;
    std::uint64_t quickReads = 0;
    FastDeviceReads fast{loop, [this] {
                             ++quickReads;
                             read();
                         }};
    TimerHandle poll = loop.scheduleRepeating(0.1, [this] { read(); });

    void read() { fast.afterRead(std::exchange(unread, 0)); }
    // Frames at `rate` a second for `seconds`; the most unread at once counts from `measuredAfter` on.
    void report(double rate, Seconds seconds, Seconds measuredAfter = 0) {
        mostUnread = 0;
        const auto frames = static_cast<int>(rate * seconds);
        for (int i = 0; i < frames; ++i) {
            loop.advance(1 / rate);
            ++unread;
            if (i / rate >= measuredAfter) mostUnread = std::max(mostUnread, unread);
        }
    }
    ~PolledDevice() { poll->invalidate(); }
};

struct RateCase {
    double rate;
    bool fast;
    // The most frames that wait unread once the quick reads have begun.
    std::uint32_t mostUnread;
};

TEST(FastDeviceReads, DevicesThatWouldFillTheirQueueBetweenPollsAreReadEachHundredthOthersOnlyAtThePolls) {
    const RateCase cases[] = {
        {125, false, 13}, {160, false, 16}, {250, true, 3}, {500, true, 6}, {1000, true, 11},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " frames a second");
        PolledDevice device;
        device.report(c.rate, 2, 0.2);
        EXPECT_EQ(device.fast.isFast(), c.fast);
        EXPECT_EQ(device.quickReads > 0, c.fast);
        if (c.fast) {
            EXPECT_GE(device.quickReads, 160u) << "every hundredth but at the polls";
        }
        EXPECT_LE(device.mostUnread, c.mostUnread);
    }
}

TEST(FastDeviceReads, TheQuickReadsStopOnceTheReadsFindLessAndComeBackWithTheNextFastSpell) {
    PolledDevice device;
    device.report(1000, 0.5);
    ASSERT_TRUE(device.fast.isFast());
    device.report(125, 0.03);
    EXPECT_FALSE(device.fast.isFast()) << "within the shortest span measured";
    const std::uint64_t quickReads = device.quickReads;
    device.report(125, 1);
    EXPECT_EQ(device.quickReads, quickReads);

    device.report(1000, 0.3);
    EXPECT_TRUE(device.fast.isFast());
    device.loop.advance(0.03);
    EXPECT_FALSE(device.fast.isFast()) << "the device stopped reporting";
    const std::uint64_t afterStop = device.quickReads;
    device.loop.advance(1);
    EXPECT_EQ(device.quickReads, afterStop);
}

TEST(FastDeviceReads, ReadsCloseTogetherCountAsOneSpanSoThatASlowMouseNeverLooksFast) {
    // Two frames of a 125 Hz mouse read 3 ms apart, with an extra read between the polls.
    PolledDevice device;
    for (int i = 0; i < 500; ++i) {
        device.loop.advance(0.008);
        ++device.unread;
        if (i % 7 == 3) device.read();
    }
    EXPECT_EQ(device.quickReads, 0u);
}

TEST(FastDeviceReads, AFastSpellIsFoundBeforeItsQueueFillsByTheReadThatEndsTheSpanBegunOnWaking) {
    // Woken by the first frame half-way between two polls.
    for (const RateCase& c : {RateCase{1000, true, 20}, RateCase{125, false, 13}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " frames a second");
        PolledDevice device;
        device.loop.advance(0.05);
        device.fast.afterWakingRead(1);
        device.report(c.rate, 0.5);
        EXPECT_EQ(device.fast.isFast(), c.fast);
        EXPECT_LE(device.mostUnread, c.mostUnread) << "from the first frame on";
    }
    PolledDevice keys;
    keys.fast.afterWakingRead(0);
    keys.loop.advance(0.09);
    EXPECT_EQ(keys.quickReads, 0u) << "a wake-up that found no motion measures nothing";
}

TEST(FastDeviceReads, StopEndsTheQuickReads) {
    PolledDevice device;
    device.report(1000, 0.3);
    ASSERT_TRUE(device.fast.isFast());
    device.fast.stop();
    const std::uint64_t quickReads = device.quickReads;
    device.loop.advance(0.05);
    EXPECT_FALSE(device.fast.isFast());
    EXPECT_EQ(device.quickReads, quickReads);
}

}  // namespace
}  // namespace whiskora
