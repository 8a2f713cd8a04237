#pragma once

#include <cstdint>
#include <optional>

#include <QString>

namespace whiskora {

// The text the purr prompt saves: its first 20 characters as the user sees them, by the same rule
// as the saved message is loaded with (purrMessageText); not trimmed, empty is fine.
QString purrMessageFromText(const QString& text);

// The seconds a reminder prompt's text asks for: "MM:SS", or a bare number of minutes, trimmed,
// with empty pieces between colons dropped and an unreadable piece counting as 0. Nothing when the
// total is not positive or does not fit in 64 bits.
std::optional<std::int64_t> intervalSecondsFromText(const QString& text);

// A set interval as the reminder prompt shows it: minutes, a colon and two-digit seconds.
QString intervalPrefillText(std::int64_t seconds);

}  // namespace whiskora
