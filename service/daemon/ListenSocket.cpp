/*
 * Provides the listening socket, either by checking and adopting the one systemd passed or by
 * binding a new one at the path.
 */
#include "service/daemon/ListenSocket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

namespace whiskora {
namespace {

std::optional<ListenSocket> bindAt(const std::string& path, std::string& error) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte is kept for the terminating zero: Linux has 108 bytes in sun_path, so 107
    // characters is the longest path.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        error = "the socket path " + path + " is empty or too long";
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("no socket: ") + std::strerror(errno);
        return std::nullopt;
    }
    // A socket left by an earlier run is replaced; any other file is left alone.
    struct stat existing{};
    // lstat does not follow a symbolic link, so a link is not taken for a socket and stays, and
    // bind then fails on it.
    if (lstat(path.c_str(), &existing) == 0 && S_ISSOCK(existing.st_mode)) unlink(path.c_str());
    // bind creates the socket file with the mode the umask leaves, and connecting needs write
    // permission. The mask belongs to the whole process, so it is put back at once.
    const mode_t mask = umask(0);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    umask(mask);
    if (!bound || listen(fd, 16) != 0) {
        error = "cannot listen at " + path + ": " + std::strerror(errno);
        ::close(fd);
        return std::nullopt;
    }
    return ListenSocket{fd, false};
}

}  // namespace

std::optional<ListenSocket> openListenSocket(const std::string& path, std::string& error) {
    const int passed = sd_listen_fds(1);
    if (passed > 1) {
        error = "systemd passed " + std::to_string(passed) + " sockets, where the service takes one";
        return std::nullopt;
    }
    if (passed == 1) {
        const int fd = SD_LISTEN_FDS_START;
        // 0 means another kind of socket and a negative value a failed check; both are refused.
        if (sd_is_socket_unix(fd, SOCK_SEQPACKET, 1, nullptr, 0) <= 0) {
            error = "the socket systemd passed is not a listening Unix socket of packets";
            return std::nullopt;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        return ListenSocket{fd, true};
    }
    return bindAt(path, error);
}

}  // namespace whiskora
