/*
 * Passes each call on to the kernel and folds errno into a negative result, so callers need not
 * read errno themselves.
 */
#include "backends/evdev/DeviceFiles.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace whiskora {

int KernelDeviceFiles::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return fd >= 0 ? fd : -errno;
}

ssize_t KernelDeviceFiles::read(int fd, void* buffer, std::size_t size) {
    const ssize_t n = ::read(fd, buffer, size);
    return n >= 0 ? n : -errno;
}

std::optional<std::bitset<KEY_CNT>> KernelDeviceFiles::heldKeys(int fd) {
    unsigned char bytes[(KEY_CNT + CHAR_BIT - 1) / CHAR_BIT] = {};
    // A refused request gives nullopt, not an empty set, which would read as every button let go.
    if (ioctl(fd, EVIOCGKEY(sizeof bytes), bytes) < 0) return std::nullopt;
    std::bitset<KEY_CNT> held;
    for (std::size_t key = 0; key < KEY_CNT; ++key) {
        // Key 30, for example, is bit 6 of byte 3.
        if (bytes[key / CHAR_BIT] & (1u << (key % CHAR_BIT))) held.set(key);
    }
    return held;
}

void KernelDeviceFiles::close(int fd) { ::close(fd); }

}  // namespace whiskora
