/*
 * Checks purrMessageFromText as reached through Prompts.h: it keeps at most twenty characters,
 * counted as a reader sees them, and returns well-formed UTF-16. A table covers plain text, emoji
 * sequences, combining marks and mixed scripts; a second test feeds it unpaired surrogates, which
 * no UTF-8 table row could carry. Each call depends on its argument alone, so rows can be added
 * freely.
 */
#include <gtest/gtest.h>

#include "shell/view/Prompts.h"

namespace whiskora {
namespace {

// Each expected text is either the whole input or its first twenty characters. In the "Hi" row,
// "Hi " is 3, the joined emoji, the flag, the accented letter and the cat are 4 more, and " purr
// purr pu" is 13, which makes 20.
TEST(PurrRule, KeepsTheFirstTwentyCharactersAsTheUserSeesThem) {
    // White space counts and is not trimmed: "a" with the 19 spaces after it fills the limit and
    // only "b" is dropped. A line break is one character as well: 8 + 1 + 11 = 20 in the two-line
    // row.
    const struct {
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
        // The typed bytes are printed on failure because the rows have no names.
        EXPECT_EQ(purrMessageFromText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.saved)) << c.typed;
    }
}

TEST(PurrRule, AHalfOfASurrogatePairInTheFieldIsNeverSaved) {
    // The two halves of one emoji, lead unit first; neither is a valid character alone.
    const QChar cat[] = {QChar(0xD83D), QChar(0xDC31)};
    QString typed = "1";
    // Appends both units each time, so these nine emoji are whole and must come through unchanged.
    for (int i = 0; i < 9; ++i) typed.append(cat, 2);
    typed.append(cat[0]);  // a lone lead unit at the end
    const QString saved = purrMessageFromText(typed);
    // Checked apart from the exact text below, so a failure tells broken encoding from a merely
    // different result.
    EXPECT_TRUE(QStringView(saved).isValidUtf16());
    // left(19) counts UTF-16 units: one for the digit and 18 for the nine pairs.
    EXPECT_EQ(saved, typed.left(19) + QChar(0xFFFD));
    // Trail units alone, 25 of them, exceed the limit; only validity is asserted, not how many
    // replacements remain.
    EXPECT_TRUE(QStringView(purrMessageFromText(QString(25, QChar(0xDC31)))).isValidUtf16());
}

}  // namespace
}  // namespace whiskora
