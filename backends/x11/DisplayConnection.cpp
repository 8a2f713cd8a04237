/*
 * Owns one Xlib connection: opening may leave the guard empty, and a move hands the pointer over
 * and empties the source, so each connection is closed once.
 */
#include "backends/x11/DisplayConnection.h"

#include <utility>

#include <X11/Xlib.h>

namespace whiskora {

DisplayConnection DisplayConnection::open(const char* name) { return DisplayConnection(XOpenDisplay(name)); }

DisplayConnection::~DisplayConnection() {
    if (display_) XCloseDisplay(display_);
}

DisplayConnection::DisplayConnection(DisplayConnection&& other) noexcept
    : display_(std::exchange(other.display_, nullptr)) {}

DisplayConnection& DisplayConnection::operator=(DisplayConnection&& other) noexcept {
    // Moving onto itself must not close the connection it keeps.
    if (this != &other) {
        if (display_) XCloseDisplay(display_);
        display_ = std::exchange(other.display_, nullptr);
    }
    return *this;
}

// Needs an open connection: the macro reads through the pointer.
int DisplayConnection::fd() const { return ConnectionNumber(display_); }

const char* displayNameOf(Display* display) { return DisplayString(display); }

}  // namespace whiskora
