#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace whiskora {

// Puts `contents` in the settings file at once and whole, or not at all: written to a new file
// beside the one it replaces, then renamed over it, so that a full disk or a crash never leaves half
// a file. The file is checked first as at start (settingsFileRefusal); a link stays a link and the
// file it names is replaced; a read-only file is left as it is. Never blocks on what the path
// names. Why it failed, in a few words (the path, then the reason), or nothing when it is done.
std::optional<std::string> replaceSettingsFile(const std::filesystem::path& file, const std::string& contents);

}  // namespace whiskora
