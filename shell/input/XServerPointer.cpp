/*
 * Answers where the pointer is from the watch connection if one opened, turning its device pixels
 * into global points, and otherwise from the screen helper.
 */
#include "shell/input/XServerPointer.h"

#include <QPoint>

#include "backends/x11/XPointerWatch.h"
#include "shell/platform/ScreenCoordinates.h"

namespace whiskora {

XServerPointer::XServerPointer() : watch_(XPointerWatch::open()) {}

XServerPointer::~XServerPointer() = default;

bool XServerPointer::movedSinceAsked() { return !watch_ || watch_->movedSinceAsked(); }

std::optional<Point> XServerPointer::ask() {
    if (!watch_) return screen::pointerLocation();
    const auto root = watch_->ask();
    // A failed query gives no position; it does not fall back to screen::pointerLocation().
    if (!root) return std::nullopt;
    return screen::fromQt(screen::fromDevicePixels(QPoint(root->x, root->y)));
}

}  // namespace whiskora
