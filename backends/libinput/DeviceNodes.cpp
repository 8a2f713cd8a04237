/*
 * Opens and closes device nodes with the system calls themselves, turning a failed open into minus
 * errno.
 */
#include "backends/libinput/DeviceNodes.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace whiskora {

int KernelDeviceNodes::open(const char* path, int flags) {
    const int fd = ::open(path, flags | O_CLOEXEC);
    return fd >= 0 ? fd : -errno;
}

void KernelDeviceNodes::close(int fd) { ::close(fd); }

}  // namespace whiskora
