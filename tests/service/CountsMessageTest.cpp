/*
 * Encodes messages and decodes them again. Valid ones must come back equal, while a wrong length
 * or a single changed byte must make decode() return nothing. The changes are made at fixed byte
 * positions, so these tests have to follow any change of the layout.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "service/wire/CountsMessage.h"

namespace whiskora::countswire {
namespace {

std::optional<Message> decodeBytes(const Bytes& bytes) { return decode(bytes.data(), bytes.size()); }

TEST(CountsMessage, EveryKindComesBackAsSent) {
    Counts busy;
    busy.keyPresses = 4'000'000'000u;
    busy.leftReleases = 3;
    // Both distances are whole multiples of 1/256, the step used on the wire, so they come back
    // without rounding.
    busy.dx = -12.5;
    busy.dy = 1024.25;
    busy.moved = true;
    for (const Message& message : {hello(), welcome(), refused(RefusalReason::notActiveUser),
                                   refused(RefusalReason::unsupportedVersion), refused(RefusalReason::tooManyClients),
                                   counts({}), counts(busy)}) {
        EXPECT_EQ(decodeBytes(encode(message)), message);
    }
}

TEST(CountsMessage, MotionIsKeptToItsStepsAndBounds) {
    Counts odd;
    odd.dx = std::numeric_limits<double>::quiet_NaN();
    odd.dy = 1e12;
    // NaN has no step count and becomes 0. 1e12 is cut to the largest signed 32-bit count of
    // steps, 2147483647 / 256 = 8388607.99609375.
    const Counts back = decodeBytes(encode(counts(odd)))->counts;
    EXPECT_EQ(back.dx, 0);
    EXPECT_EQ(back.dy, std::numeric_limits<std::int32_t>::max() / 256.0);
}

TEST(CountsMessage, AnythingButOneWellFormedMessageIsRejected) {
    const Bytes good = encode(counts({}));
    // One byte too few, then one too many: the length must match exactly even when the rest is
    // valid.
    EXPECT_FALSE(decode(good.data(), good.size() - 1));
    std::vector<std::uint8_t> longer(good.begin(), good.end());
    longer.push_back(0);
    EXPECT_FALSE(decode(longer.data(), longer.size()));

    struct Change {
        const char* what;
        Message message;
        std::size_t at;
        std::uint8_t value;
    };
    for (const Change& change : std::vector<Change>{
             {"tag", counts({}), 0, 'X'},
             {"unknown kind", counts({}), 6, 9},
             {"no kind", counts({}), 6, 0},
             {"unknown flag", counts({}), 7, 0x80},
             // Where the first version put a touch's position.
             {"a position's flag", counts({}), 7, 2},
             {"a position", counts({}), 24, 1},
             {"trailing byte", counts({}), 31, 1},
             {"content in a hello", hello(), 8, 1},
             {"flags in a welcome", welcome(), 7, 1},
             {"unknown reason", refused(RefusalReason::notActiveUser), 8, 0x7f},
             {"content after a reason", refused(RefusalReason::notActiveUser), 9, 1},
         }) {
        Bytes bytes = encode(change.message);
        // The other bytes stay valid, so a rejection can come from this byte alone.
        bytes[change.at] = change.value;
        EXPECT_FALSE(decodeBytes(bytes)) << change.what;
    }
}

TEST(CountsMessage, AnotherVersionIsToldApartFromNoiseAndARefusalKeepsItsReason) {
    for (const std::uint16_t other : {std::uint16_t(version - 1), std::uint16_t(version + 1)}) {
        Bytes bytes = encode(hello());
        // Only the low byte of the version changes. The 0xff at byte 20 stands for content this
        // version does not know, and it must not keep the kind and the version from being read.
        bytes[4] = static_cast<std::uint8_t>(other);
        bytes[20] = 0xff;
        const std::optional<Message> message = decodeBytes(bytes);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->kind, Kind::hello);
        EXPECT_EQ(message->version, other);

        const Message refusal = refused(RefusalReason::unsupportedVersion, other);
        EXPECT_EQ(decodeBytes(encode(refusal)), refusal);
    }
}

}  // namespace
}  // namespace whiskora::countswire
