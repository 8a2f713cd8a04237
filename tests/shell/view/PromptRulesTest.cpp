/*
 * Pins the text rules behind two prompt fields: how typed text becomes an interval in seconds and
 * back, and how much of a typed purr message is kept. The interval tables feed
 * intervalSecondsFromText, where nullopt means the text is refused. The prefill table goes out
 * through intervalPrefillText and back through the parser, so the two have to stay inverses for
 * its values. The message tests go through purrMessageFromText, whose limit counts visible
 * characters and not UTF-16 units.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "shell/view/PromptRules.h"

namespace whiskora {
namespace {

// One row of an interval table: the typed text as UTF-8 and the total expected. Unreadable text
// and totals of zero or less share the answer nullopt, so no row expects 0 seconds.
struct IntervalCase {
    const char* typed;
    std::optional<std::int64_t> seconds;
};

// The rows fit one reading: outer white space goes, the text is split at colons and empty pieces
// are dropped. One piece is minutes, two are minutes and seconds, three are refused. So ":30" is
// one piece, 30 * 60 = 1800, while "abc:30" is two, 0 * 60 + 30 = 30.
TEST(IntervalRule, ReadsMinutesAndSecondsOrBareMinutes) {
    // Seconds may pass 59, and each piece has its own sign: "1:90" is 60 + 90 = 150, "-1:90" is
    // -60 + 90 = 30, and "-5:00" is -300 and so refused. A space inside a piece makes it
    // unreadable: "5:3 0" keeps its 5 minutes and gives 300, but "5 : 30" loses both pieces and is
    // refused.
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
        EXPECT_EQ(intervalSecondsFromText(QString::fromUtf8(c.typed)), c.seconds) << c.typed;
    }
}

// The limit is INT64_MAX, 9223372036854775807. 153722867280912930 * 60 is 9223372036854775800,
// which leaves room for 7 more seconds but not for 8.
TEST(IntervalRule, RefusesTotalsBeyondSixtyFourBitsWithoutWrapping) {
    // A check for a positive total at the end is not enough: -153722867280912931 * 60 lies below
    // the 64-bit minimum and would wrap to 9223372036854775756, which looks valid. Overflow has to
    // be caught in the arithmetic itself, on the negative side too.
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
        EXPECT_EQ(intervalSecondsFromText(QString::fromUtf8(c.typed)), c.seconds) << c.typed;
    }
}

TEST(IntervalRule, PrefillsMinutesAndTwoDigitSeconds) {
    // Minutes are neither padded nor turned into hours: 360005 is 6000 * 60 + 5, hence "6000:05".
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {2700, "45:00"}, {90, "1:30"}, {5400, "90:00"}, {59, "0:59"}, {1, "0:01"}, {360005, "6000:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intervalPrefillText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
        // Accepting the prefilled text untouched must not change the interval. The minutes part is
        // needed even when it is 0, because a bare "59" would read back as 59 minutes.
        EXPECT_EQ(intervalSecondsFromText(intervalPrefillText(c.seconds)), c.seconds) << c.seconds;
    }
}

TEST(PurrRule, KeepsTheFirstTwentyCharactersAsTheUserSeesThem) {
    const struct {
        // The accented rows are split into many short literals because a hex escape takes every
        // hex digit after it: in "\x81e" the e would become part of the escape.
        const char* typed;
        const char* saved;
    } cases[] = {
        {"", ""},
        {"Hello", "Hello"},
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},
        {"  padded  ", "  padded  "},
        {"a                   b", "a                   "},
        // Emoji outside the basic plane, a ZWJ family, a flag and a skin tone are one each.
        {"\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1"
         "\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1"
         "\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1"
         "\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1"
         "\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1",
         "\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1"
         "\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1"
         "\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1"
         "\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1\xF0\x9F\x90\xB1"},
        {"0123456789012345678\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7xyz",
         "0123456789012345678\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
        {"0123456789012345678\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7!", "0123456789012345678\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"},
        {"0123456789012345678\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!", "0123456789012345678\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},
        // A letter with a combining accent is one character.
        {"e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81"
         "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81"
         "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81",
         "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81"
         "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81"
         "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81" "e\xCC\x81"},
        {"line one\nline two and more", "line one\nline two an"},
        // Emoji with flags and ZWJ sequences, and emoji before Indic or South-East Asian script,
        // where a boundary finder counted or cut single UTF-16 units.
        {"x\U0001F431\U0001F1EB\U0001F1F7aaaaaaaaaaaaaaaaa", "x\U0001F431\U0001F1EB\U0001F1F7aaaaaaaaaaaaaaaaa"},
        {"x\U0001F469\u200D\U0001F4BB\U0001F1EB\U0001F1F7aaaaaaaaaaaaaaaaa",
         "x\U0001F469\u200D\U0001F4BB\U0001F1EB\U0001F1F7aaaaaaaaaaaaaaaaa"},
        {"Hi \U0001F469\u200D\U0001F4BB\U0001F1EB\U0001F1F7\u00E9\U0001F431 purr purr purr!",
         "Hi \U0001F469\u200D\U0001F4BB\U0001F1EB\U0001F1F7\u00E9\U0001F431 purr purr pu"},
        {"1\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431 "
         "\u0928\u092E\u0938\u094D\u0924\u0947",
         "1\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431 "
         "\u0928\u092E\u0938\u094D\u0924\u0947"},
        {"\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431"
         "\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\u0E01\u0E34"
         "\u0E01\u0E34",
         "\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431"
         "\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\u0E01\u0E34"},
    };
    for (const auto& c : cases) {
        // Both sides are decoded to UTF-16 before comparing, so a cut inside a surrogate pair or a
        // joined sequence shows up as a difference.
        EXPECT_EQ(purrMessageFromText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.saved)) << c.typed;
    }
}

// The text is 20 UTF-16 units long but only 11 characters, so the length limit does not remove the
// broken end; it has to be replaced.
TEST(PurrRule, AHalfOfASurrogatePairInTheFieldIsNeverSaved) {
    const QChar cat[] = {QChar(0xD83D), QChar(0xDC31)};
    QString typed = "1";
    for (int i = 0; i < 9; ++i) typed.append(cat, 2);
    typed.append(cat[0]);  // a lone lead unit at the end
    const QString saved = purrMessageFromText(typed);
    EXPECT_TRUE(QStringView(saved).isValidUtf16());
    // The "1" and nine whole pairs make 1 + 9 * 2 = 19 units, which stay as typed; the lone lead
    // unit becomes U+FFFD, the replacement character.
    EXPECT_EQ(saved, typed.left(19) + QChar(0xFFFD));
    // Here no unit has a partner and the text is over the limit, so cutting and replacing have to
    // work together.
    EXPECT_TRUE(QStringView(purrMessageFromText(QString(25, QChar(0xDC31)))).isValidUtf16());
}

}  // namespace
}  // namespace whiskora
