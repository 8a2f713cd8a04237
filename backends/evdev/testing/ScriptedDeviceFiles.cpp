/*
 * Puts scripted failures and data in front of the real calls. open records the path behind each
 * descriptor, and the other calls look the script up through it each time, so a change made after
 * opening still takes effect.
 */
#include "backends/evdev/testing/ScriptedDeviceFiles.h"

#include <algorithm>
#include <cstring>

namespace whiskora {

int ScriptedDeviceFiles::open(const std::string& path) {
    // An unknown path gets an empty script here, which lets every call through to the kernel.
    if (const int error = scripts_[path].openError) return -error;
    const int fd = KernelDeviceFiles::open(path);
    if (fd >= 0) paths_[fd] = path;
    return fd;
}

ssize_t ScriptedDeviceFiles::read(int fd, void* buffer, std::size_t size) {
    Script* script = scriptOf(fd);
    if (!script) return KernelDeviceFiles::read(fd, buffer, size);
    // An error wins over burst bytes not yet served.
    if (script->readError) return -script->readError;
    const std::size_t left = script->burst.size() - script->burstServed;
    if (left == 0) return KernelDeviceFiles::read(fd, buffer, size);
    // A burst of 10000 bytes read 6144 at a time gives 6144, then 3856.
    const std::size_t n = std::min(left, size);
    std::memcpy(buffer, script->burst.data() + script->burstServed, n);
    script->burstServed += n;
    return static_cast<ssize_t>(n);
}

std::optional<std::bitset<KEY_CNT>> ScriptedDeviceFiles::heldKeys(int fd) {
    const Script* script = scriptOf(fd);
    return script && script->held ? script->held : KernelDeviceFiles::heldKeys(fd);
}

void ScriptedDeviceFiles::close(int fd) {
    // The kernel may reuse the number, so the old path must not stay attached to it.
    paths_.erase(fd);
    KernelDeviceFiles::close(fd);
}

ScriptedDeviceFiles::Script* ScriptedDeviceFiles::scriptOf(int fd) {
    const auto path = paths_.find(fd);
    return path == paths_.end() ? nullptr : &scripts_[path->second];
}

}  // namespace whiskora
