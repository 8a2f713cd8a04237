#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace whiskora {

// How a stored text reads as a boolean or an integer; every store keeps its values as text.
bool boolFromSettingText(std::string_view text);
std::string settingTextFromBool(bool value);

// An optional sign and decimal digits, nothing else, within 64 bits; anything else is nothing.
std::optional<std::int64_t> parseStrictInteger(std::string_view text);

}  // namespace whiskora
