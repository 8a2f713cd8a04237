#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/VirtualLoop.h"
#include "service/daemon/CountBatcher.h"
#include "service/daemon/PacedFeed.h"
#include "tests/service/SentBatches.h"

namespace whiskora {
namespace {

using testing::onGrid;
using testing::Sent;

enum class Event { key, keyUp, move, click };

// Devices whose events wait unread until the service reads them.
class WaitingFeed final : public DeviceFeed {
public:
    explicit WaitingFeed(DeviceEventSink& sink) : sink_(sink) {}

    std::vector<Event> waiting;

    int watchFd() const override { return -1; }
    bool read() override {
        for (const Event event : waiting) tell(sink_, event);
        moves_ = static_cast<std::uint32_t>(std::ranges::count(waiting, Event::move));
        return !std::exchange(waiting, {}).empty();
    }
    std::uint32_t motionFramesOfLastRead() const override { return moves_; }

    // What a device reader tells of each event.
    static void tell(DeviceEventSink& sink, Event event) {
        switch (event) {
            case Event::key: sink.keyPressed(); break;
            case Event::keyUp: break;
            case Event::move: sink.movedBy(2, 1); break;
            case Event::click:
                sink.buttonPressed(1, 0x110);
                sink.buttonReleased(1, 0x110, true);
                break;
        }
    }

private:
    DeviceEventSink& sink_;
    std::uint32_t moves_ = 0;
};

struct Arrival {
    Seconds at;
    Event event;
};

// The batcher fed by the paced feed, with a descriptor that wakes the service for an event whenever
// it is watched. Wake-ups are those for the descriptor and those for the batcher's timer.
struct PacedService {
    VirtualLoop loop;
    std::vector<Sent> sent;
    CountBatcher batcher{loop, [this](const countswire::Counts& counts) { sent.push_back({loop.elapsed(), counts}); }};
    WaitingFeed feed{batcher};
    bool watching = false;
    std::uint64_t descriptorWakes = 0;
    PacedFeed paced{loop, feed, batcher, [this](bool on) { watching = on; }};

    // The events come at their times (seconds from the start, in order).
    void play(const std::vector<Arrival>& arrivals) {
        for (const Arrival& arrival : arrivals) {
            loop.advance(arrival.at - loop.elapsed());
            arrive(arrival.event);
        }
    }
    void arrive(Event event) {
        feed.waiting.push_back(event);
        if (!watching) return;
        ++descriptorWakes;
        paced.readable();
    }
    std::uint64_t wakes() const { return descriptorWakes + loop.timersFired(); }

