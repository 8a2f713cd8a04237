#include "shell/platform/SettingsFileCheck.h"

namespace whiskora {

namespace fs = std::filesystem;

std::optional<std::string> settingsFileRefusal(const fs::path& file) {
    std::error_code error;
    const fs::file_status entry = fs::symlink_status(file, error);
    if (entry.type() == fs::file_type::not_found) return std::nullopt;
    if (error) return "cannot be examined (" + error.message() + ")";
    const fs::file_status target = fs::status(file, error);
    if (target.type() == fs::file_type::not_found) return "is a link to nothing";
    if (error) return "cannot be examined (" + error.message() + ")";
    if (!fs::is_regular_file(target)) return "is not a regular file";
    return std::nullopt;
}

}  // namespace whiskora
