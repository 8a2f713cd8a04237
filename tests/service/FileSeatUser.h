#pragma once

#include <memory>
#include <string>

#include "service/daemon/SeatUser.h"

namespace whiskora::testing {

// The seat's active user as a test writes it: a file holding a uid, or nothing for no active
// session. Replacing the file (a rename into place) is a user switch.
class FileSeatUser final : public SeatUser {
public:
    // Nothing when the file's folder cannot be watched.
    static std::unique_ptr<FileSeatUser> open(std::string path);
    ~FileSeatUser() override;
    FileSeatUser(const FileSeatUser&) = delete;
    FileSeatUser& operator=(const FileSeatUser&) = delete;

    std::optional<uid_t> activeUid() override;
    int watchFd() const override { return inotifyFd_; }
    void changed() override;

    // Writes the file as a test does: into place at once.
    static void write(const std::string& path, std::optional<uid_t> uid);

private:
    FileSeatUser(int inotifyFd, std::string path) : inotifyFd_(inotifyFd), path_(std::move(path)) {}

    const int inotifyFd_;
    const std::string path_;
};

}  // namespace whiskora::testing