    // Quiet afterwards: the descriptor is watched again and the service sleeps until it is readable.
    void expectAsleep() {
        const std::uint64_t before = wakes();
        loop.advance(60);
        EXPECT_TRUE(watching);
        EXPECT_FALSE(batcher.hasSlotComing());
        EXPECT_EQ(wakes(), before);
    }
};

struct SteadyCase {
    std::string name;
    Event event;
    Seconds period;
    Seconds start;
    // Each key released this long after its press, if at all.
    std::optional<Seconds> releasedAfter;
    // A move with every that many keys, if at all.
    std::size_t moveEvery;
    // The pace of the slots, and the empty ones after the slot that reads the last event: up to a
    // tenth of a second with nothing read.
    Seconds slot;
    std::uint64_t emptySlots;
};

TEST(PacedFeed, SteadyInputWakesTheServiceOnceASlotAndNeverForTheDescriptor) {
    const SteadyCase cases[] = {
        {"12 keys a second", Event::key, 1.0 / 12, 0.013, {}, 0, 0.1, 1},
        {"9 keys a second, each released 80 ms after its press", Event::key, 1.0 / 9, 0.013, 0.08, 0, 0.1, 1},
        {"the same from a press whose slot comes before its release, a move with every third",
         Event::key, 1.0 / 9, 0.031, 0.08, 3, 0.1, 1},
        {"motion 40 times a second", Event::move, 0.025, 0.013, {}, 0, 0.05, 2},
        {"a mouse reporting 125 times a second", Event::move, 0.008, 0.013, {}, 0, 0.05, 2},
    };
    for (const SteadyCase& steady : cases) {
        SCOPED_TRACE(steady.name);
        PacedService run;
        std::vector<Arrival> arrivals;
        std::size_t events = 0, moves = 0;
        for (Seconds at = steady.start; at < 10; at += steady.period, ++events) {
            arrivals.push_back({at, steady.event});
            if (steady.moveEvery > 0 && events % steady.moveEvery == 0) {
                arrivals.push_back({at + 0.001, Event::move});
                ++moves;
            }
            if (steady.releasedAfter) arrivals.push_back({at + *steady.releasedAfter, Event::keyUp});
        }
        run.play(arrivals);
        run.loop.advance(1);

        EXPECT_EQ(run.descriptorWakes, 1u) << "the first event only";
        // Every slot up to the one that reads the last event, one more for each move among keys
        // (the twentieth after the key slot that reads it), and the empty ones; with motion first,
        // the read that measures its rate 0.02 s after waking.
        const auto slots = static_cast<std::uint64_t>(std::ceil(arrivals.back().at / steady.slot)) + moves +
                           steady.emptySlots + (steady.event == Event::move ? 1 : 0);
        EXPECT_EQ(run.loop.timersFired(), slots);
        for (const Sent& message : run.sent) {
            EXPECT_TRUE(onGrid(message.at, message.counts.keyPresses > 0 ? 0.1 : 0.05)) << message.at;
        }
        if (steady.event == Event::key) {
            EXPECT_EQ(testing::keysIn(run.sent), events);
        }
        run.expectAsleep();
    }
}

struct LoneCase {
    std::string name;
    std::vector<Arrival> arrivals;
    std::uint64_t wakes;
    Seconds sentAt;
};

TEST(PacedFeed, ALoneKeyWakesTheServiceForItsDescriptorItsSlotAndOneEmptySlot) {
    const LoneCase cases[] = {
        {"a press", {{0.03, Event::key}}, 3, 0.1},
        {"released before its slot, which reads the release", {{0.01, Event::key}, {0.09, Event::keyUp}}, 3, 0.1},
        {"released after its slot: the next slot reads the release", {{0.03, Event::key}, {0.11, Event::keyUp}}, 4, 0.1},
        {"a click, sent at the next twentieth, then read for a tenth", {{0.03, Event::click}}, 4, 0.05},
    };
    for (const LoneCase& lone : cases) {
        SCOPED_TRACE(lone.name);
        PacedService run;
        run.play(lone.arrivals);
        run.loop.advance(1);
        EXPECT_EQ(run.descriptorWakes, 1u);
        EXPECT_EQ(run.wakes(), lone.wakes);
        ASSERT_EQ(run.sent.size(), 1u);
        EXPECT_NEAR(run.sent[0].at, lone.sentAt, 1e-9);
        run.expectAsleep();
    }
}

// What a run of batches told.
struct Told {
    std::vector<Sent> keys;
    std::vector<Seconds> moved;
    double dx = 0;
    std::uint32_t leftReleases = 0;
};

Told told(const std::vector<Sent>& batches) {
    Told told;
    for (const Sent& message : batches) {
        EXPECT_TRUE(onGrid(message.at, 0.05)) << message.at;
        if (message.counts.keyPresses > 0) {
            EXPECT_TRUE(onGrid(message.at, 0.1)) << message.at;
            told.keys.push_back(message);
        }
        if (message.counts.moved) told.moved.push_back(message.at);
        told.dx += message.counts.dx;
        told.leftReleases += message.counts.leftReleases;
    }
    return told;
}

TEST(PacedFeed, KeysGoInTheSameBatchesAsWhenReadAtOnceAndMotionAtMostOneSlotLater) {
    PacedService service;
    // The same events handed to a batcher as they come.
    std::vector<Sent> atOnce;
    CountBatcher direct{service.loop, [&](const countswire::Counts& counts) { atOnce.push_back({service.loop.elapsed(), counts}); }};
    // Typing with pauses, the pointer moved now and then, clicks.
    const std::vector<Seconds> gaps = {0.013, 0.071, 0.0004, 0.19, 0.033, 0.051, 0.0099, 0.26, 0.004, 0.7, 0.12};
    const std::vector<Event> kinds = {Event::key,  Event::keyUp, Event::key, Event::move, Event::key, Event::keyUp, Event::move,
                                      Event::move, Event::click, Event::key, Event::keyUp, Event::key, Event::move};
    std::uint32_t clicks = 0;
    for (std::size_t i = 0; i < 400; ++i) {
        service.loop.advance(gaps[i % gaps.size()]);
        const Event event = kinds[i % kinds.size()];
        clicks += event == Event::click ? 1 : 0;
        WaitingFeed::tell(direct, event);
        service.arrive(event);
    }
    service.loop.advance(1);

    const Told paced = told(service.sent), readAtOnce = told(atOnce);
    ASSERT_EQ(paced.keys.size(), readAtOnce.keys.size());
    for (std::size_t i = 0; i < paced.keys.size(); ++i) {
        EXPECT_NEAR(paced.keys[i].at, readAtOnce.keys[i].at, 1e-9);
        EXPECT_EQ(paced.keys[i].counts.keyPresses, readAtOnce.keys[i].counts.keyPresses) << paced.keys[i].at;
    }
    EXPECT_EQ(paced.dx, readAtOnce.dx);
    EXPECT_EQ(paced.leftReleases, clicks);
    EXPECT_EQ(readAtOnce.leftReleases, clicks);
    for (const Seconds moved : readAtOnce.moved) {
        EXPECT_TRUE(std::ranges::any_of(paced.moved, [&](Seconds at) { return at > moved - 1e-9 && at < moved + 0.05 + 1e-9; }))
            << "motion sent at " << moved << " when read at once";
    }
    service.expectAsleep();
}

struct FastCase {
    std::string name;
    Seconds period;
    // The most moves left unread once the quick reads have begun.
    std::size_t mostUnread;
};

TEST(PacedFeed, AFastMouseIsReadEachHundredthWhileItsMotionStillGoesOutInTheSlots) {
    const FastCase cases[] = {
        {"1000 times a second", 0.001, 11},
        {"500 times a second", 0.002, 6},
        {"1000 times a second, with a key every 70 ms", 0.001, 11},
    };
    for (const FastCase& fast : cases) {
        SCOPED_TRACE(fast.name);
        PacedService run;
        std::size_t moves = 0, keys = 0, mostUnread = 0;
        Seconds nextKey = 0.031;
        for (Seconds at = 0.013; at < 2; at += fast.period, ++moves) {
            if (fast.name.ends_with("70 ms") && at >= nextKey) {
                run.play({{nextKey, Event::key}});
                nextKey += 0.07;
                ++keys;
            }
            run.play({{at, Event::move}});
            if (at > 0.2) mostUnread = std::max(mostUnread, run.feed.waiting.size());
        }
        const std::uint64_t wakesWhileMoving = run.wakes();
        run.loop.advance(1);

        EXPECT_LE(mostUnread, fast.mostUnread);
        EXPECT_EQ(run.descriptorWakes, 1u);
        EXPECT_GE(wakesWhileMoving, 180u) << "a read each hundredth";
        const Told sent = told(run.sent);
        EXPECT_EQ(sent.dx, 2.0 * static_cast<double>(moves));
        EXPECT_EQ(testing::keysIn(run.sent), keys);
        run.expectAsleep();
    }
}

TEST(PacedFeed, TheSlotsAloneReadAgainOnceTheMouseSlowsDown) {
    PacedService run;
    std::vector<Arrival> fast, slow;
    for (Seconds at = 0.013; at < 0.5; at += 0.001) fast.push_back({at, Event::move});
    for (Seconds at = 0.5; at < 1.5; at += 0.008) slow.push_back({at, Event::move});
    run.play(fast);
    const std::uint64_t beforeSlow = run.wakes();
    run.play(slow);
    // Up to two quick reads while the slower motion is measured, then a slot each twentieth up to
    // the one that reads the last move.
    EXPECT_LE(run.wakes() - beforeSlow, 2u + 20u);
    run.loop.advance(1);
    EXPECT_EQ(told(run.sent).dx, 2.0 * static_cast<double>(fast.size() + slow.size()));
    run.expectAsleep();
}

TEST(PacedFeed, WhatIsDiscardedIsNeverSentNotEvenWhatWaitedUnread) {
    PacedService service;
    service.play({{0.03, Event::key}, {0.05, Event::key}, {0.06, Event::move}});
    ASSERT_FALSE(service.watching);
    ASSERT_EQ(service.feed.waiting.size(), 2u) << "unread until the slot";
    service.paced.discard();
    service.loop.advance(1);
    EXPECT_TRUE(service.sent.empty());
    service.expectAsleep();

    service.play({{service.loop.elapsed() + 0.03, Event::key}});
    service.loop.advance(1);
    EXPECT_EQ(testing::keysIn(service.sent), 1u);
}

}  // namespace
}  // namespace whiskora
