/*
 * Checks how purrMessageText cuts a typed message to at most 20 characters, as the user sees them,
 * and 640 code points, and how it turns ill-formed UTF-8 or UTF-16 into U+FFFD. The first tests
 * compare tables of typed and kept text. The random test lets generate build one text in both
 * encodings, with the well-formed UTF-16 it should be read as beside it, and expectKeptFrom then
 * measures the kept part against that text with ICU's character boundaries. One seeded generator
 * drives all random choices, so a failing run can be repeated from the seed in its message.
 */
#include <gtest/gtest.h>

#include <unicode/ubrk.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/PurrMessageText.h"

namespace whiskora {
namespace {

std::string repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

const std::string cat = "\U0001F431";                                                  // 🐱
const std::string flagFR = "\U0001F1EB\U0001F1F7";                                     // 🇫🇷
const std::string technologist = "\U0001F469\u200D\U0001F4BB";                         // 👩‍💻
// Seven code points, 25 bytes in UTF-8, yet one character: the joiners U+200D tie the four people
// together.
const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";  // 👨‍👩‍👧‍👦
const std::string thumbsUpMedium = "\U0001F44D\U0001F3FD";                             // 👍🏽
const std::string keycapOne = "1\uFE0F\u20E3";                                         // 1️⃣
const std::string scotland = "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F";  // Scotland's flag
// Two code points, the letter and a combining accent, unlike the single U+00E9 used in the mixed
// text below.
const std::string eAcuteDecomposed = "e\u0301";                                        // é
const std::string hangulFromJamo = "\u1112\u1161\u11AB";                               // 한
// Six code points but three characters: the virama U+094D joins the third and fourth letters, and
// the vowel sign stays with them.
const std::string namaste = "\u0928\u092E\u0938\u094D\u0924\u0947";                    // नमस्ते
const std::string replacement = "\uFFFD";

struct Case {
    const char* name;
    std::string typed;
    std::string kept;
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports all failing cases by name.
void expectKept(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(purrMessageText(c.typed), c.kept) << c.name;
    }
}

// The limit is 20 characters, whatever their length in bytes or code points. In the mixed text "Hi
// " makes 3, the technologist 4, the flag 5, the accented letter 6 and the cat 7, which leaves 13
// for " purr purr pu". Cases with 19 letters put the cluster under test in the last place, so the
// "x" after it must go while the cluster stays whole. Five Devanagari words with their spaces fill
// the limit exactly, at 4 characters a word.
TEST(PurrMessageText, CountsCharactersAsTheUserSeesThem) {
    expectKept({
        {"empty", "", ""},
        {"short", "Hello", "Hello"},
        {"exactly twenty", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {"twenty-five", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},
        {"spaces are kept", "  padded  ", "  padded  "},
        {"emoji and a flag", "x" + cat + flagFR + repeat("a", 17), "x" + cat + flagFR + repeat("a", 17)},
        {"ZWJ sequence and a flag", "x" + technologist + flagFR + repeat("a", 17),
         "x" + technologist + flagFR + repeat("a", 17)},
        {"mixed text", "Hi " + technologist + flagFR + "\u00E9" + cat + " purr purr purr!",
         "Hi " + technologist + flagFR + "\u00E9" + cat + " purr purr pu"},
        {"emoji before Devanagari", "1" + repeat(cat, 10) + " " + namaste, "1" + repeat(cat, 10) + " " + namaste},
        {"emoji beyond the limit", repeat(cat, 22), repeat(cat, 20)},
        {"flags", repeat(flagFR, 21), repeat(flagFR, 20)},
        {"regional indicators pair up", repeat("\U0001F1EB", 41), repeat("\U0001F1EB", 40)},
        {"tag sequence flags", repeat(scotland, 21), repeat(scotland, 20)},
        {"ZWJ families", repeat(family, 21), repeat(family, 20)},
        {"skin tones", repeat(thumbsUpMedium, 21), repeat(thumbsUpMedium, 20)},
        {"keycaps", repeat(keycapOne, 21), repeat(keycapOne, 20)},
        {"combining accents", repeat(eAcuteDecomposed, 21), repeat(eAcuteDecomposed, 20)},
        {"a letter under a hundred marks", "a" + repeat("\u0301", 100) + repeat("b", 25),
         "a" + repeat("\u0301", 100) + repeat("b", 19)},
        {"Hangul syllables from jamo", repeat(hangulFromJamo, 21), repeat(hangulFromJamo, 20)},
        {"line breaks, CR LF as one", repeat("\r\n", 21), repeat("\r\n", 20)},
        {"a prepended sign", repeat("a", 19) + "\u06001x", repeat("a", 19) + "\u06001"},
        {"virama stays with its consonant", repeat("a", 19) + "\u0915\u094Dx", repeat("a", 19) + "\u0915\u094D"},
        {"Indic conjunct", repeat("a", 19) + "\u0915\u094D\u0937x", repeat("a", 19) + "\u0915\u094D\u0937"},
        {"three-consonant conjunct", repeat("a", 19) + "\u0938\u094D\u0924\u094D\u0930\u0940x",
         repeat("a", 19) + "\u0938\u094D\u0924\u094D\u0930\u0940"},
        {"Devanagari words", repeat(namaste + " ", 6), repeat(namaste + " ", 5)},
    });
}

// The second limit is 640 code points, and a character that would pass it is dropped whole, along
// with all that follows. A letter with 639 marks makes exactly 640 and stays, but the "b" after it
// would be the 641st. With 640 marks the letter itself is one too long, so nothing is kept.
TEST(PurrMessageText, StopsBeforeACharacterThatWouldPassTheCodePointLimit) {
    const std::string acute = "\u0301";
    // Fifteen of these make 615 code points and a sixteenth would make 656, so here the code point
    // limit cuts before the limit of 20 characters does.
    const std::string heavy = "a" + repeat(acute, 40);  // 41 code points
    expectKept({
        {"a letter under 600 marks", "a" + repeat(acute, 600) + "bc", "a" + repeat(acute, 600) + "bc"},
        {"a letter under 639 marks", "a" + repeat(acute, 639) + "b", "a" + repeat(acute, 639)},
        {"a letter under 640 marks", "a" + repeat(acute, 640) + "b", ""},
        {"a letter under 100000 marks", "a" + repeat(acute, 100000), ""},
        {"fifteen heavy letters fit", repeat(heavy, 20), repeat(heavy, 15)},
        {"twenty families fit", repeat(family, 25), repeat(family, 20)},
        {"a greeting, then a letter under 1000 marks", "Hi " + ("a" + repeat(acute, 1000)) + "!", "Hi "},
    });
}

TEST(PurrMessageText, KeepsEachScriptsVowelSignsWithTheirLetterAfterEmoji) {
    // Letter and vowel sign, in the scripts where a boundary finder once split emoji apart.
    const char* syllables[] = {
        "\u0915\u093F",  // Devanagari कि
        "\u0D9A\u0DD2",  // Sinhala කි
        "\u0995\u09BF",  // Bengali কি
        "\u0B95\u0BBF",  // Tamil கி
        "\u0E01\u0E34",  // Thai กิ
        "\u1780\u17B7",  // Khmer កិ
        "\u1000\u102D",  // Myanmar ကိ
        "\u0F40\u0F72",  // Tibetan ཀི
    };
    for (const std::string syllable : syllables) {
        // Nineteen cats and one syllable make 20, so the "!" is the first character dropped. A
        // boundary put between letter and vowel sign would lose the sign instead.
        EXPECT_EQ(purrMessageText(repeat(cat, 19) + syllable + "!" + syllable), repeat(cat, 19) + syllable)
            << syllable;
        // One digit, ten cats, a space and eight syllables are exactly 20 characters, so the text
        // must come back unchanged.
        EXPECT_EQ(purrMessageText("1" + repeat(cat, 10) + " " + repeat(syllable, 8)),
                  "1" + repeat(cat, 10) + " " + repeat(syllable, 8))
            << syllable;
    }
}

TEST(PurrMessageText, ReplacesBytesThatMakeNoCharacter) {
    // Some literals are split in two because a hex escape takes in all hex digits after it:
    // "\xFFcd" would be read as one escape. The truncated emoji gives one U+FFFD since its three
    // bytes are a valid beginning, while the encoded surrogates give one for each byte, as A0 and
    // B0 may not follow ED. The zero byte needs an explicit length, or the string would end at it.
    expectKept({
        {"a stray byte", "ab\xFF" "cd", "ab" + replacement + "cd"},
        {"a truncated emoji", "hi \xF0\x9F\x90", "hi " + replacement},
        {"a truncated emoji before text", "\xF0\x9F\x90" "a", replacement + "a"},
        {"an encoded surrogate pair", "\xED\xA0\xBD\xED\xB0\xB1", repeat(replacement, 6)},
        {"an overlong slash", "\xC0\xAF", repeat(replacement, 2)},
        {"beyond the limit", repeat("\xFF", 25), repeat(replacement, 20)},
        {"a zero byte is a character", std::string("a\0b", 3), std::string("a\0b", 3)},
    });
}

TEST(PurrMessageText, ReplacesLoneSurrogates) {
    // A surrogate without its partner becomes one U+FFFD. In "lead before a pair" the first lead
    // is followed by another lead, so it stands alone, and the second still pairs with the trail.
    const struct {
        const char* name;
        std::u16string typed;
        std::u16string kept;
    } cases[] = {
        {"lone lead at the end", u"a\xD83D", u"a\uFFFD"},
        {"lone trail first", u"\xDC31" u"b", u"\uFFFD" u"b"},
        {"lead before a pair", u"\xD83D\xD83D\xDC31", u"\uFFFD\U0001F431"},
        {"beyond the limit", std::u16string(25, u'\xDC00'), std::u16string(20, u'\uFFFD')},
        {"a pair is one character", u"\U0001F431\U0001F431", u"\U0001F431\U0001F431"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(purrMessageText(c.typed), c.kept) << c.name;
    }
}

// --- A long randomised run: texts built from pieces chosen to meet at awkward places. ---------

// Code points that stress the cluster rules, alone or next to each other.
const char32_t interestingCodePoints[] = {
    U'a', U'Z', U'7', U' ', U'!', U'\r', U'\n', U'\t', 0x0000, 0x0085, 0x00E9,  // plain, controls
    0x0301, 0x0308, 0x20E3, 0xFE0F, 0xFE0E, 0x200D, 0x200C,                  // marks, selectors, joiners
    0x1F431, 0x1F469, 0x1F4BB, 0x1F44D, 0x1F3FB, 0x1F3FF, 0x2764, 0x1F3F4,    // emoji and skin tones
    0x1F1EB, 0x1F1F7, 0x1F1E6, 0xE0067, 0xE007F,                             // regional indicators, tags
    0x1100, 0x1161, 0x11A8, 0xAC00, 0xAC01,                                  // Hangul L, V, T, LV, LVT
    0x0915, 0x0937, 0x094D, 0x093F, 0x0902, 0x0995, 0x09CD, 0x0B95, 0x0BCD,  // Indic letters, viramas
    0x0D9A, 0x0DCA, 0x0E01, 0x0E33, 0x0E40, 0x1780, 0x17D2, 0x1000, 0x1039,  // Sinhala, Thai, Khmer, Myanmar
    0x0F40, 0x0F90, 0x0600, 0x110BD, 0x4E00, 0xFFFD, 0x10FFFF,               // Tibetan, prepend, CJK, edges
};

// Ill-formed sequences, with the number of U+FFFDs each reads as.
const struct {
    const char* bytes;
    // The count follows how far the bytes could still begin a valid sequence. E2 82 only lacks its
    // last byte and reads as one, but F4 90 would lie beyond U+10FFFF, so all four bytes of that
    // entry count separately.
    int replacements;
    bool truncated;  // a continuation byte right after it would complete it
} badUtf8Sequences[] = {
    {"\xFF", 1, false}, {"\x80", 1, false}, {"\xC0\xAF", 2, false}, {"\xF0\x9F\x90", 1, true},
    {"\xE2\x82", 1, true}, {"\xED\xA0\x80", 3, false}, {"\xF4\x90\x80\x80", 4, false},
};

// The same text in both encodings, each beside the well-formed text it stands for.
struct GeneratedText {
    // Both intended texts are UTF-16, so that one checker serves both encodings. They differ only
    // where bad units went in: a lone surrogate stands for one U+FFFD, a bad byte sequence for one
    // to four.
    std::u16string utf16;
    std::u16string intendedByUtf16;
    std::string utf8;
    std::u16string intendedByUtf8;
};

void appendUtf16(std::u16string& text, char32_t c) {
    char16_t units[U16_MAX_LENGTH];
    std::size_t length = 0;
    // The macro writes one or two units and moves length past them without checking c, so callers
    // must pass a valid code point.
    U16_APPEND_UNSAFE(units, length, c);
    text.append(units, length);
}

void appendUtf8(std::string& text, char32_t c) {
    char bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    // Writes one to four bytes and, like its UTF-16 counterpart, relies on the caller for a valid
    // code point.
    U8_APPEND_UNSAFE(bytes, length, c);
    text.append(bytes, length);
}

// Adds up to 48 pieces, keeping the typed and the intended texts in step. The two flags remember
// whether the last piece could join with the next one, because a lone lead or a truncated sequence
// that got completed would no longer read as U+FFFD and the intended text would be wrong.
GeneratedText generate(std::mt19937_64& random, bool withBadUnits) {
    GeneratedText text;
    const auto pieces = random() % 49;
    bool lastWasLoneLead = false;
    bool lastWasTruncated = false;
    for (std::uint64_t i = 0; i < pieces; ++i) {
        // Without bad units the left side stops the test before a number is drawn. With them,
        // about one piece in eight is ill-formed, in both encodings at once.
        if (withBadUnits && random() % 8 == 0) {
            // A lone trail right after a lone lead would make a pair: only a lead follows a lead.
            const auto offset = static_cast<char16_t>(random() % 0x400);
            // The offset is at most 0x3FF, which keeps a lead within D800 to DBFF and a trail
            // within DC00 to DFFF.
            const char16_t surrogate = lastWasLoneLead || random() % 2 == 0 ? 0xD800 + offset : 0xDC00 + offset;
            text.utf16 += surrogate;
            text.intendedByUtf16 += u'\uFFFD';
            lastWasLoneLead = U16_IS_LEAD(surrogate);
            // A continuation byte right after a truncated sequence would complete it.
            auto sequence = badUtf8Sequences[random() % std::size(badUtf8Sequences)];
            // Entry 0 must remain a sequence that does not start with a continuation byte. FF
            // fits, as it can neither complete what came before nor be completed by what follows.
            if (lastWasTruncated && U8_IS_TRAIL(sequence.bytes[0])) sequence = badUtf8Sequences[0];
            text.utf8 += sequence.bytes;
            text.intendedByUtf8.append(sequence.replacements, u'\uFFFD');
            lastWasTruncated = sequence.truncated;
        } else {
            // Now and then a long run of marks, to meet the code point limit.
            const bool markRun = random() % 64 == 0;
            const char32_t c = markRun ? 0x0301 : interestingCodePoints[random() % std::size(interestingCodePoints)];
            // A run has 1 to 700 marks, so it can fall on either side of the 640 code point limit;
            // otherwise the code point is added once.
            for (auto n = markRun ? 1 + random() % 700 : 1; n > 0; --n) {
                appendUtf16(text.utf16, c);
                appendUtf16(text.intendedByUtf16, c);
                appendUtf8(text.utf8, c);
                appendUtf16(text.intendedByUtf8, c);
            }
            // A whole code point never starts with a trail surrogate or a continuation byte, so it
            // ends what was open in both encodings.
            lastWasLoneLead = false;
            lastWasTruncated = false;
        }
    }
    return text;
}

using BreakIterator = std::unique_ptr<UBreakIterator, decltype(&ubrk_close)>;

// The iterator reads the caller's buffer in place, so text must outlive it and stay unchanged.
BreakIterator characterBreaks(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    BreakIterator breaks(ubrk_open(UBRK_CHARACTER, "", text.data(), static_cast<std::int32_t>(text.size()), &status),
                         &ubrk_close);
    // An ASSERT would not compile here, since it returns without a value.
    EXPECT_TRUE(U_SUCCESS(status));
    return breaks;
}

// Each step lands on the end of one character, the last on the end of the text, so the number of
// steps is the number of characters and an empty text gives 0.
std::size_t characterCount(const std::u16string& text) {
    const BreakIterator breaks = characterBreaks(text);
    std::size_t count = 0;
    while (ubrk_next(breaks.get()) != UBRK_DONE) ++count;
    return count;
}

bool isWellFormed(const std::u16string& text) {
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c = 0;
        U16_NEXT(text.data(), i, text.size(), c);
        // U16_NEXT joins a proper pair into one code point, so a surrogate that comes out had no
        // partner.
        if (U_IS_SURROGATE(c)) return false;
    }
    return true;
}

bool isWellFormed(const std::string& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, text.size(), c);
        // U8_NEXT gives a negative value for ill-formed bytes. A U+FFFD properly encoded in the
        // text passes.
        if (c < 0) return false;
    }
    return true;
}

// Call it only after isWellFormed has accepted the text: a negative value from U8_NEXT would go
// unchecked into appendUtf16.
std::u16string utf16FromWellFormed(const std::string& utf8) {
    std::u16string result;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, utf8.size(), c);
        appendUtf16(result, static_cast<char32_t>(c));
    }
    return result;
}

