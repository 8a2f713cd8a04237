/*
 * Converts between the text of a reminder prompt and a number of seconds. Reading trims the text,
 * splits it at colons and lets the number of pieces left decide its meaning; writing goes straight
 * from seconds to minutes and seconds.
 */
#include "presentation/PromptRules.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <vector>

#include "platform/SettingsText.h"

namespace whiskora {

namespace {

// The text without the white space and line breaks at its ends, as Unicode counts them.
std::string_view trimmed(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::optional<std::size_t> start;
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        UChar32 c = 0;
        // Moves i past one whole character. Malformed bytes give a negative c and count as text,
        // so they are not trimmed.
        U8_NEXT(bytes, i, text.size(), c);
        if (c >= 0 && u_isUWhiteSpace(c)) continue;
        if (!start) start = at;
        // Moves on with every character that is not white space, so inner spaces stay and trailing
        // ones fall outside.
        end = i;
    }
    if (!start) return {};
    return text.substr(*start, end - *start);
}

// The pieces between colons, empty ones dropped.
std::vector<std::string_view> colonPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t colon = text.find(':');
        const std::string_view piece = text.substr(0, colon);
        if (!piece.empty()) pieces.push_back(piece);
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    return pieces;
}

std::int64_t pieceValue(std::string_view piece) {
    return parseStrictInteger(piece).value_or(0);
}

}  // namespace

// "1:30" gives 90 and "5" gives 300. Three or more pieces, or none, leave the total at 0 and so
// give nothing. Seconds are not capped at 59: "1:90" gives 150.
std::optional<std::int64_t> intervalSecondsFromText(std::string_view text) {
    const std::vector<std::string_view> pieces = colonPieces(trimmed(text));
    std::int64_t total = 0;
    if (pieces.size() == 2) {
        std::int64_t minuteSeconds = 0;
        if (__builtin_mul_overflow(pieceValue(pieces[0]), 60, &minuteSeconds) ||
            __builtin_add_overflow(minuteSeconds, pieceValue(pieces[1]), &total)) {
            return std::nullopt;
        }
    } else if (pieces.size() == 1) {
        if (__builtin_mul_overflow(pieceValue(pieces[0]), 60, &total)) return std::nullopt;
    }
    if (total <= 0) return std::nullopt;
    return total;
}

std::string intervalPrefillText(std::int64_t seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace whiskora
