#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace whiskora {

// The seconds a reminder prompt's text (UTF-8) asks for: "MM:SS", or a bare number of minutes,
// trimmed of Unicode white space, with empty pieces between colons dropped and an unreadable piece
// counting as 0. Nothing when the total is not positive or does not fit in 64 bits.
std::optional<std::int64_t> intervalSecondsFromText(std::string_view text);

// A set interval as the reminder prompt shows it: minutes, a colon and two-digit seconds.
std::string intervalPrefillText(std::int64_t seconds);

}  // namespace whiskora
