/*
 * Converts setting values to and from their stored text. Matching is exact, so other spellings
 * give false or nothing.
 */
#include "platform/SettingsText.h"

#include <algorithm>
#include <charconv>

namespace whiskora {

// Case and spaces count: "TRUE" and " 1" both read as false.
bool boolFromSettingText(std::string_view text) {
    return text == "true" || text == "1";
}

std::string settingTextFromBool(bool value) {
    return value ? "true" : "false";
}

std::optional<std::int64_t> parseStrictInteger(std::string_view text) {
    const bool signedText = !text.empty() && (text.front() == '+' || text.front() == '-');
    const std::string_view digits = signedText ? text.substr(1) : text;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Also returns for empty text, before front() is called below. Without the digit check "+-5"
    // would lose its plus and parse as -5.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) return std::nullopt;
    // from_chars takes a leading minus but not a plus.
    const std::string_view number = text.front() == '+' ? digits : text;
    std::int64_t value = 0;
    const char* end = number.data() + number.size();
    auto [ptr, error] = std::from_chars(number.data(), end, value);
    // Digits alone can still overflow: 9223372036854775808, one above the largest value, gives
    // nothing.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace whiskora
