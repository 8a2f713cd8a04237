/*
 * Cuts a message to its kept length without splitting a character as the user sees it. The text is
 * first repaired to well-formed UTF-16, then ICU's character break iterator finds where to cut.
 * The UTF-8 overload converts to UTF-16, takes the same path and converts back. Repair must come
 * first, because later helpers use ICU's unchecked macros.
 */
#include "engine/PurrMessageText.h"

#include <unicode/ubrk.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace whiskora {

namespace {

void appendUtf16(std::u16string& text, UChar32 c) {
    char16_t units[U16_MAX_LENGTH];
    std::size_t length = 0;
    U16_APPEND_UNSAFE(units, length, c);
    text.append(units, length);
}

std::u16string wellFormed(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c = 0;
        U16_NEXT_OR_FFFD(text.data(), i, text.size(), c);
        appendUtf16(result, c);
    }
    return result;
}

std::u16string utf16FromUtf8(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    std::u16string result;
    // Enough without regrowth: four UTF-8 bytes become at most two UTF-16 units, and shorter
    // sequences become one.
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        UChar32 c = 0;
        U8_NEXT_OR_FFFD(bytes, i, utf8.size(), c);
        appendUtf16(result, c);
    }
    return result;
}

std::string utf8FromWellFormedUtf16(std::u16string_view text) {
    std::string result;
    // A single unit needs at most three bytes, and a surrogate pair needs four for its two units.
    result.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c = 0;
        U16_NEXT_UNSAFE(text.data(), i, c);
        std::uint8_t bytes[U8_MAX_LENGTH];
        std::size_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, c);
        result.append(reinterpret_cast<const char*>(bytes), length);
    }
    return result;
}

std::size_t codePointCount(std::u16string_view wellFormedText) {
    const auto isTrail = [](char16_t unit) { return U16_IS_TRAIL(unit); };
    const auto trails = std::count_if(wellFormedText.begin(), wellFormedText.end(), isTrail);
    // Dropping trail units counts each surrogate pair once: a letter and one paired emoji are 3
    // units with 1 trail, hence 2 code points.
    return wellFormedText.size() - static_cast<std::size_t>(trails);
}

// Where the kept message ends in well-formed text.
std::size_t endOfKeptText(std::u16string_view text) {
    // The break rules take 32-bit lengths; a kept message never reaches that far.
    std::size_t scanned = std::min<std::size_t>(text.size(), std::numeric_limits<std::int32_t>::max());
    // A limit falling right after a lead surrogate would split its pair, so the scan gives up that
    // unit too.
    if (scanned < text.size() && U16_IS_LEAD(text[scanned - 1])) --scanned;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> characters(
        ubrk_open(UBRK_CHARACTER, "", text.data(), static_cast<std::int32_t>(scanned), &status), &ubrk_close);
    std::size_t end = 0;
    std::size_t codePoints = 0;
    for (std::size_t count = 0; count < purrMessageMaxCharacters && end < scanned; ++count) {
        std::size_t next = end;
        if (U_FAILURE(status)) {
            // Without the break rules (out of memory), whole code points are the safe unit.
            U16_FWD_1_UNSAFE(text.data(), next);
        } else {
            // The iterator starts at 0 and moves in step with end; the loop stops at scanned,
            // before ubrk_next could return its negative UBRK_DONE.
            next = static_cast<std::size_t>(ubrk_next(characters.get()));
        }
        codePoints += codePointCount(text.substr(end, next - end));
        // The total already includes the candidate, but end does not: after 630 code points, a
        // character of 11 makes 641 and is left out whole.
        if (codePoints > purrMessageMaxCodePoints) break;
        end = next;
    }
    return end;
}

}  // namespace

std::u16string purrMessageText(std::u16string_view text) {
    std::u16string kept = wellFormed(text);
    kept.resize(endOfKeptText(kept));
    return kept;
}

std::string purrMessageText(std::string_view utf8) {
    return utf8FromWellFormedUtf16(purrMessageText(utf16FromUtf8(utf8)));
}

}  // namespace whiskora
