/*
 * Drives a CountBatcher on a virtual clock and checks when it sends and what each batch holds. The
 * fixture's callback stores each batch in `sent` with the loop's elapsed time, and the tests move
 * that time with loop.advance(). A test feeds events, advances the loop and then reads `sent`.
 * Batches leave on a grid of 0.05 s, and key presses only at multiples of 0.1 s.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/VirtualLoop.h"
#include "service/daemon/CountBatcher.h"
#include "tests/service/SentBatches.h"

namespace whiskora {
namespace {

using testing::onGrid;
using testing::Sent;

// The order of the members matters: the batcher is given the loop and its callback writes to
// `sent`, so both are built before it and destroyed after it.
struct CountBatcherTest : ::testing::Test {
    VirtualLoop loop;
    std::vector<Sent> sent;
    CountBatcher batcher{loop, [this](const countswire::Counts& counts) { sent.push_back({loop.elapsed(), counts}); }};

    std::uint64_t keysSent() const { return testing::keysIn(sent); }
};

TEST_F(CountBatcherTest, KeysGoOnlyAtTenthsOfASecondAndMotionAtTwentiethsWhateverTheirTimes) {
    // Keys at uneven times, some close together, with motion among them.
    const std::vector<Seconds> gaps = {0.013, 0.002, 0.071, 0.0004, 0.19, 0.033, 0.051, 0.0099, 0.26, 0.004};
    // The gaps add up to 0.6343 s, which is no multiple of 0.05, so each round meets the grid at
    // another offset. Motion comes only in every third round, which leaves stretches with keys
    // alone.
    for (int round = 0; round < 20; ++round) {
        for (const Seconds gap : gaps) {
            loop.advance(gap);
            batcher.keyPressed();
            if (round % 3 == 0) batcher.movedBy(1, -1);
        }
    }
    // Lets the last held counts go out; without it the total below could fall short.
    loop.advance(1);

    EXPECT_EQ(keysSent(), 20 * gaps.size());
    std::optional<Seconds> lastKeys, lastAny;
    for (const Sent& message : sent) {
        EXPECT_TRUE(onGrid(message.at, 0.05)) << message.at;
        if (lastAny) {
            EXPECT_GE(message.at - *lastAny, 0.05 - 1e-9);
        }
        lastAny = message.at;
        // A batch of motion alone may leave at a twentieth, so the rule of the tenths applies only
        // to batches with keys.
        if (message.counts.keyPresses == 0) continue;
        EXPECT_TRUE(onGrid(message.at, 0.1)) << message.at;
        if (lastKeys) {
            EXPECT_GE(message.at - *lastKeys, 0.1 - 1e-9);
        }
        lastKeys = message.at;
    }
}

TEST_F(CountBatcherTest, APressIsHeldToTheNextTenthAndMotionToTheNextTwentieth) {
    loop.advance(0.051);
    batcher.movedBy(3, 4);
    batcher.keyPressed();
    // 0.051 + 0.048 = 0.099 s, one millisecond before the tick at 0.1 where both the motion and
    // the press are due.
    loop.advance(0.048);
    EXPECT_TRUE(sent.empty());
    loop.advance(0.001);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NEAR(sent[0].at, 0.1, 1e-9);
    EXPECT_EQ(sent[0].counts.keyPresses, 1u);
    EXPECT_EQ(sent[0].counts.dx, 3);

    // A key just after a tenth waits for the next one, even though motion goes out between.
    loop.advance(0.002);
    // It is 0.102 s now, so the motion is due at 0.15 and the press at 0.2. Advancing by 0.1 ends
    // at 0.202, past both ticks.
    batcher.keyPressed();
    batcher.movedBy(1, 0);
    loop.advance(0.1);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NEAR(sent[1].at, 0.15, 1e-9);
    EXPECT_EQ(sent[1].counts.keyPresses, 0u);
    EXPECT_TRUE(sent[1].counts.moved);
    EXPECT_NEAR(sent[2].at, 0.2, 1e-9);
    EXPECT_EQ(sent[2].counts.keyPresses, 1u);
    EXPECT_FALSE(sent[2].counts.moved);
}

TEST_F(CountBatcherTest, AHundredThousandPressesAreCountedExactly) {
    for (int i = 0; i < 100'000; ++i) {
        batcher.keyPressed();
        // Time moves only after every seventh press, about 42.9 s in all, so many presses share a
        // batch and their sum must stay exact.
        if (i % 7 == 0) loop.advance(0.003);
    }
    loop.advance(1);
    EXPECT_EQ(keysSent(), 100'000u);
}

TEST_F(CountBatcherTest, NothingHappeningSendsNothing) {
    loop.advance(10);
    EXPECT_TRUE(sent.empty());
    // A press, a release of another button and a device gone say nothing by themselves.
    batcher.buttonPressed(1, 0x111);
    // The last argument is false here; the tests that expect a counted release pass true.
    batcher.buttonReleased(1, 0x111, false);
    batcher.deviceGone(1);
    loop.advance(10);
    EXPECT_TRUE(sent.empty());
}

TEST_F(CountBatcherTest, MotionWithAButtonHeldIsADragAndTheReleasesAreCounted) {
    batcher.buttonPressed(1, 0x110);
    batcher.movedBy(5, 0);
    // Press, motion and release all come before the first tick, so a single batch carries the
    // distance and the release together.
    batcher.buttonReleased(1, 0x110, true);
    loop.advance(0.05);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].counts.moved);
    EXPECT_EQ(sent[0].counts.dx, 5);
    EXPECT_EQ(sent[0].counts.leftReleases, 1u);

    // A device unplugged with a button down holds nothing any more.
    batcher.buttonPressed(2, 0x110);
    batcher.deviceGone(2);
    batcher.movedBy(1, 1);
    loop.advance(0.05);
    ASSERT_EQ(sent.size(), 2u);
    // If device 2 still counted as holding its button, this motion would be a drag and `moved`
    // would be false.
    EXPECT_TRUE(sent[1].counts.moved);
}

TEST_F(CountBatcherTest, ATouchOrAPenTellsThatItMovedAndItsReleaseButNeverWhere) {
    constexpr std::uint32_t touch = 0x14a;
    // As the devices' reader hands them on: a position before each contact comes down, and along
    // it, slot after slot.
    struct Contact {
        const char* what;
        bool hovers;
        std::vector<std::array<double, 2>> path;
    };
    for (const Contact& contact : std::vector<Contact>{
             {"a tap on a screen keyboard's key", false, {{0.8125, 0.9375}}},
             {"a pen's stroke", true, {{0.1, 0.2}, {0.15, 0.21}, {0.2, 0.25}, {0.3, 0.22}, {0.35, 0.3}}},
         }) {
        SCOPED_TRACE(contact.what);
        sent.clear();
        if (contact.hovers) {
            // The hover gets a tick of its own before the contact, so its batch is sent[0] and the
            // contact's batches shift by one, which `hover` accounts for.
            batcher.movedTo(0.05, 0.1);
            loop.advance(0.05);
        }
        batcher.movedTo(contact.path[0][0], contact.path[0][1]);
        batcher.buttonPressed(3, touch);
        // Each position gets its own tick, so a batch for each would show in the count: the pen's
        // stroke would give 1 + 5 + 1 = 7 batches instead of the 3 expected.
        for (const auto& [x, y] : contact.path) {
            batcher.movedTo(x, y);
            loop.advance(0.05);
        }
        batcher.buttonReleased(3, touch, true);
        loop.advance(1);

        const std::size_t hover = contact.hovers ? 1 : 0;
        // The contact coming down, and its release: nothing in between traces where it went.
        ASSERT_EQ(sent.size(), hover + 2) << "a batch for each slot of the contact traces it";
        for (const Sent& batch : sent) {
            EXPECT_EQ(batch.counts.dx, 0);
            EXPECT_EQ(batch.counts.dy, 0);
            EXPECT_EQ(batch.counts.keyPresses, 0u);
        }
        if (contact.hovers) {
            EXPECT_TRUE(sent[0].counts.moved) << "a pen's hover wakes the cat";
        }
        EXPECT_TRUE(sent[hover].counts.moved);
        EXPECT_EQ(sent[hover].counts.leftReleases, 0u);
        EXPECT_FALSE(sent[hover + 1].counts.moved);
        EXPECT_EQ(sent[hover + 1].counts.leftReleases, 1u);
    }
}

TEST_F(CountBatcherTest, WhatIsDiscardedIsNeverSent) {
    batcher.keyPressed();
    batcher.movedBy(1, 1);
    batcher.discard();
    loop.advance(1);
    EXPECT_TRUE(sent.empty());
    // One press after the discard must give exactly 1: the earlier press is not carried over, and
    // the batcher still counts.
    batcher.keyPressed();
    loop.advance(0.1);
    EXPECT_EQ(keysSent(), 1u);
}

}  // namespace
}  // namespace whiskora