std::size_t codePointCount(std::u16string_view text) {
    std::size_t count = 0;
    // The macro moves i over one unit, or two for a pair, so a pair counts once.
    for (std::size_t i = 0; i < text.size(); ++count) U16_FWD_1(text.data(), i, text.size());
    return count;
}

// The properties every kept message has, measured against the well-formed text it came from.
void expectKeptFrom(const std::u16string& intended, const std::u16string& kept, const std::string& what) {
    // The ASSERTs leave this function at the first failure, and later steps build on earlier ones:
    // kept must be a prefix of intended before its length can serve as an offset into it.
    ASSERT_TRUE(isWellFormed(kept)) << what;
    ASSERT_LE(kept.size(), intended.size()) << what;
    ASSERT_EQ(intended.compare(0, kept.size(), kept), 0) << what << ": not a prefix";
    const BreakIterator breaks = characterBreaks(intended);
    const auto keptEnd = static_cast<std::int32_t>(kept.size());
    // Boundaries are taken from the intended text. In the kept text alone its end would be a
    // boundary even if a character had been cut in two.
    ASSERT_TRUE(ubrk_isBoundary(breaks.get(), keptEnd)) << what << ": cut inside a character";
    ASSERT_LE(codePointCount(kept), purrMessageMaxCodePoints) << what;
    const std::size_t wanted = std::min(purrMessageMaxCharacters, characterCount(intended));
    const std::size_t keptCount = characterCount(kept);
    ASSERT_LE(keptCount, wanted) << what;
    if (keptCount < wanted) {
        // Only the code point limit stops it early: the next character would pass it.
        const std::int32_t next = ubrk_following(breaks.get(), keptEnd);
        ASSERT_GT(codePointCount(std::u16string_view(intended).substr(0, static_cast<std::size_t>(next))),
                  purrMessageMaxCodePoints)
            << what << ": stopped early";
    }
}

