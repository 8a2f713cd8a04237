/*
 * Keeps the active uid in a file and learns of changes through inotify. write() renames a finished
 * file into the watched folder, which makes the descriptor readable; changed() then drains the
 * events, and activeUid() reads the file afresh on each call.
 */
#include "tests/service/FileSeatUser.h"

#include <filesystem>
#include <fstream>
#include <sys/inotify.h>
#include <unistd.h>

namespace whiskora::testing {

std::unique_ptr<FileSeatUser> FileSeatUser::open(std::string path) {
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Watches the folder, because a rename puts a different file under the path and a watch on the
    // old one would not follow.
    if (fd < 0 || inotify_add_watch(fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileSeatUser>(new FileSeatUser(fd, std::move(path)));
}

FileSeatUser::~FileSeatUser() { ::close(inotifyFd_); }

std::optional<uid_t> FileSeatUser::activeUid() {
    std::ifstream file(path_);
    long uid = -1;
    // A missing or empty file, text that is no number and a negative number all count as no active
    // user.
    if (!(file >> uid) || uid < 0) return std::nullopt;
    return static_cast<uid_t>(uid);
}

void FileSeatUser::changed() {
    char events[4096];
    // The descriptor does not block, so read() fails once the queue is empty and ends the loop.
    // Events left unread would keep it readable.
    while (::read(inotifyFd_, events, sizeof events) > 0) {
    }
}

void FileSeatUser::write(const std::string& path, std::optional<uid_t> uid) {
    const std::string next = path + ".next";
    {
        // The inner scope closes the file before the rename, so a reader finds either the old
        // content or all of the new.
        std::ofstream file(next, std::ios::trunc);
        if (uid) file << *uid << '\n';
    }
    std::filesystem::rename(next, path);
}

}  // namespace whiskora::testing
