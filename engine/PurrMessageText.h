#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace whiskora {

// Longest purr message, in characters as the user sees them: extended grapheme clusters, so an
// emoji sequence, a flag or a letter with its accents counts as one.
inline constexpr std::size_t purrMessageMaxCharacters = 20;

// The purr message as it is kept: the text's first purrMessageMaxCharacters characters, never cut
// inside one, not trimmed; empty is fine. Code units that make no character (a lone surrogate, a
// stray or truncated byte sequence) each become U+FFFD, so the result is always well formed.
std::u16string purrMessageText(std::u16string_view text);
std::string purrMessageText(std::string_view utf8);

}  // namespace whiskora
