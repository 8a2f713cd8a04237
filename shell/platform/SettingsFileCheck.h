#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace whiskora {

// Four short settings fit in a few hundred bytes; a file past this size holds something else.
inline constexpr std::uintmax_t settingsFileMaxBytes = 256 * 1024;

// Why the settings file must be left alone, in a few words ("is not a regular file"), or nothing
// when it may be read and written. A missing file is fine: the first write creates it. A link is
// followed to what it names, so a dotfile manager's link to a regular file is fine too. A file
// larger than settingsFileMaxBytes is no settings file either, and one that cannot be read is left
// alone rather than replaced by one without its values.
std::optional<std::string> settingsFileRefusal(const std::filesystem::path& file);

}  // namespace whiskora
