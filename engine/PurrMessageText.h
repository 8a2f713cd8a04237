#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace whiskora {

// Longest purr message, in characters as the user sees them: extended grapheme clusters, so an
// emoji sequence, a flag or a letter with its accents counts as one.
inline constexpr std::size_t purrMessageMaxCharacters = 20;

// A character may carry any number of marks, and laying out thousands of them stalls the cat for
// seconds. Twenty characters of real text stay far below this (the longest emoji sequences take 10
// code points each).
inline constexpr std::size_t purrMessageMaxCodePoints = 640;

// The purr message as it is kept: the text's first purrMessageMaxCharacters characters, never cut
// inside one, not trimmed; empty is fine. It stops before a character that would take it past
// purrMessageMaxCodePoints. Code units that make no character (a lone surrogate, a stray or
// truncated byte sequence) each become U+FFFD, so the result is always well formed.
std::u16string purrMessageText(std::u16string_view text);
std::string purrMessageText(std::string_view utf8);

}  // namespace whiskora
