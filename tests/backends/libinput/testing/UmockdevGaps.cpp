// Fills two gaps of umockdev 0.17 (Debian 12) that keep libinput from its fake devices, and takes
// away a cost real devices do not have; preloaded before umockdev's own library.
//  1. libudev counts a device as set up only when its udev database file /run/udev/data/c13:N
//     exists, and umockdev does not yet fake that folder: without it libinput skips every device
//     there at the start. libudev opens that file with fopen(); /dev/null in its place is an empty
//     database: set up, with nothing more to say.
//  2. fstat() on an opened node is not faked: libinput sees the device number of the pseudo
//     terminal behind the node and refuses the device. umockdev keeps, for each terminal, a link
//     named after it to the device number it stands for.
//  3. umockdev asks its test bed, over a socket and another thread's turn, about every read() of
//     a faked node, though none of ours has reads for it to answer: they come from the pseudo
//     terminal behind the node. That made a read cost some ten times a real event node's and
//     swamped every figure measured on the fake devices, so reads go straight to the kernel.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const char* redirected(const char* path) {
    static constexpr char database[] = "/run/udev/data/c13:";
    return path != nullptr && std::strncmp(path, database, sizeof database - 1) == 0 ? "/dev/null" : path;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void fakeDeviceNumber(int fd, struct stat64* status) {
    const char* root = std::getenv("UMOCKDEV_DIR");
    if (root == nullptr || !S_ISCHR(status->st_mode)) return;
    char target[PATH_MAX];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    if (length <= 0) return;
    std::string key(target, static_cast<std::size_t>(length));
    for (char& c : key) c = c == '/' ? '_' : c;
    char number[32];
    const ssize_t numberLength = readlink((std::string(root) + "/dev/.ptymap/" + key).c_str(), number, sizeof number - 1);
    if (numberLength <= 0) return;
    number[numberLength] = '\0';
    unsigned major = 0, minor = 0;
    if (std::sscanf(number, "%u:%u", &major, &minor) == 2) status->st_rdev = makedev(major, minor);
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* buffer, size_t count) { return syscall(SYS_read, fd, buffer, count); }

int fstat64(int fd, struct stat64* status) {
    static const auto real = next<int (*)(int, struct stat64*)>("fstat64");
    const int result = real(fd, status);
    if (result == 0) fakeDeviceNumber(fd, status);
    return result;
}

FILE* fopen64(const char* path, const char* mode) {
    static const auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
    return real(redirected(path), mode);
}

FILE* fopen(const char* path, const char* mode) {
    static const auto real = next<FILE* (*)(const char*, const char*)>("fopen");
    return real(redirected(path), mode);
}

}  // extern "C"
