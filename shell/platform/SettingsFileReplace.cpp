/*
 * Leaves the old file untouched until the last step, the rename. Before it come the check, the
 * resolving of a link, the test for a read-only file and the making of the folder and the new
 * file. Each helper hands back a failure text or nothing, and a new file that did not reach its
 * place is removed.
 */
#include "shell/platform/SettingsFileReplace.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/platform/SettingsFileCheck.h"

namespace whiskora {

namespace fs = std::filesystem;

namespace {

std::string withReason(const fs::path& path, const std::string& what, int error) {
    return path.string() + " " + what + " (" + std::strerror(error) + ")";
}

// A write may take only a part: after 4 of 10 bytes, `next` moves by 4 and 6 are left. An
// interrupted call is repeated; a result of zero counts as failure, or the loop might never end.
bool writeAll(int fd, const std::string& contents) {
    const char* next = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The new file beside the target, holding the contents and the target's permissions; its path, or
// why it could not be made.
std::optional<std::string> writeBeside(const fs::path& target, const std::string& contents, fs::path& made) {
    // In the target's own folder, since rename cannot cross file systems. mkostemp puts the real
    // name into `pattern`.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return withReason(target.parent_path(), "cannot take a new file", errno);
    // Set as soon as the file exists, so that the caller can remove it after any later failure.
    made = pattern;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    // Synced before the rename, so the name never points to contents that are not yet on disk.
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    // Kept because close may overwrite errno.
    const int writeError = errno;
    if (::close(fd) != 0 && written) return withReason(target, "cannot be written", errno);
    if (!written) return withReason(target, "cannot be written", writeError);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> replaceSettingsFile(const fs::path& file, const std::string& contents) {
    if (const auto refusal = settingsFileRefusal(file)) return file.string() + " " + *refusal;
    std::error_code error;
    // A link is followed to the file it names; that file is the one replaced.
    const fs::path target = fs::is_symlink(file, error) ? fs::canonical(file, error) : fs::absolute(file, error);
    if (error) return file.string() + " cannot be examined (" + error.message() + ")";
    // Rename asks for rights on the folder, not on the file, and would replace a read-only file.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) {
        return withReason(target, "is read-only", errno);
    }
    fs::create_directories(target.parent_path(), error);
    if (error) return target.parent_path().string() + " cannot be made (" + error.message() + ")";
    fs::path made;
    auto failure = writeBeside(target, contents, made);
    if (!failure && ::rename(made.c_str(), target.c_str()) != 0) failure = withReason(target, "cannot be replaced", errno);
    if (failure && !made.empty()) ::unlink(made.c_str());
    return failure;
}

}  // namespace whiskora
