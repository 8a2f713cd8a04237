/*
 * Checks how typed text becomes a reminder interval in seconds and how seconds become text again.
 * Text that gives no positive total, or one too large for 64 bits, is refused with an empty
 * result, and the two directions must agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "presentation/PromptRules.h"

namespace whiskora {
namespace {

struct IntervalCase {
    const char* typed;
    std::optional<std::int64_t> seconds;
};

TEST(IntervalRule, ReadsMinutesAndSecondsOrBareMinutes) {
    // Empty pieces are dropped, so ":30" is a lone 30 and means minutes, 1800 seconds. Beside
    // another piece an unreadable one counts as 0: "abc:30" gives 30. Signs are summed before the
    // total is judged, so "-1:90" is -60 + 90 = 30.
    const IntervalCase cases[] = {
        {"45", 2700},
        {"1:30", 90},
        {"90:00", 5400},
        {":30", 1800},
        {"30:", 1800},
        {"0:45", 45},
        {"1:90", 150},
        {"abc:30", 30},
        {"-1:90", 30},
        {"-5:00", std::nullopt},
        {"  20:00\n", 1200},
        {"\t\r\n 20:00 \u3000\u00a0\u2028", 1200},
        {"+2:+5", 125},
        {"::1::30::", 90},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {":", std::nullopt},
        {"0", std::nullopt},
        {"0:00", std::nullopt},
        {"abc", std::nullopt},
        {"1:2:3", std::nullopt},
        {"5 : 30", std::nullopt},
        {"5:3 0", 300},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"\u0661\u0662", std::nullopt},
        {"\uff11\uff12", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intervalSecondsFromText(c.typed), c.seconds) << c.typed;
    }
}

TEST(IntervalRule, RefusesTotalsBeyondSixtyFourBitsWithoutWrapping) {
    // 153722867280912930 minutes are 9223372036854775800 seconds, which leaves room for exactly 7
    // more. A wrapped sum could turn up as a believable positive interval, so both the product and
    // the sum need a check.
    const IntervalCase cases[] = {
        // The largest minutes whose seconds still fit, then one more.
        {"153722867280912930", 9223372036854775800},
        {"153722867280912931", std::nullopt},
        {"153722867280912930:7", INT64_MAX},
        {"153722867280912930:8", std::nullopt},
        {"9223372036854775807:9223372036854775807", std::nullopt},
        {"-153722867280912931:0", std::nullopt},
        {"-9223372036854775808:-9223372036854775808", std::nullopt},
        // A piece too long for 64 bits reads as 0 like any unreadable piece.
        {"9223372036854775808:30", 30},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intervalSecondsFromText(c.typed), c.seconds) << c.typed;
    }
}

TEST(IntervalRule, PrefillsMinutesAndTwoDigitSeconds) {
    // Minutes are neither padded nor split into hours: 360005 seconds are 6000 minutes and 5
    // seconds.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {2700, "45:00"}, {90, "1:30"}, {5400, "90:00"}, {59, "0:59"}, {1, "0:01"}, {360005, "6000:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intervalPrefillText(c.seconds), c.text) << c.seconds;
        // Confirming a prefilled prompt unchanged must keep the interval as it was.
        EXPECT_EQ(intervalSecondsFromText(intervalPrefillText(c.seconds)), c.seconds) << c.seconds;
    }
}

}  // namespace
}  // namespace whiskora
