/*
 * Looks first at the path itself, then at what it names, and stops at the first reason found. The
 * file is never opened, so a FIFO cannot block the check.
 */
#include "shell/platform/SettingsFileCheck.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace whiskora {

namespace fs = std::filesystem;

namespace {

std::string unexaminable(const std::error_code& error) {
    return "cannot be examined (" + error.message() + ")";
}

}  // namespace

std::optional<std::string> settingsFileRefusal(const fs::path& file) {
    std::error_code error;
    const fs::file_status entry = fs::symlink_status(file, error);
    // Tested before the error, which the library may set for a missing path as well.
    if (entry.type() == fs::file_type::not_found) return std::nullopt;
    if (error) return unexaminable(error);
    const fs::file_status target = fs::status(file, error);
    // The entry itself exists, so only a link can have its target missing here.
    if (target.type() == fs::file_type::not_found) return "is a link to nothing";
    if (error) return unexaminable(error);
    if (!fs::is_regular_file(target)) return "is not a regular file";
    // Read as empty, it would be replaced by a file without the user's values.
    if (::access(file.c_str(), R_OK) != 0) return "cannot be read (" + std::string(std::strerror(errno)) + ")";
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return unexaminable(error);
    // Exactly 262144 bytes still pass.
    if (size > settingsFileMaxBytes) {
        return "is larger than " + std::to_string(settingsFileMaxBytes / 1024) + " KB, too large for a settings file";
    }
    return std::nullopt;
}

}  // namespace whiskora
