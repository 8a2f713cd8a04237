#pragma once

namespace whiskora {

// What reading the kernel's input devices gives for typing.
enum class KeyboardAccess {
    // At least one keyboard is open: typing anywhere is seen.
    reading,
    // Keyboards are there but none could be opened: the kernel refused (EACCES or EPERM).
    // Membership of the `input` group (or an ACL on the nodes) grants it.
    denied,
    // No keyboard has been found.
    absent,
};

}  // namespace whiskora