// An unset variable gives the fallback. A value that does not start with a number reads as 0, and
// with 0 runs the loop is not entered.
std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtoull(value, nullptr, 10) : fallback;
}

// WHISKORA_PURR_TEXT_RUNS=10000000 (and WHISKORA_PURR_TEXT_SEED=n) runs it longer than the default.
TEST(PurrMessageText, RandomTextsKeepAWellFormedPrefixOfWholeCharacters) {
    const std::uint64_t runs = environmentNumber("WHISKORA_PURR_TEXT_RUNS", 5000);
    const std::uint64_t seed = environmentNumber("WHISKORA_PURR_TEXT_SEED", 20240611);
    // One generator serves all runs, so the text of a run depends on those before it. To see run
    // 7000 again, keep the seed and ask for at least 7001 runs.
    std::mt19937_64 random(seed);
    for (std::uint64_t run = 0; run < runs; ++run) {
        const std::string what = "seed " + std::to_string(seed) + ", run " + std::to_string(run);
        // Odd runs mix in ill-formed units; even runs are well-formed throughout.
        const GeneratedText text = generate(random, run % 2 == 1);
        // A fatal failure ends only the helper, so the wrapper is needed to end the test as well.
        ASSERT_NO_FATAL_FAILURE(expectKeptFrom(text.intendedByUtf16, purrMessageText(text.utf16), what + " (UTF-16)"));
        const std::string keptUtf8 = purrMessageText(text.utf8);
        // Has to come before the conversion below, which expects well-formed bytes.
        ASSERT_TRUE(isWellFormed(keptUtf8)) << what << " (UTF-8)";
        ASSERT_NO_FATAL_FAILURE(expectKeptFrom(text.intendedByUtf8, utf16FromWellFormed(keptUtf8), what + " (UTF-8)"));
    }
}

}  // namespace
}  // namespace whiskora
